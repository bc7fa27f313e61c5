/*
 * Runs the rotate screen: button presses change one rotation object in place, and the image view
 * is then asked for a fresh preview built from it. The object is fetched from the edit manager at
 * construction, while the views are made when the screen loads, so the show methods need a loaded
 * view. Nothing is committed here; that waits for OK.
 */
#include "frameworks/imageeditor/ViewControllers/ZIERotateViewController.h"
#include "platform/foundation/WeakSelf.h"

namespace tolvan {

ZIERotateViewController::ZIERotateViewController(
    std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer)
    : ZIETransformationViewControllerBase(std::move(configuration), std::move(editManager),
                                          std::move(imageRenderer)) {
  // The parameter of the same name hides the accessor and has already been moved from, so this->
  // is needed to reach the manager the base stored.
  transformation_ = this->editManager()->getOrCreate<ZIERotateTransformation>();
}

void ZIERotateViewController::viewDidLoad() {
  ZIETransformationViewControllerBase::viewDidLoad();
  setupSubviews();
  // A configuration without a name for the tool gives an empty title, and without a configuration
  // no title is set.
  if (configuration()) setTitle(configuration()->nameForTransformation(transformation_.get()).value_or(""));
}

// Frames come from the root view's size at load time. The controls report back to this object
// through its delegate interfaces.
void ZIERotateViewController::setupSubviews() {
  auto self = platform::sharedSelf(this);
  imageView_ = ZIEImageView::make(rectForImageView(), imageRenderer());
  imageView_->setDelegate(std::static_pointer_cast<ZIEImageViewDelegate>(self));
  view()->addSubview(imageView_);
  rotateButtonsBar_ = ZIERotateButtonsBar::make(rectForFilterBar());
  rotateButtonsBar_->setDelegate(std::static_pointer_cast<ZIERotateButtonsBarDelegate>(self));
  view()->addSubview(rotateButtonsBar_);
  okCancelBar_ = ZIEOkCancelBar::make(rectForToolbar());
  okCancelBar_->setDelegate(std::static_pointer_cast<ZIEOkCancelBarDelegate>(self));
  view()->addSubview(okCancelBar_);
}

void ZIERotateViewController::viewWillAppear(bool animated) {
  ZIETransformationViewControllerBase::viewWillAppear(animated);
  showLastImage();
}

void ZIERotateViewController::showLastImage() {
  // A renderer that has drawn nothing yet has no formula, and the image view is then left as it
  // is.
  if (auto last = imageRenderer()->lastRenderFormula()) imageView_->renderAndShowImageSync(last);
}

void ZIERotateViewController::showPreview() {
  imageView_->renderAndShowImageAsync(
      editManager()->highQualityPreviewImageWithTransformation(transformation_));
}

void ZIERotateViewController::showImageWithoutTransformation() {
  // The exclusion goes by class, not by this object, so the picture is requested without any
  // rotation of this kind.
  imageView_->renderAndShowImageAsync(
      editManager()->imageWithAllTransformationsExcept(ZIERotateTransformation::classObject()));
}

void ZIERotateViewController::rotateButtonsBarDidPressRotateCW(ZIERotateButtonsBar&) {
  transformation_->rotateClockwise90Degrees();
  showPreview();
}

void ZIERotateViewController::rotateButtonsBarDidPressRotateCCW(ZIERotateButtonsBar&) {
  transformation_->rotateCounterClockwise90Degrees();
  showPreview();
}

void ZIERotateViewController::rotateButtonsBarDidPressFlipVertical(ZIERotateButtonsBar&) {
  transformation_->flipVertical();
  showPreview();
}

void ZIERotateViewController::rotateButtonsBarDidPressFlipHorizontal(ZIERotateButtonsBar&) {
  transformation_->flipHorizontal();
  showPreview();
}

}  // namespace tolvan
