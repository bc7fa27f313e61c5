#pragma once
// The live chat pane's services where its window has none to give: a
// window whose hub is gone, or a hub without the live feature's chat pages.
// It answers "not here" to every entry: no login opens, the viewer has no
// name, there is no emoticon manager or sticker source, the gift keyboard,
// the banners and the subscription sheet are not offered (stopping the
// banners gives back none).

#include "live/chat/screens/KWTVChatScreenServices.h"

namespace tolvan {

class KWTVChatNoScreenServices : public KWTVChatScreenServices {
 public:
  void presentLogin(uint64_t) override {}
  std::string currentUsername() override { return {}; }
  std::shared_ptr<KWEmoticonManager> emoticonManager() override { return nullptr; }
  KWStickerKeyboardServices stickers() override { return {}; }
  void showGiftKeyboard(KWTVChatViewController&) override {}
  void hideGiftKeyboard(KWTVChatViewController&) override {}
  void showGiftBanners(KWTVChatViewController&, const std::vector<KWTVChatGiftPack>&) override {}
  std::vector<KWTVChatGiftPack> stopGiftBanners(KWTVChatViewController&) override { return {}; }
  void showSubscriptionSheet(KWTVChatViewController&) override {}
  void subscriptionStateChanged(KWTVChatViewController&) override {}
};

}  // namespace tolvan
