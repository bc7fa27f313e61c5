#pragma once
// What the live channel pages need of the app around them, a port of the hub
// (hub/KWPorts.h) that the live module implements
// (live/module/KWChannelPageBinding) and the pages read through their live
// manager's hub (kwHubProvider; a debug build stops when none is provided):
// the session, the live navigation entries (a channel in the
// picture-in-picture window, its recorded video, its profile web page), the
// in-app web page with the web layer's allow-list, the guest login that
// reopens a channel afterwards, the share sheet, the portal's game and
// whether a screen is in the current stack.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "live/KWTVContentModels.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWStreamShareViewControllerDelegate;

class KWTVChannelPageServices {
 public:
  virtual ~KWTVChannelPageServices() = default;
  virtual bool isSignedIn() = 0;
  virtual void openLiveChannel(uint64_t channelID) = 0;
  virtual void openChannelVOD(uint64_t channelID, const KWTVPlaybackInfo& video) = 0;
  virtual void openChannelProfilePage(uint64_t channelID) = 0;
  // Whether the web layer lets the in-app web page open this address.
  virtual bool isAllowedWebPage(const platform::URL& url) = 0;
  virtual void openWebPage(const platform::URL& url) = 0;
  // The guest login; once a user has logged in the channel opens.
  virtual void loginThenOpenLiveChannel(uint64_t channelID) = 0;
  // The share sheet of a live channel over the front-most screen; the
  // delegate (the stream screen) names where the sheet's messages show.
  virtual void presentShareSheet(int64_t orientation, uint64_t channelID,
                                 std::weak_ptr<KWStreamShareViewControllerDelegate> delegate) = 0;
  virtual std::optional<uint32_t> portalGameID() = 0;
  virtual bool isViewControllerInStack(const platform::ui::ViewController* viewController) = 0;

  // The in-app web page for a panel's link: only http(s) addresses with a
  // host that the web layer allows; false when nothing opened.
  bool openLink(const std::optional<platform::URL>& url);
};

}  // namespace tolvan
