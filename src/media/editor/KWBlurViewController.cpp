/*
 * Turns taps, drags and pinches on the picture into the centre and scale of one shared blur
 * transformation, then renders a preview of it. Each handler converts the touch to fractions of
 * the image view, stores them, and asks for a quick preview while fingers move or a high-quality
 * one at the end. The recognizers may run at the same time, so the drag handler steps aside for
 * the pinch. The OK action commits that same transformation object.
 */
#include "media/editor/KWBlurViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

using platform::ui::GestureRecognizer;
using platform::ui::Point;
using State = platform::ui::GestureRecognizer::State;

namespace {
double blurUnit(double v) {
  return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.5;
}
}  // namespace

KWBlurViewController::KWBlurViewController(
    std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer)
    : KWImageEditorTransformViewController(std::move(configuration), std::move(editManager),
                                           std::move(imageRenderer)) {
  // The transformation comes from the edit manager, and the previews and the commit use this one
  // object, so the handlers change it in place.
  transformation_ = this->editManager()->getOrCreate<ZIEBlurTransformation>();
  setShowSlider(false);
}

void KWBlurViewController::viewDidLoad() {
  KWImageEditorTransformViewController::viewDidLoad();
  if (configuration())
    navBar()->setTitle(configuration()->nameForTransformation(transformation_.get()).value_or(""));
  setupGestures();
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

// The controller is the delegate of all three recognizers and lets any pair run together, which a
// pinch that also moves the area relies on. The drag handler's early returns keep the two from
// fighting over the centre.
void KWBlurViewController::setupGestures() {
  auto self = platform::sharedSelf(this);
  auto delegate = std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(self);
  panGesture_ = std::make_shared<platform::ui::PanGestureRecognizer>();
  panGesture_->addTarget<KWBlurViewController>(
      self, [](KWBlurViewController& s, GestureRecognizer& g) { s.didPanImageView(g); });
  pinchGesture_ = std::make_shared<platform::ui::PinchGestureRecognizer>();
  pinchGesture_->addTarget<KWBlurViewController>(
      self, [](KWBlurViewController& s, GestureRecognizer& g) { s.didPinchImageView(g); });
  tapGesture_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapGesture_->addTarget<KWBlurViewController>(
      self, [](KWBlurViewController& s, GestureRecognizer& g) { s.didTapImageView(g); });
  for (const std::shared_ptr<GestureRecognizer>& g :
       {std::static_pointer_cast<GestureRecognizer>(panGesture_),
        std::static_pointer_cast<GestureRecognizer>(pinchGesture_),
        std::static_pointer_cast<GestureRecognizer>(tapGesture_)}) {
    g->setDelegate(delegate);
    imageView()->addGestureRecognizer(g);
  }
}

void KWBlurViewController::viewWillAppear(bool animated) {
  KWImageEditorTransformViewController::viewWillAppear(animated);
  // Shows the last rendered result synchronously before the screen appears; the slower
  // high-quality render is started only once it has appeared.
  showLastImage();
}

void KWBlurViewController::viewDidAppear(bool animated) {
  KWImageEditorTransformViewController::viewDidAppear(animated);
  showHighQualityPreview();
}

void KWBlurViewController::showLastImage() {
  if (auto last = imageRenderer()->lastRenderFormula()) imageView()->renderAndShowImageSync(last);
}

void KWBlurViewController::showPreview() {
  imageView()->renderAndShowImageAsync(editManager()->previewImageWithTransformation(transformation_));
}

void KWBlurViewController::showHighQualityPreview() {
  imageView()->renderAndShowImageAsync(
      editManager()->highQualityPreviewImageWithTransformation(transformation_));
}

// A touch at (150, 250) in a 300 by 200 view gives (0.5, 1): the y fraction 1.25 is clamped to the
// edge. A view without size gives the centre instead of dividing by zero.
Point KWBlurViewController::picturePoint(const GestureRecognizer& recognizer) const {
  const Point p = recognizer.locationInView(imageView().get());
  const auto f = imageView()->frame();
  return Point{f.width() > 0 ? blurUnit(p.x / f.width()) : 0.5,
               f.height() > 0 ? blurUnit(p.y / f.height()) : 0.5};
}

void KWBlurViewController::didTapImageView(GestureRecognizer& tap) {
  if (tap.state() != State::Ended) return;
  transformation_->setPoint(picturePoint(tap));
  showHighQualityPreview();
}

void KWBlurViewController::didPanImageView(GestureRecognizer& pan) {
  // These returns come before the hooks and the final render, so a drag ignored here neither moves
  // the area nor draws anything.
  if (pan.numberOfTouches() > 1 || pinchGesture_->state() == State::Changed) return;
  for (const auto& touch : pan.touches())
    for (const auto& pinched : pinchTouches_)
      if (pinched.lock() == touch) return;
  const Point p = picturePoint(pan);
  if (pan.state() == State::Began && transformation_->respondsToGestureHooks())
    transformation_->startPanningAt(p);
  if (pan.state() == State::Ended && transformation_->respondsToGestureHooks())
    transformation_->stopPanning();
  // The end position is not stored; the centre stays where the last movement put it, and only the
  // quality of the preview changes.
  if (pan.state() == State::Ended) return showHighQualityPreview();
  transformation_->setPoint(p);
  showPreview();
}

void KWBlurViewController::didPinchImageView(GestureRecognizer& recognizer) {
  // The cast is unchecked, so this handler may be attached only to a pinch recognizer.
  auto& pinch = static_cast<platform::ui::PinchGestureRecognizer&>(recognizer);
  const Point p = picturePoint(pinch);
  const double raw = pinch.scale();
  // A scale of 0.02 becomes 0.1, 25 becomes 10, and NaN becomes the neutral 1.
  const double scale = std::isfinite(raw) ? std::clamp(raw, kMinScale, kMaxScale) : 1.0;
  // Replaces the previous pinch's fingers, whether or not the transformation takes gesture hooks,
  // because the drag handler needs the list in both cases.
  if (pinch.state() == State::Began) pinchTouches_.assign(pinch.touches().begin(), pinch.touches().end());
  if (pinch.state() == State::Began && transformation_->respondsToGestureHooks()) {
    transformation_->startScalingAt(scale);
    transformation_->startPanningAt(p);
  }
  if (pinch.state() == State::Ended && transformation_->respondsToGestureHooks())
    transformation_->stopScaling();
  if (pinch.state() == State::Ended) return showHighQualityPreview();
  // With one finger left, its position and scale are not stored, so the area keeps the values of
  // the last two-finger reading.
  if (pinch.numberOfTouches() == 1) return;
  transformation_->setPoint(p);
  transformation_->setScale(scale);
  showPreview();
}

}  // namespace tolvan
