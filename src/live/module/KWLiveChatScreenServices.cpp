/*
 * Passes the chat tab's requests on to a gift host and a subscription host, both made in the
 * constructor and kept as long as this object, and to the hub's managers and ports, which are
 * looked up at each call. Gift packs are converted both ways: into GiftSendingPack when banners
 * are shown, and back into the chat's own form when they are stopped.
 */
#include "live/module/KWLiveChatScreenServices.h"

#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "input/KWEmoticonManager.h"
#include "live/KWTVManager.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/gifts/GiftSendingPack.h"
#include "live/gifts/KWTVChatGiftHost.h"
#include "live/module/KWLiveKeyboardServices.h"
#include "live/subscriptions/KWTVChatSubscriptionHost.h"
#include "platform/foundation/WeakSelf.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"

namespace tolvan {

// Members are initialised in the order of their declaration, which matters twice: hub_ is set
// before the lambda copies it, and `manager` is copied for the gift host before it is moved into
// the subscription host. With the two hosts declared the other way round, the gift host would get
// an empty pointer.
KWLiveChatScreenServices::KWLiveChatScreenServices(std::weak_ptr<KWClientStream> hub,
                                                   std::weak_ptr<KWTVManager> manager)
    : hub_(std::move(hub)),
      gifts_(std::make_shared<KWTVChatGiftHost>(manager)),
      // The reminder's alert comes over the UI manager's front-most screen.
      subscriptions_(std::make_shared<KWTVChatSubscriptionHost>(
          std::move(manager), [hub = hub_]() -> platform::ui::ViewController* {
            auto ui = kwHubManager<KWUIManager>(hub);
            return ui ? ui->frontMostPresentedViewController() : nullptr;
          })) {}

// The channel opens again once a user has logged in.
void KWLiveChatScreenServices::presentLogin(uint64_t channelID) {
  if (const auto services = kwHubProvider<KWTVChannelPageServices>(hub_.lock()))
    services->loginThenOpenLiveChannel(channelID);
}

std::string KWLiveChatScreenServices::currentUsername() {
  auto hub = hub_.lock();
  auto user = hub ? hub->currentUserVM() : nullptr;
  return user ? user->displayName() : std::string();
}

std::shared_ptr<KWEmoticonManager> KWLiveChatScreenServices::emoticonManager() {
  return kwHubManager<KWEmoticonManager>(hub_);
}

KWStickerKeyboardServices KWLiveChatScreenServices::stickers() {
  return makeStickerKeyboardServices(hub_);
}

// The portrait gift keyboard over the chat's lower part.
void KWLiveChatScreenServices::showGiftKeyboard(KWTVChatViewController& chat) {
  if (!chat.isViewLoaded()) return;
  std::weak_ptr<KWTVChatViewController> weakChat = platform::weakSelf(&chat);
  // While the chat has no channel object, its own channelID stands in.
  const uint64_t channel = chat.channel() ? chat.channel()->channelID : chat.channelID();
  // The gift host gets a callback that holds the chat weakly, so the callback neither keeps a
  // closed chat alive nor touches one that is gone.
  gifts_->showKeyboard(*chat.view(), channel, [weakChat] {
    if (auto c = weakChat.lock()) c->dismissKeyboards();
  });
}

void KWLiveChatScreenServices::hideGiftKeyboard(KWTVChatViewController&) {
  gifts_->hideKeyboard();
}

// The room's gift banners over the chat's upper part.
void KWLiveChatScreenServices::showGiftBanners(KWTVChatViewController& chat,
                                               const std::vector<KWTVChatGiftPack>& packs) {
  if (packs.empty() || !chat.isViewLoaded()) return;
  GiftSendingPacks sending;
  // The order of the packs is kept, one sending pack for each.
  for (const auto& pack : packs)
    sending.push_back(GiftSendingPack::initWithGift(pack.gift, pack.username, pack.amount));
  gifts_->showBanners(*chat.view(), sending);
}

std::vector<KWTVChatGiftPack> KWLiveChatScreenServices::stopGiftBanners(KWTVChatViewController&) {
  std::vector<KWTVChatGiftPack> packs;
  // Null entries are skipped, so the result can be shorter than the host's list.
  for (const auto& pack : gifts_->stopBanners())
    if (pack) packs.push_back({pack->gift(), pack->fromUser(), pack->quantity()});
  return packs;
}

void KWLiveChatScreenServices::showSubscriptionSheet(KWTVChatViewController& chat) {
  subscriptions_->showSheet(chat);
}

void KWLiveChatScreenServices::subscriptionStateChanged(KWTVChatViewController& chat) {
  subscriptions_->subscriptionStateChanged(chat);
}

}  // namespace tolvan
