/*
 * Lays out the crop screen when its view loads and turns the first OK or cancel into the one
 * answer the delegate gets. Image, target size and grid settings are read in viewDidLoad, so a
 * caller sets them before the view loads. OK hands the image manager the picture and the zoom
 * view's current target rectangle, while cancel answers directly. Both paths go through finished_,
 * which is never reset.
 */
#include "media/editor/KWImageEditViewController.h"

#include <cmath>

#include "hub/KWClientStream.h"
#include "media/KWImageManager.h"
#include "media/editor/KWGridView.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/views/KWZoomScrollView.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

KWImageEditViewController::KWImageEditViewController(KWScreenContext context)
    : context_(std::move(context)) {}

// A target size without a positive, finite ratio frames the whole area.
Rect KWImageEditViewController::targetFrame(Size targetSize, Rect area) {
  // 0/0 gives NaN and 1/0 infinity, and both fail the check below, as does a zero or negative
  // ratio.
  const double r = targetSize.width / targetSize.height;
  if (!std::isfinite(r) || !(r > 0)) return Rect{0, 0, area.width(), area.height()};
  // Tries the full width first and falls back to the full height. In a 375 × 607 area, 2:1 gives
  // 375 × 187.5, while 1:3 would need a height of 1125 and so becomes 202.33 × 607.
  double width = area.width(), height = width / r;
  if (height > area.height()) {
    height = area.height();
    width = r * height;
  }
  // Centred by size alone: the area's origin is not added, which fits the zoom view's frame
  // because that starts at 0, 0.
  return Rect{(area.width() - width) / 2, (area.height() - height) / 2, width, height};
}

void KWImageEditViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  const auto b = view()->bounds();
  const double W = b.width(), H = b.height();
  // The clamp keeps the height from going negative in a view shorter than the footer.
  imageView_ = KWZoomScrollView::create(Rect{0, 0, W, std::max(0.0, H - kFooterHeight)});
  imageView_->setImage(image_);
  imageView_->setZoomEnabled(zoomEnabled_);
  imageView_->setBackgroundColor(platform::ui::Color::black());
  imageView_->setShowsHorizontalScrollIndicator(false);
  imageView_->setShowsVerticalScrollIndicator(false);
  view()->addSubview(imageView_);
  footerView_ = KWImageEditFooterView::create(Rect{0, imageView_->frame().maxY(), W, kFooterHeight});
  footerView_->setDelegate(platform::sharedSelf(this));
  view()->addSubview(footerView_);
  gridView_ = std::make_shared<KWGridView>(targetFrame(targetSize_, imageView_->frame()));
  gridView_->setHorizontalGridLines(horizontalGridLines_);
  gridView_->setVerticalGridLines(verticalGridLines_);
  gridView_->setLineWidth(static_cast<double>(gridLineWidth_));
  gridView_->setLineColor(gridLineColor_);
  // The grid lies above the zoom view, so it must let touches through for panning and zooming to
  // work under the frame.
  gridView_->setUserInteractionEnabled(false);
  view()->addSubview(gridView_);
  imageView_->setTargetArea(gridView_->frame());
  auto self = platform::sharedSelf(this);
  doubleTap_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  doubleTap_->setNumberOfTapsRequired(2);
  doubleTap_->setNumberOfTouchesRequired(1);
  doubleTap_->addTarget<KWImageEditViewController>(
      self, [](KWImageEditViewController& s, platform::ui::GestureRecognizer& g) { s.didDoubleTap(g); });
  imageView_->addGestureRecognizer(doubleTap_);
}

void KWImageEditViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  setNeedsStatusBarAppearanceUpdate();
}

void KWImageEditViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  setNeedsStatusBarAppearanceUpdate();
}

void KWImageEditViewController::didDoubleTap(platform::ui::GestureRecognizer& tap) {
  if (tap.state() != platform::ui::GestureRecognizer::State::Ended) return;
  // The point is taken in the zoom view's own coordinates, which handleDoubleTapFromPoint works
  // with.
  imageView_->handleDoubleTapFromPoint(tap.locationInView(imageView_.get()));
}

void KWImageEditViewController::didTapCancelBtn(platform::ui::Button&) {
  if (finished_) return;
  finish(nullptr);
}

void KWImageEditViewController::didTapConfirmBtn(platform::ui::Button&) {
  if (finished_) return;
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWImageManager>() : nullptr;
  // Set before the HUD and the cut, so further taps are ignored while the cut is pending.
  finished_ = true;
  hudShowLoadingInView(*view());
  auto self = platform::sharedSelf(this);
  // Holding the screen strongly keeps its view and delegate_ reachable until the cut answers, even
  // if the presenter has let go of it.
  auto done = [self](std::shared_ptr<platform::ui::Image> cropped) {
    hudHideInView(*self->view());
    if (auto d = self->delegate_.lock()) d->imageEditVCDidFinishEditing(*self, std::move(cropped));
  };
  // Without an image manager (a hub going away) nothing can be cut: the
  // delegate hears the cancel's answer rather than nothing.
  if (!manager || !image_) return done(nullptr);
  // The rectangle is worked out at the tap, so moving the picture afterwards does not change the
  // cut.
  manager->cropImage(image_, imageView_->targetRectOfOriginalImage(), done);
}

void KWImageEditViewController::finish(std::shared_ptr<platform::ui::Image> image) {
  // Set before the delegate runs, so a tap handler called from inside the callback returns early.
  finished_ = true;
  if (auto d = delegate_.lock()) d->imageEditVCDidFinishEditing(*this, std::move(image));
}

}  // namespace tolvan
