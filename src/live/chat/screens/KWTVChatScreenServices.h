#pragma once
// What the chat tab of a live channel needs of the app beyond the live
// manager: the guest login, the viewer's name, the emoticon manager of the
// emoji keyboard, the sticker keyboard's services, the gift keyboard and the
// room's gift banners (the gift screens) and the subscription sheet and its
// reminder (the subscription screens). The live module implements it per
// window over the hub, held weakly (live/module/KWLiveChatScreenServices);
// the screen is made with it, and a debug build stops without. Every entry
// is required: a window that offers no gifts or subscriptions says so in
// its own answer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/screens/KWStickerKeyboardView.h"
#include "live/chat/KWTVChatGiftPack.h"

namespace tolvan {

class KWEmoticonManager;
class KWTVChatViewController;

class KWTVChatScreenServices {
 public:
  virtual ~KWTVChatScreenServices() = default;
  // The guest login, then the channel opens again after it.
  virtual void presentLogin(uint64_t channelID) = 0;
  virtual std::string currentUsername() = 0;
  // The emoji keyboard's and the emotes' emoticon manager (null once the hub is gone).
  virtual std::shared_ptr<KWEmoticonManager> emoticonManager() = 0;
  // The sticker keyboard's channel stickers, share links and retry.
  virtual KWStickerKeyboardServices stickers() = 0;
  // The gift keyboard over the chat (a signed-in viewer's gift button).
  virtual void showGiftKeyboard(KWTVChatViewController& chat) = 0;
  // Closes the gift keyboard (part of the chat's dismiss step).
  virtual void hideGiftKeyboard(KWTVChatViewController& chat) = 0;
  virtual void showGiftBanners(KWTVChatViewController& chat, const std::vector<KWTVChatGiftPack>& packs) = 0;
  // Stops the banners over the chat and gives back the packs not shown yet
  // (the landscape player takes them over).
  virtual std::vector<KWTVChatGiftPack> stopGiftBanners(KWTVChatViewController& chat) = 0;
  // The subscription sheet (a signed-in viewer's subscription button).
  virtual void showSubscriptionSheet(KWTVChatViewController& chat) = 0;
  // After new subscription info, a channel update and the view's load: the
  // sheet follows the info and the expiry reminder is checked.
  virtual void subscriptionStateChanged(KWTVChatViewController& chat) = 0;
};

}  // namespace tolvan
