/*
 * Adds a send strip to the paged browser and loads each page's picture when the browser asks for
 * it. The constructor hands the assets to the base class as page items, and viewDidLoad makes the
 * strip, so layout and full-screen changes that come earlier skip it. Layout sets the strip's
 * width, while full-screen changes animate its y.
 */
#include "forum/picker/KWImagePickerPreviewController.h"

#include <any>

#include "media/model/KWAsset.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWZoomScrollView.h"
#include "util/PhraseLookup.h"

namespace tolvan {

KWImagePickerPreviewController::KWImagePickerPreviewController(std::vector<std::shared_ptr<KWAsset>> assets)
    : assets_(std::move(assets)) {
  std::vector<std::any> items;
  // Reads assets_, not the parameter, which has already been moved from.
  for (const auto& asset : assets_) items.emplace_back(asset);
  setPagedScrollItems(std::move(items));
}

void KWImagePickerPreviewController::viewDidLoad() {
  KWPagedScrollViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  btnSend_ = platform::ui::Button::make();
  btnSend_->setBackgroundColor(platform::ui::Color::fromRGBHex(0x080a16));
  btnSend_->setTitle(kwPhraseOf(this, "ky_bt_send"));
  btnSend_->setTitleColor(platform::ui::Color::fromRGBHex(0xe72f2f));
  btnSend_->titleLabel()->setFont(KWTheme::fontOfSize(15));
  btnSend_->setAccessibilityIdentifier("KWImagePickerPreviewController.send");
  // The controller owns the button, so a strong capture here would keep both alive for ever.
  btnSend_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapSend();
  });
  view()->addSubview(btnSend_);
}

// In a view 667 points high the strip sits at 623, and at 667 in full screen, just below the
// visible area.
double KWImagePickerPreviewController::sendStripY(bool fullScreen) {
  const double h = view()->bounds().height();
  return fullScreen ? h : h - kSendHeight;
}

void KWImagePickerPreviewController::viewWillLayoutSubviews() {
  KWPagedScrollViewController::viewWillLayoutSubviews();
  if (!btnSend_) return;
  // Full width along the bottom; while an animation moves it, only its width follows the view.
  const auto frame = btnSend_->frame();
  const double y = stripLaidOut_ ? frame.y() : sendStripY(isFullScreen());
  btnSend_->setFrame({0, y, view()->bounds().width(), kSendHeight});
  stripLaidOut_ = true;
  // Keeps the strip above the page content, so it stays visible and can be tapped.
  view()->bringSubviewToFront(btnSend_.get());
}

void KWImagePickerPreviewController::setIsFullScreen(bool fullScreen) {
  if (fullScreen == isFullScreen()) return;
  KWPagedScrollViewController::setIsFullScreen(fullScreen);
  if (!btnSend_) return;
  auto strip = btnSend_;
  const double y = sendStripY(fullScreen);
  // The block holds the strip itself, not the controller. It changes y alone and takes the rest
  // from the frame at that moment.
  platform::ui::View::animateWithSpring(1.0, 0, 0.7, 0, [strip, y] {
    auto f = strip->frame();
    strip->setFrame({f.x(), y, f.width(), f.height()});
  });
}

void KWImagePickerPreviewController::configureScrollItemAtIndex(uint64_t page, KWZoomScrollView& view) {
  if (page >= assets_.size()) return;
  auto weakView = platform::weakSelf(&view);
  const auto& asset = assets_[page];
  // Clears the picture of the page shown before, which would otherwise stay until the new one
  // arrives.
  view.setImage(nullptr);
  // The identifier also marks which page the view now stands for; the callback compares it before
  // setting the picture.
  view.setAccessibilityIdentifier("KWImagePickerPreviewController.page." + std::to_string(page));
  // A reused page view may show another asset by the time the picture comes.
  asset->fullResolutionImage().start(
      lifetime_, {.value = [weakView, page](const KWAsset::ImagePtr& image) {
        auto v = weakView.lock();
        if (v &&
            v->accessibilityIdentifier() == "KWImagePickerPreviewController.page." + std::to_string(page))
          v->setImage(image);
      }});
}

void KWImagePickerPreviewController::didTapSend() {
  if (auto d = delegate_.lock()) d->imagePickerPreviewControllerDidTapSend(*this);
}

}  // namespace tolvan
