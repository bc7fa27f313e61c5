/*
 * Drives one scalar transformation from a slider and previews the result. On loading, the slider
 * takes its position from the transformation; from then on values flow the other way, from slider
 * to transformation to an asynchronous preview. Both directions are linear maps. Touching the
 * picture swaps the preview for one without this transformation, and OK hands the transformation
 * to the base class to commit.
 */
#include "media/editor/KWImageEditorScalarTransformViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWSlider.h"

namespace tolvan {

KWImageEditorScalarTransformViewController::KWImageEditorScalarTransformViewController(
    std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer,
    std::shared_ptr<ZIEScalarTransformation> transformation)
    : KWImageEditorTransformViewController(std::move(configuration), std::move(editManager),
                                           std::move(imageRenderer)),
      transformation_(std::move(transformation)) {
  setShowSlider(true);
}

void KWImageEditorScalarTransformViewController::viewDidLoad() {
  KWImageEditorTransformViewController::viewDidLoad();
  imageView()->setDelegate(platform::sharedSelf(this));
  // Must come before setUpSignals, which at once writes the slider's value into the
  // transformation. Without it the slider's initial position would replace the existing value.
  syncSliderWithTransformation();
  if (configuration() && transformation_)
    navBar()->setTitle(configuration()->nameForTransformation(transformation_.get()).value_or(""));
  setUpSignals();
}

void KWImageEditorScalarTransformViewController::setUpSignals() {
  auto weak = platform::weakSelf(this);
  // Holds the screen weakly, because the subscription lives in the screen's own lifetime_. The
  // emitted number is ignored and the slider is read again.
  auto apply = [weak](double) {
    auto self = weak.lock();
    if (!self || !self->transformation_) return;
    self->transformation_->setValue(static_cast<float>(self->transformValueFromSlider()));
    self->showPreview();
  };
  // Run once by hand, so a preview is requested before the slider is first moved.
  apply(slider()->currentValue());
  slider()->currentValueChanged().subscribe(lifetime_, apply);
}

// A range that is empty (max not above min) keeps the slider in the middle.
double KWImageEditorScalarTransformViewController::sliderValueForTransformation(
    const ZIEScalarTransformation& t) {
  const float span = t.maxValue() - t.minValue();
  // Written as a negation so that a NaN span is caught too, before the division.
  if (!(span > 0)) return 0;
  // With a range of 0 to 2 and a value of 1.5 this gives 0.75 * 200 - 100 = 50.
  return static_cast<double>((t.value() - t.minValue()) / span * 200.0f - 100.0f);
}

// Inverse of sliderValueForTransformation as long as the slider runs from -100 to 100: position 50
// gives 150 / 200 * 2 + 0 = 1.5 for a range of 0 to 2. A slider without a range yields the
// transformation's default value.
double KWImageEditorScalarTransformViewController::transformValueFromSlider() const {
  const auto& config = slider()->config();
  const double span = config.maxValue - config.minValue;
  if (!transformation_) return 0;
  if (!(span > 0)) return transformation_->defaultValue();
  return (slider()->currentValue() - config.minValue) / span *
             (transformation_->maxValue() - transformation_->minValue()) +
         transformation_->minValue();
}

void KWImageEditorScalarTransformViewController::syncSliderWithTransformation() {
  if (transformation_) slider()->setCurrentValue(sliderValueForTransformation(*transformation_));
}

void KWImageEditorScalarTransformViewController::viewWillAppear(bool animated) {
  KWImageEditorTransformViewController::viewWillAppear(animated);
  showCommittedImage();
}

// Does nothing when the renderer has no last formula.
void KWImageEditorScalarTransformViewController::showCommittedImage() {
  if (auto last = imageRenderer()->lastRenderFormula()) imageView()->renderAndShowImageSync(last);
}

void KWImageEditorScalarTransformViewController::showPreview() {
  if (transformation_)
    imageView()->renderAndShowImageAsync(
        editManager()->highQualityPreviewImageWithTransformation(transformation_));
}

// Leaves the transformation's value untouched, so showPreview can bring the same result back. The
// exclusion goes by transformation class, not by this object.
void KWImageEditorScalarTransformViewController::showImageWithoutTransformation() {
  if (transformation_)
    imageView()->renderAndShowImageAsync(
        editManager()->imageWithAllTransformationsExcept(transformation_->transformationClass()));
}

}  // namespace tolvan
