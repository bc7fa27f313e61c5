#pragma once
// Test-only: the live chat screen's services in the live tests. Logins are
// written down in `logins`; the banners shown and not yet stopped are kept
// in `banners` (stopping gives them back, as the gift host gives back what
// still waits); the gift keyboard and the sheet count how often they were
// asked for. No name, no emoticon manager, no stickers.

#include <cstdint>
#include <utility>
#include <vector>

#include "live/chat/screens/KWTVChatScreenServices.h"

namespace tolvan::testing {

class KWTVTestChatScreenServices : public KWTVChatScreenServices {
 public:
  void presentLogin(uint64_t channelID) override { logins.push_back(channelID); }
  std::string currentUsername() override { return {}; }
  std::shared_ptr<KWEmoticonManager> emoticonManager() override { return nullptr; }
  KWStickerKeyboardServices stickers() override { return {}; }
  void showGiftKeyboard(KWTVChatViewController&) override { ++giftKeyboards; }
  void hideGiftKeyboard(KWTVChatViewController&) override {}
  void showGiftBanners(KWTVChatViewController&, const std::vector<KWTVChatGiftPack>& packs) override {
    banners.insert(banners.end(), packs.begin(), packs.end());
  }
  std::vector<KWTVChatGiftPack> stopGiftBanners(KWTVChatViewController&) override {
    return std::exchange(banners, {});
  }
  void showSubscriptionSheet(KWTVChatViewController&) override { ++sheets; }
  void subscriptionStateChanged(KWTVChatViewController&) override {}

  // The amounts of the banners shown, in order.
  std::vector<int64_t> bannerAmounts() const {
    std::vector<int64_t> amounts;
    for (const auto& pack : banners) amounts.push_back(pack.amount);
    return amounts;
  }

  std::vector<uint64_t> logins;
  std::vector<KWTVChatGiftPack> banners;
  int giftKeyboards = 0;
  int sheets = 0;
};

}  // namespace tolvan::testing
