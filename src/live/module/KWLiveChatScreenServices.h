#pragma once
// The services of one window's live chat tab (live/chat/screens'
// KWTVChatScreenServices) on a hub held weakly: the guest login through the
// channel pages' port, the signed-in viewer's name, the hub's emoticon
// manager, the sticker keyboard's services, the portrait gift keyboard and
// the room's gift banners (its KWTVChatGiftHost) and the subscription sheet
// and reminder (its KWTVChatSubscriptionHost, whose alert comes over the UI
// manager's front-most screen). Once the hub is gone: no login, no name, no
// emoticon manager; the gift and subscription hosts hold the live manager
// weakly and show nothing without it.

#include <memory>

#include "live/chat/screens/KWTVChatScreenServices.h"

namespace tolvan {

class KWClientStream;
class KWTVChatGiftHost;
class KWTVChatSubscriptionHost;
class KWTVManager;

class KWLiveChatScreenServices : public KWTVChatScreenServices {
 public:
  KWLiveChatScreenServices(std::weak_ptr<KWClientStream> hub, std::weak_ptr<KWTVManager> manager);

  void presentLogin(uint64_t channelID) override;
  std::string currentUsername() override;
  std::shared_ptr<KWEmoticonManager> emoticonManager() override;
  KWStickerKeyboardServices stickers() override;
  void showGiftKeyboard(KWTVChatViewController& chat) override;
  void hideGiftKeyboard(KWTVChatViewController& chat) override;
  void showGiftBanners(KWTVChatViewController& chat, const std::vector<KWTVChatGiftPack>& packs) override;
  std::vector<KWTVChatGiftPack> stopGiftBanners(KWTVChatViewController& chat) override;
  void showSubscriptionSheet(KWTVChatViewController& chat) override;
  void subscriptionStateChanged(KWTVChatViewController& chat) override;

  const std::shared_ptr<KWTVChatGiftHost>& gifts() const { return gifts_; }
  const std::shared_ptr<KWTVChatSubscriptionHost>& subscriptions() const { return subscriptions_; }

 private:
  std::weak_ptr<KWClientStream> hub_;
  std::shared_ptr<KWTVChatGiftHost> gifts_;
  std::shared_ptr<KWTVChatSubscriptionHost> subscriptions_;
};

}  // namespace tolvan
