#pragma once
// What the live channel pages need of the app around them, a port of the hub
// (hub/KWPorts.h) that the live module provides (live/module/KWChannelPageBinding) and the
// pages read through their live manager's hub (kwHubPort): the session, the live navigation
// entries (a channel in the picture-in-picture window, its recorded video,
// its profile web page), the in-app web page with the web layer's allow-list,
// the guest login that reopens a channel afterwards, the share sheet, the
// portal's game and whether a screen is in the current stack. Unset entries
// do nothing (and answer no).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "live/KWTVContentModels.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWStreamShareViewControllerDelegate;

struct KWTVChannelPageServices {
  std::function<bool()> isSignedIn;
  std::function<void(uint64_t channelID)> openLiveChannel;
  std::function<void(uint64_t channelID, const KWTVPlaybackInfo& video)> openChannelVOD;
  std::function<void(uint64_t channelID)> openChannelProfilePage;
  // Whether the web layer lets the in-app web page open this address.
  std::function<bool(const platform::URL& url)> isAllowedWebPage;
  std::function<void(const platform::URL& url)> openWebPage;
  // The guest login; once a user has logged in the channel opens.
  std::function<void(uint64_t channelID)> loginThenOpenLiveChannel;
  // The share sheet of a live channel over the front-most screen; the
  // delegate (the stream screen) names where the sheet's messages show.
  std::function<void(int64_t orientation, uint64_t channelID,
                     std::weak_ptr<KWStreamShareViewControllerDelegate> delegate)>
      presentShareSheet;
  std::function<std::optional<uint32_t>()> portalGameID;
  std::function<bool(const platform::ui::ViewController* viewController)> isViewControllerInStack;

  // The in-app web page for a panel's link: only http(s) addresses with a
  // host that the web layer allows; false when nothing opened.
  bool openLink(const std::optional<platform::URL>& url) const;
};

}  // namespace tolvan
