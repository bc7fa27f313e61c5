/*
 * Lets the user frame a square of the picture and stores it as a crop rectangle. viewDidLoad
 * creates the views, lays them out, draws the picture and then zooms to the stored crop; the order
 * matters because later steps use the views and the render formula made by earlier ones. OK maps
 * the other way, from the square back to the picture. renderFormula_ serves both directions:
 * without its metadata nothing is zoomed or committed.
 */
#include "frameworks/imageeditor/ViewControllers/ZIECropViewController.h"

#include <syslog.h>

#include <algorithm>
#include <cmath>

#include "frameworks/imageeditor/Controls/ZIERuleOfThirdsView.h"
#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

std::shared_ptr<platform::ui::View> dimmingBar() {
  auto bar = std::make_shared<platform::ui::View>(Rect{});
  bar->setBackgroundColor(platform::ui::Color::black());
  bar->setAlpha(0.6);
  return bar;
}

// Finiteness is tested separately because an infinite width would pass the > 0 test.
bool usable(const Rect& r) {
  return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
         std::isfinite(r.height()) && r.width() > 0 && r.height() > 0;
}

}  // namespace

ZIECropViewController::ZIECropViewController(
    std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer)
    : ZIETransformationViewControllerBase(std::move(configuration), std::move(editManager),
                                          std::move(imageRenderer)) {
  // The parameter of the same name hides the accessor and has already been moved from, so this->
  // is needed to reach the base's copy.
  transformation_ = this->editManager()->getOrCreate<ZIECropTransformation>();
}

// The 92 is the 44 above the area plus the 48 below it: a 320 by 568 view gives y 44 and height
// 476.
Rect ZIECropViewController::workArea() {
  const auto f = view()->frame();
  return Rect{0, 44, f.width(), std::max(0.0, f.height() - 92)};
}

// The layout assumes a work area at least as tall as the screen is wide;
// a shorter one gets no bars rather than bars of negative height.
double ZIECropViewController::barHeight() {
  // Half of what the square leaves over: (476 - 320) / 2 = 78 in a 320 by 568 view, so the square
  // runs from y 122 to 442.
  return std::max(0.0, (workArea().height() - view()->frame().width()) / 2);
}

Rect ZIECropViewController::squareRect() {
  const double w = view()->frame().width();
  return Rect{0, 44 + barHeight(), w, w};
}

void ZIECropViewController::viewDidLoad() {
  ZIETransformationViewControllerBase::viewDidLoad();
  setupSubviews();
  if (configuration()) setTitle(configuration()->nameForTransformation(transformation_.get()).value_or(""));
  setAutomaticallyAdjustsScrollViewInsets(false);
  resetZoomScrollViewLayout();
  showUncroppedImage();
  syncZoomScrollViewWithTransformation();
}

void ZIECropViewController::setupSubviews() {
  okCancelBar_ = ZIEOkCancelBar::make(rectForToolbar());
  okCancelBar_->setDelegate(platform::sharedSelf(this));
  view()->addSubview(okCancelBar_);
  zoomScrollView_ = ZIEZoomScrollView::make(Rect{});
  view()->addSubview(zoomScrollView_);
  blackBarTop_ = dimmingBar();
  view()->addSubview(blackBarTop_);
  blackBarBottom_ = dimmingBar();
  view()->addSubview(blackBarBottom_);
  // Added last so that the grid is drawn over the picture and both bars.
  view()->addSubview(std::make_shared<ZIERuleOfThirdsView>(squareRect()));
}

void ZIECropViewController::resetZoomScrollViewLayout() {
  const Rect u = workArea();
  const double d = barHeight(), w = u.width();
  zoomScrollView_->setFrame(u);
  // The insets let the picture's top and bottom edges be pulled in as far as the square's edges.
  // The target area is relative to the scroll view, hence y is d here but 44 + d in squareRect().
  zoomScrollView_->setContentInset(platform::ui::EdgeInsets{d, 0, d, 0});
  zoomScrollView_->setTargetArea(Rect{0, d, w, w});
  blackBarTop_->setFrame(Rect{0, 44, w, d});
  blackBarBottom_->setFrame(Rect{0, view()->frame().height() - 48 - d, w, d});
}

void ZIECropViewController::showUncroppedImage() {
  renderFormula_ = editManager()->imageWithTransformationClasses(
      {ZIERotateTransformation::classObject(), ZIENormalizeTransformation::classObject(),
       ZIEBrightnessTransformation::classObject(), ZIESaturationTransformation::classObject(),
       ZIEContrastTransformation::classObject()});
  zoomScrollView_->setImage(imageRenderer()->renderedImage(renderFormula_));
}

void ZIECropViewController::syncZoomScrollViewWithTransformation() {
  const Rect& crop = transformation_->cropRect();
  // An all-zero rectangle means that no crop is stored, so the initial zoom stays.
  if (crop == Rect{0, 0, 0, 0}) return;
  const auto metadata = renderFormula_ ? renderFormula_->metadata() : nullptr;
  const auto& image = zoomScrollView_->image();
  if (!metadata || !image) return;
  // The stored crop is carried through the transform the renderer applied, then shifted so that
  // the drawn picture's corner is the origin.
  Rect r = metadata->appliedAffineTransform.apply(crop);
  r = r.offsetBy(-metadata->translateX, -metadata->translateY);
  // Picture coordinates have their origin at the bottom left, the view's at the top left.
  const double y = image->size().height - (r.y() + r.height());
  // With a picture 600 high, a crop at y 100 and height 200 is shown at y 600 - 300 = 300.
  zoomScrollView_->zoomToRect(Rect{r.x(), y, r.width(), r.height()}, false);
}

void ZIECropViewController::okCancelBarDidPressOkButton(ZIEOkCancelBar&) {
  const auto& image = zoomScrollView_->image();
  const auto metadata = renderFormula_ ? renderFormula_->metadata() : nullptr;
  if (!image || !metadata) {
    // Nothing was drawn to crop from: there is no rectangle to commit.
    syslog(LOG_WARNING, "Crop: no picture to crop, nothing committed");
    close();
    return;
  }
  const double wi = image->size().width, hi = image->size().height;
  // Only the part of the square that shows picture is kept: a picture too
  // small to cover the square at the largest zoom leaves bands outside it.
  const Rect target = zoomScrollView_->targetRectOfOriginalImage();
  const Rect r = usable(target) ? target.intersection(Rect{0, 0, wi, hi}) : Rect{};
  if (!usable(r)) {
    syslog(LOG_WARNING, "Crop: the square shows no picture, nothing committed");
    close();
    return;
  }
  // Flips y back to a bottom-left origin, the inverse of the zoom step: 600 - 200 - 300 = 100. The
  // picture's bounds and metadata go along because the rectangle is measured on the drawn picture.
  transformation_->setCropRect(Rect{r.x(), hi - r.height() - r.y(), r.width(), r.height()},
                               Rect{0, 0, wi, hi}, *metadata);
  commitAndClose(transformation_);
}

}  // namespace tolvan
