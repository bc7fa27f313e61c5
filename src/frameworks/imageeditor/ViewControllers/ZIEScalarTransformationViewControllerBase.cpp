/*
 * Drives a screen where one slider edits one scalar transformation. Opening the screen maps the
 * stored value to a slider position; moving the slider maps the position back, stores the value
 * and requests a preview. The two mappings must stay inverses of each other, or reopening the
 * screen would show a different position from the one chosen.
 */
#include "frameworks/imageeditor/ViewControllers/ZIEScalarTransformationViewControllerBase.h"

#include <cmath>

#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/foundation/WeakSelf.h"

namespace tolvan {

// Linear mapping: with a slider from -100 to 100 at 50 and a range of 0 to 2, (50 + 100) / 200 * 2
// + 0 gives 1.5.
double ZIEScalarTransformationValueFromSlider(const ZIESlider& slider, const ZIEScalarTransformation& t) {
  const double s = slider.currentValue(), smin = slider.minValue(), smax = slider.maxValue();
  const float span = t.maxValue() - t.minValue();
  // An empty slider range would divide by zero; its one position is the minimum.
  if (!(smax > smin)) return t.minValue();
  return (s - smin) / (smax - smin) * static_cast<double>(span) + t.minValue();
}

ZIEScalarTransformationViewControllerBase::ZIEScalarTransformationViewControllerBase(
    std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer,
    ZIEClass cls)
    : ZIETransformationViewControllerBase(std::move(configuration), std::move(editManager),
                                          std::move(imageRenderer)) {
  // The cast yields null when the class is not a scalar transformation, which is why the methods
  // below test the pointer.
  transformation_ = std::dynamic_pointer_cast<ZIEScalarTransformation>(
      this->editManager()->getOrCreateTransformationWithClass(cls));
}

void ZIEScalarTransformationViewControllerBase::viewDidLoad() {
  ZIETransformationViewControllerBase::viewDidLoad();
  setupSubviews();
  view()->setBackgroundColor(ZIEColorWithHexCode(0x000000));
}

void ZIEScalarTransformationViewControllerBase::setupSubviews() {
  auto self = platform::sharedSelf(this);
  imageView_ = ZIEImageView::make(rectForImageView(), imageRenderer());
  imageView_->setDelegate(std::static_pointer_cast<ZIEImageViewDelegate>(self));
  view()->addSubview(imageView_);
  slider_ = ZIESlider::make(rectForFilterBar());
  slider_->setDelegate(std::static_pointer_cast<ZIESliderDelegate>(self));
  view()->addSubview(slider_);
  syncSliderWithTransformation();
  okCancelBar_ = ZIEOkCancelBar::make(rectForToolbar());
  okCancelBar_->setDelegate(std::static_pointer_cast<ZIEOkCancelBarDelegate>(self));
  view()->addSubview(okCancelBar_);
}

// Inverse of the function above: 1.5 in a range of 0 to 2 becomes 0.75 * 200 - 100 = 50. Position
// 0 therefore stands for the middle of the range.
void ZIEScalarTransformationViewControllerBase::syncSliderWithTransformation() {
  // The limits go in before the value, since the slider holds its value within them.
  slider_->setMinValue(-100);
  slider_->setMaxValue(100);
  if (!transformation_) return;
  const float v = transformation_->value(), tmin = transformation_->minValue(),
              tmax = transformation_->maxValue();
  // A range with no width would divide by zero, so the knob is put in the middle.
  const float p = tmax > tmin ? (v - tmin) / (tmax - tmin) * 200.0f - 100.0f : 0.0f;
  slider_->setCurrentValue(p);
}

void ZIEScalarTransformationViewControllerBase::viewWillAppear(bool animated) {
  ZIETransformationViewControllerBase::viewWillAppear(animated);
  if (configuration() && transformation_)
    setTitle(configuration()->nameForTransformation(transformation_.get()).value_or(""));
  showLastImage();
}

void ZIEScalarTransformationViewControllerBase::showLastImage() {
  if (auto last = imageRenderer()->lastRenderFormula()) imageView_->renderAndShowImageSync(last);
}

void ZIEScalarTransformationViewControllerBase::showPreview() {
  imageView_->renderAndShowImageAsync(
      editManager()->highQualityPreviewImageWithTransformation(transformation_));
}

void ZIEScalarTransformationViewControllerBase::showImageWithoutTransformation() {
  if (!transformation_) return;
  imageView_->renderAndShowImageAsync(
      editManager()->imageWithAllTransformationsExcept(transformation_->transformationClass()));
}

// The reported number is ignored; the position is read from the slider together with its limits,
// so the mapping works from one source.
void ZIEScalarTransformationViewControllerBase::sliderDidChangeValue(ZIESlider& slider, double) {
  if (!transformation_) return;
  transformation_->setValue(
      static_cast<float>(ZIEScalarTransformationValueFromSlider(slider, *transformation_)));
  showPreview();
}

}  // namespace tolvan
