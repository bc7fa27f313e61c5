// The gift keyboard's send: one request per tap on send for the chosen gift,
// quantity and channel, and the outcome on the host's toast view. A send in
// flight makes further taps do nothing until its answer, so a double tap
// never sends or buys twice. The keyboard changes no balance itself: the
// manager takes the server's balances from the replies, and after a success
// the crystal balance is read back from the server once more.

#include <string>

#include "live/KWTVManager.h"

#include "live/gifts/GiftKeyboardElement.h"
#include "live/gifts/GiftKeyboardViewController.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextAttributes.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

// The text with the first occurrence of `number` in yellow.
platform::ui::AttributedString withYellowNumber(const std::string& text, uint64_t number) {
  platform::ui::AttributedString out(text);
  const std::string digits = std::to_string(number);
  const std::u16string needle(digits.begin(), digits.end());
  const auto at = out.utf16().find(needle);
  if (at != std::u16string::npos) {
    platform::ui::TextAttributes yellow;
    yellow.foregroundColor = platform::ui::Color::rgba(1, 1, 0);
    out.addAttributes(yellow, {static_cast<uint32_t>(at), static_cast<uint32_t>(needle.size())});
  }
  return out;
}

}  // namespace

void GiftKeyboardViewController::sendSelectedGift() {
  const auto manager = manager_.lock();
  if (!selectingEle_ || !manager) return;
  if (sending_) return;
  const KWTVGiftInfo gift = selectingEle_->giftModel;
  if (selectingQuanity_ <= 0 || selectingQuanity_ > static_cast<int64_t>(UINT32_MAX)) return;
  const auto amount = static_cast<uint32_t>(selectingQuanity_);
  std::shared_ptr<platform::ui::View> toast;
  int64_t alignment = 0;
  if (auto d = delegate()) {
    toast = d->viewToShowToast();
    alignment = d->hudAlignment();
  }
  std::weak_ptr<platform::ui::View> weakToast = toast;
  toast.reset();
  auto weak = platform::weakSelf(this);
  sending_ = true;
  auto onError = [weak, weakToast](const platform::Error& error) {
    auto self = weak.lock();
    if (self) self->sending_ = false;
    if (auto view = weakToast.lock()) {
      const std::string text =
          error.domain().empty() ? localizedPhrase("ky_unknown_error") : error.localizedDescription();
      hudShowErrorInView(*view, text.empty() ? localizedPhrase("ky_unknown_error") : text);
    }
  };

  if (gift.isFreeGift()) {
    manager->requestSendFreeGiftWithChannel(channelID_, amount)
        .take(1)
        .subscribe(
            [weak, weakToast](const KWTVChannelFreeGiftSendReply&) {
              if (auto self = weak.lock()) {
                self->sending_ = false;
                if (auto d = self->delegate()) d->didSendGift();
              }
              if (auto view = weakToast.lock())
                hudShowSuccessInView(*view, localizedPhrase("ky_stream_send_gift_successfully"));
            },
            onError)
        .detach();
    return;
  }

  const bool portrait = viewMode_ == GiftKeyboardOrientationMode::portrait;
  manager->sendGift(gift, amount, channelID_)
      .take(1)
      .subscribe(
          [weak, weakToast, alignment, portrait](const KWTVPointGiftSendReply& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->sending_ = false;
            if (auto d = self->delegate()) d->didSendGift();
            // A reply after the hub went reads nothing back.
            const auto manager = self->manager_.lock();
            if (!manager) return;
            // The balance on show is the server's: read back, never worked out here.
            manager->requestCrystalBalance()
                .subscribe([](const auto&) {}, [](const platform::Error&) {})
                .detach();
            auto toast = weakToast.lock();
            if (!toast) return;
            manager->requestFreeGiftByGiftingStatus()
                .take(1)
                .subscribe(
                    [toast, reply, alignment,
                     portrait](const KWTVChannelFreeGiftByGiftingStatusReply& status) {
                      const auto title = withYellowNumber(
                          formatPhrase(localizedPluralPhrase("ky_free_gift_coin_by_gifting_reward",
                                                             static_cast<double>(reply.freeGiftAmount)),
                                       {static_cast<unsigned>(reply.freeGiftAmount)}),
                          reply.freeGiftAmount);
                      const auto subtitle = withYellowNumber(
                          formatPhrase(localizedPhrase("ky_free_gift_coin_by_gifting_daily_limit"),
                                       {static_cast<unsigned>(status.claimedAmount),
                                        static_cast<unsigned>(status.maxAmount)}),
                          status.claimedAmount);
                      hudShowAnnouncement(*toast, title, subtitle, alignment, 12, portrait);
                    },
                    [](const platform::Error&) {})
                .detach();
          },
          onError)
      .detach();
}

}  // namespace tolvan
