#include "live/module/KWLiveChatPages.h"

#include <algorithm>

#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "input/KWEmoticonManager.h"
#include "live/KWTVManager.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/chat/KWTVChatGiftPack.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/gifts/GiftSendingPack.h"
#include "live/gifts/KWTVChatGiftHost.h"
#include "live/module/KWLiveKeyboardServices.h"
#include "live/subscriptions/KWTVChatSubscriptionHost.h"
#include "platform/foundation/WeakSelf.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"

namespace tolvan {

KWTVChatScreenHooks KWLiveChatPages::make(uint64_t /*channelID*/, std::shared_ptr<KWTVManager> manager) {
  const std::weak_ptr<KWClientStream> weakHub = hub_;
  KWTVChatScreenHooks hooks;
  // The guest login; the channel opens again once a user has logged in.
  hooks.presentLogin = [weakHub](uint64_t channel) {
    if (const auto services = kwHubProvider<KWTVChannelPageServices>(weakHub.lock()))
      services->loginThenOpenLiveChannel(channel);
  };
  hooks.currentUsername = [weakHub]() -> std::string {
    auto hub = weakHub.lock();
    auto user = hub ? hub->currentUserVM() : nullptr;
    return user ? user->displayName() : std::string();
  };
  hooks.emoticonManager = [weakHub]() -> std::shared_ptr<KWEmoticonManager> {
    auto hub = weakHub.lock();
    return hub ? hub->manager<KWEmoticonManager>() : nullptr;
  };
  hooks.stickers = makeStickerKeyboardServices(weakHub);
  // The gift screens in the chat: the portrait gift keyboard over its
  // lower part and the room's gift banners over its upper part.
  std::weak_ptr<KWTVManager> weakManager = manager;
  auto gifts = std::make_shared<KWTVChatGiftHost>(weakManager);
  hooks.showGiftKeyboard = [gifts](KWTVChatViewController& chat) {
    if (!chat.isViewLoaded()) return;
    std::weak_ptr<KWTVChatViewController> weakChat = platform::weakSelf(&chat);
    const uint64_t channel = chat.channel() ? chat.channel()->channelID : chat.channelID();
    gifts->showKeyboard(*chat.view(), channel, [weakChat] {
      if (auto c = weakChat.lock()) c->dismissKeyboards();
    });
  };
  hooks.hideGiftKeyboard = [gifts](KWTVChatViewController&) { gifts->hideKeyboard(); };
  hooks.showGiftBanners = [gifts](KWTVChatViewController& chat, const std::vector<KWTVChatGiftPack>& packs) {
    if (packs.empty() || !chat.isViewLoaded()) return;
    GiftSendingPacks sending;
    for (const auto& pack : packs)
      sending.push_back(GiftSendingPack::initWithGift(pack.gift, pack.username, pack.amount));
    gifts->showBanners(*chat.view(), sending);
  };
  hooks.stopGiftBanners = [gifts](KWTVChatViewController&) {
    std::vector<KWTVChatGiftPack> packs;
    for (const auto& pack : gifts->stopBanners())
      if (pack) packs.push_back({pack->gift(), pack->fromUser(), pack->quantity()});
    return packs;
  };
  // The subscription sheet and the expiry reminder, whose alert comes
  // over the UI manager's front-most screen.
  KWTVChatSubscriptionHost::install(hooks, weakManager, [weakHub]() -> platform::ui::ViewController* {
    auto hub = weakHub.lock();
    return hub && hub->manager<KWUIManager>()
               ? hub->manager<KWUIManager>()->frontMostPresentedViewController()
               : nullptr;
  });
  return hooks;
}

}  // namespace tolvan
