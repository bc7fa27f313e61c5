/*
 * Slides the gift keyboard and the gift banners over a portrait chat. Showing the keyboard stores
 * the chat view and the chat's dismiss step, which a later send runs before the keyboard is
 * hidden. The keyboard is kept between showings and replaced when the channel differs. The banners
 * run independently of it and are created with the first packs.
 */
#include "live/gifts/KWTVChatGiftHost.h"

#include <algorithm>

#include "live/KWTVManager.h"
#include "live/gifts/GiftBannerViewController.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "ui/views/KWScale.h"
#include "util/ui/ScreenGeometry.h"

namespace tolvan {

using platform::ui::Rect;

KWTVChatGiftHost::KWTVChatGiftHost(std::weak_ptr<KWTVManager> manager) : manager_(std::move(manager)) {}

// If the scaled 260 came to 260, a small screen would get 260 - 210 / 3 = 190.
double KWTVChatGiftHost::giftKeyboardHeight(platform::ui::Size screenSize) {
  const double g = KWScale::scaledHeightForDesign667(260);
  return KWIsSmallScreen(screenSize) ? g - (g - 50) / 3 : g;
}

// With a scale of 1, a chat 300 high gives h = min(260, 200) = 200 and a top edge at 100. In a
// chat under 100 high the outer max holds h at 0.
Rect KWTVChatGiftHost::giftKeyboardFrame(Rect chatBounds, platform::ui::Size screenSize) {
  const double H = chatBounds.height();
  const double h =
      std::max(0.0, std::min(giftKeyboardHeight(screenSize), H - KWScale::scaledHeightForDesign667(100)));
  return {0, H - h, chatBounds.width(), h};
}

void KWTVChatGiftHost::showKeyboard(platform::ui::View& chatView, uint64_t channelID,
                                    std::function<void()> dismiss) {
  auto manager = manager_.lock();
  if (!manager || channelID == 0) return;
  chatView_ = chatView.shared();
  dismiss_ = std::move(dismiss);
  // Gifts go to the channel the keyboard was made for: another channel gets its own.
  if (keyboard_ && channelID_ != channelID) {
    keyboard_->animateHideWithCompletion();
    keyboard_.reset();
  }
  channelID_ = channelID;
  if (!keyboard_) {
    keyboard_ = GiftKeyboardViewController::initWithMode(
        static_cast<int64_t>(GiftKeyboardOrientationMode::portrait), channelID_, manager,
        GiftKeyboardServices::forHub(manager.get()));
    keyboard_->setDelegate(platform::weakSelf(this));
  }
  keyboard_->updateSafeInsetWithInsets(chatView.safeAreaInsets());
  keyboard_->animateShowWithSuperview(
      chatView, giftKeyboardFrame(chatView.bounds(), platform::ui::Screen::main().bounds().size));
  keyboardUp_ = true;
}

void KWTVChatGiftHost::hideKeyboard() {
  // didSendGift relies on this check: the dismiss step may already have hidden the keyboard, and
  // the second call then does nothing.
  if (!keyboardUp_) return;
  keyboardUp_ = false;
  if (keyboard_) keyboard_->animateHideWithCompletion();
}

void KWTVChatGiftHost::didSendGift() {
  // The chat's own dismiss step closes the keyboard (and ends any editing).
  if (dismiss_) {
    // The copy stays alive while it runs, even if the step leads to dismiss_ being replaced.
    auto dismiss = dismiss_;
    dismiss();
  }
  hideKeyboard();
}

std::shared_ptr<platform::ui::View> KWTVChatGiftHost::viewToShowToast() {
  auto view = chatView_.lock();
  if (!view) return nullptr;
  if (auto* window = view->window()) return window->shared();
  return view;
}

void KWTVChatGiftHost::showBanners(platform::ui::View& chatView, const GiftSendingPacks& packs) {
  if (packs.empty()) return;
  if (!banners_) banners_ = GiftBannerViewController::initWithLeftInset(0);
  const auto b = chatView.bounds();
  banners_->showInParentWithView(chatView, {0, 0, b.width(), std::min(b.height() * 0.5, 140.0)});
  banners_->enqueueAnimationsWithGiftPacks(packs);
}

GiftSendingPacks KWTVChatGiftHost::stopBanners() {
  // Banners outside a window are left untouched, and the result is empty.
  if (!banners_ || !banners_->isViewLoaded() || !banners_->view()->window()) return {};
  return banners_->stopBannersAndClean();
}

}  // namespace tolvan
