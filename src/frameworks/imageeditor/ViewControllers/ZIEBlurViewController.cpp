/*
 * Lets the user place and size the blur by touch and shows the result. The gesture handlers turn a
 * touch into a point between 0 and 1 in each direction, store it in the transformation and have
 * the edit manager supply a new render: a preview while the gesture runs, a high-quality one when
 * it ends. The transformation comes from the edit manager, so entering the screen again can
 * continue with an existing blur.
 */
#include "frameworks/imageeditor/ViewControllers/ZIEBlurViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace tolvan {

using platform::ui::GestureRecognizer;
using platform::ui::Point;
using State = platform::ui::GestureRecognizer::State;

namespace {
double unit(double v) {
  // std::clamp would pass NaN through, so non-finite values are caught first and become the
  // middle.
  return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.5;
}
}  // namespace

ZIEBlurViewController::ZIEBlurViewController(
    std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer)
    : ZIETransformationViewControllerBase(std::move(configuration), std::move(editManager),
                                          std::move(imageRenderer)) {
  // The parameter of the same name hides the accessor and has already been moved from, so this->
  // is needed.
  transformation_ = this->editManager()->getOrCreate<ZIEBlurTransformation>();
}

void ZIEBlurViewController::viewDidLoad() {
  ZIETransformationViewControllerBase::viewDidLoad();
  // The subviews come first because setupGestures attaches its recognizers to imageView_.
  setupSubviews();
  setupGestures();
  if (configuration()) setTitle(configuration()->nameForTransformation(transformation_.get()).value_or(""));
}

void ZIEBlurViewController::setupSubviews() {
  imageView_ = ZIEImageView::make(rectForImageView(), imageRenderer());
  view()->addSubview(imageView_);
  okCancelBar_ = ZIEOkCancelBar::make(rectForToolbar());
  okCancelBar_->setDelegate(platform::sharedSelf(this));
  view()->addSubview(okCancelBar_);
}

void ZIEBlurViewController::setupGestures() {
  auto self = platform::sharedSelf(this);
  auto delegate = std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(self);
  panGesture_ = std::make_shared<platform::ui::PanGestureRecognizer>();
  panGesture_->addTarget<ZIEBlurViewController>(
      self, [](ZIEBlurViewController& s, GestureRecognizer& g) { s.didPanImageView(g); });
  pinchGesture_ = std::make_shared<platform::ui::PinchGestureRecognizer>();
  pinchGesture_->addTarget<ZIEBlurViewController>(
      self, [](ZIEBlurViewController& s, GestureRecognizer& g) { s.didPinchImageView(g); });
  tapGesture_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapGesture_->addTarget<ZIEBlurViewController>(
      self, [](ZIEBlurViewController& s, GestureRecognizer& g) { s.didTapImageView(g); });
  for (const std::shared_ptr<GestureRecognizer>& g :
       {std::static_pointer_cast<GestureRecognizer>(panGesture_),
        std::static_pointer_cast<GestureRecognizer>(pinchGesture_),
        std::static_pointer_cast<GestureRecognizer>(tapGesture_)}) {
    g->setDelegate(delegate);
    imageView_->addGestureRecognizer(g);
  }
}

void ZIEBlurViewController::viewWillAppear(bool animated) {
  ZIETransformationViewControllerBase::viewWillAppear(animated);
  // Drawn synchronously so that the last render is already there when the screen appears;
  // viewDidAppear then replaces it with the high-quality one.
  showLastImage();
}

void ZIEBlurViewController::viewDidAppear(bool animated) {
  ZIETransformationViewControllerBase::viewDidAppear(animated);
  showHighQualityPreview();
}

void ZIEBlurViewController::showLastImage() {
  // With no earlier render nothing is drawn here, and the first picture comes from viewDidAppear.
  if (auto last = imageRenderer()->lastRenderFormula()) imageView_->renderAndShowImageSync(last);
}

void ZIEBlurViewController::showHighQualityPreview() {
  imageView_->renderAndShowImageAsync(
      editManager()->highQualityPreviewImageWithTransformation(transformation_));
}

void ZIEBlurViewController::showPreview() {
  imageView_->renderAndShowImageAsync(editManager()->previewImageWithTransformation(transformation_));
}

// Touches outside the view (a drag that leaves it) or a view of no size are
// clamped to the picture's edges or its middle rather than stored as they are.
Point ZIEBlurViewController::picturePoint(const GestureRecognizer& recognizer) const {
  const Point p = recognizer.locationInView(imageView_.get());
  const auto f = imageView_->frame();
  // Dividing by the view's size makes the point independent of it: in a 300 × 400 view a touch at
  // (150, 100) gives (0.5, 0.25), and a drag to x = −20 gives 0.
  return Point{f.width() > 0 ? unit(p.x / f.width()) : 0.5, f.height() > 0 ? unit(p.y / f.height()) : 0.5};
}

void ZIEBlurViewController::didTapImageView(GestureRecognizer& tap) {
  if (tap.state() != State::Ended) return;
  transformation_->setPoint(picturePoint(tap));
  showHighQualityPreview();
}

void ZIEBlurViewController::didPanImageView(GestureRecognizer& pan) {
  const Point p = picturePoint(pan);
  // Pan and pinch write the same point. While two fingers are down or the pinch is changing, the
  // pinch handler owns it, and a pan writing as well would make the blur jump between two
  // positions.
  if (pan.numberOfTouches() >= 2 || pinchGesture_->state() == State::Changed) return;
  if (pan.state() == State::Began && transformation_->respondsToGestureHooks())
    transformation_->startPanningAt(p);
  if (pan.state() == State::Ended && transformation_->respondsToGestureHooks())
    transformation_->stopPanning();
  // Ended stores no point: the last one set during the drag stays and is rendered in high quality.
  if (pan.state() != State::Ended) {
    transformation_->setPoint(p);
    showPreview();
  } else {
    showHighQualityPreview();
  }
}

void ZIEBlurViewController::didPinchImageView(GestureRecognizer& recognizer) {
  // The cast holds because setupGestures attaches this handler to pinchGesture_ alone.
  auto& pinch = static_cast<platform::ui::PinchGestureRecognizer&>(recognizer);
  const Point p = picturePoint(pinch);
  double scale = pinch.scale();
  // Non-finite scales are replaced before they can reach the transformation, as clamp would not
  // stop a NaN.
  scale = std::isfinite(scale) ? std::clamp(scale, kMinScale, kMaxScale) : 1.0;
  // A pinch moves the point as well as the scale, so both start hooks run, and they do so before
  // the setters below store the new values.
  if (pinch.state() == State::Began && transformation_->respondsToGestureHooks()) {
    transformation_->startScalingAt(scale);
    transformation_->startPanningAt(p);
  }
  if (pinch.state() == State::Ended && transformation_->respondsToGestureHooks())
    transformation_->stopScaling();
  if (pinch.state() != State::Ended) {
    // With one finger left, the position would follow that finger alone. Returning keeps the point
    // and scale of the last two-finger event.
    if (pinch.numberOfTouches() == 1) return;
    transformation_->setPoint(p);
    transformation_->setScale(scale);
    showPreview();
  } else {
    // Nothing is stored at the end, so this renders the last point and scale set while pinching.
    showHighQualityPreview();
  }
}

}  // namespace tolvan
