#pragma once
// The small shared types of the gift feature: one gift event the chat has
// seen (who sent which gift how many times), the four-step load state of the
// keyboard's loaders, and the two layouts of everything the gift keyboard
// owns.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "live/KWTVGiftModels.h"

namespace tolvan {

// Immutable once made; handed around in arrays (the banner queue).
class GiftSendingPack {
 public:
  GiftSendingPack(KWTVGiftInfo gift, std::string user, int64_t quantity)
      : gift_(std::move(gift)), fromUser_(std::move(user)), quantity_(quantity) {}
  static std::shared_ptr<const GiftSendingPack> initWithGift(KWTVGiftInfo gift, std::string user,
                                                             int64_t quantity) {
    return std::make_shared<const GiftSendingPack>(std::move(gift), std::move(user), quantity);
  }
  const KWTVGiftInfo& gift() const { return gift_; }
  const std::string& fromUser() const { return fromUser_; }
  int64_t quantity() const { return quantity_; }

 private:
  KWTVGiftInfo gift_;
  std::string fromUser_;
  int64_t quantity_;
};

using GiftSendingPacks = std::vector<std::shared_ptr<const GiftSendingPack>>;

// A load starts only from none or finishedFailed; a finished load stays.
enum class LoadState : uint8_t { none, loading, finishedSuccess, finishedFailed };

inline bool loadMayStart(LoadState state) {
  return state == LoadState::none || state == LoadState::finishedFailed;
}

enum class GiftKeyboardOrientationMode : int64_t { portrait = 1, landscape = 2 };

// Only 1 and 2 name a mode.
inline std::optional<GiftKeyboardOrientationMode> giftKeyboardOrientationModeFromRaw(int64_t raw) {
  if (raw == 1) return GiftKeyboardOrientationMode::portrait;
  if (raw == 2) return GiftKeyboardOrientationMode::landscape;
  return std::nullopt;
}

}  // namespace tolvan
