#pragma once
// What the live channel pages need of the app (live/channel's port
// KWTVChannelPageServices) on a hub, held weakly: the session, the live
// navigation entries, the in-app web page behind the web layer's allow-list
// (http(s) on the publisher's domains), the guest login that reopens the
// channel, the stream's share sheet over the front-most screen, the portal's
// game and the UI stack's question whether a screen is in it. Once the hub
// is gone it opens nothing and answers no.

#include <memory>

#include "live/channel/KWTVChannelPageServices.h"

namespace tolvan {

class KWClientStream;
class KWUIManager;

class KWChannelPageBinding : public KWTVChannelPageServices {
 public:
  explicit KWChannelPageBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  bool isSignedIn() override;
  void openLiveChannel(uint64_t channelID) override;
  void openChannelVOD(uint64_t channelID, const KWTVPlaybackInfo& video) override;
  void openChannelProfilePage(uint64_t channelID) override;
  bool isAllowedWebPage(const platform::URL& url) override;
  void openWebPage(const platform::URL& url) override;
  void loginThenOpenLiveChannel(uint64_t channelID) override;
  void presentShareSheet(int64_t orientation, uint64_t channelID,
                         std::weak_ptr<KWStreamShareViewControllerDelegate> delegate) override;
  std::optional<uint32_t> portalGameID() override;
  bool isViewControllerInStack(const platform::ui::ViewController* viewController) override;

 private:
  std::shared_ptr<KWUIManager> ui() const;

  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
