/*
 * Runs the main editing screen: it builds the views, keeps them in step with the edit manager and
 * opens the tool screens. Edits go into the edit manager, which returns render formulas; the image
 * view or the renderer turns these into pictures. After undo, redo or a return to the screen,
 * syncStateWithEditManager brings picture, filter strip and buttons up to date together. Tool
 * screens receive the same edit manager and renderer, so their commits are found there on return.
 * The views are created in viewDidLoad, and the methods that touch them must not run earlier.
 */
#include "frameworks/imageeditor/ViewControllers/ZIEImageEditorViewController.h"

#include <algorithm>

#include "frameworks/imageeditor/Transformation/ZIECropTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "frameworks/imageeditor/ViewControllers/ZIEBlurViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIEBrightnessViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIEContrastViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIECropViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIERotateViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIESaturationViewController.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

namespace tolvan {

using platform::ui::Rect;

ZIEImageEditorViewController::ZIEImageEditorViewController(std::shared_ptr<const platform::ui::Image> image)
    : editManager_(std::make_shared<ZIEEditManager>(std::move(image))),
      imageRenderer_(std::make_shared<ZIEImageRenderer>()) {}

std::shared_ptr<platform::ui::Image> ZIEImageEditorViewController::imageForUIColor(
    const platform::ui::Color& color, platform::ui::Size size) {
  return platform::ui::Image::solid(color, size, 1.0);
}

// The title, toolbar, filter strip and next button read the configuration during this call, so it
// must be set before the view loads. One set later reaches only the tool screens opened after it.
void ZIEImageEditorViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  initUI();
  setupNavigationControllerLooks();
  setTitle(configuration_ ? configuration_->title() : "");
  view()->setBackgroundColor(ZIEColorWithHexCode(0x000000));
}

void ZIEImageEditorViewController::initUI() {
  // This controller plays four roles for its controls, so the shared pointer to itself is cast to
  // the interface each setter expects.
  auto self = platform::sharedSelf(this);
  imageView_ = ZIEImageView::make(Rect{}, imageRenderer_);
  imageView_->setDelegate(std::static_pointer_cast<ZIEImageViewDelegate>(self));
  view()->addSubview(imageView_);
  toolbar_ = ZIEToolbar::make(Rect{}, configuration_);
  toolbar_->setDelegate(std::static_pointer_cast<ZIEToolbarDelegate>(self));
  view()->addSubview(toolbar_);
  filterBar_ = ZIEFilterBar::make(Rect{}, configuration_);
  filterBar_->setPreviewImageRenderer(std::static_pointer_cast<ZIEPreviewImageRenderer>(self));
  filterBar_->setDelegate(std::static_pointer_cast<ZIEFilterBarDelegate>(self));
  view()->addSubview(filterBar_);
}

// Either image name may be null. The normal image's name doubles as the accessibility identifier,
// so renaming an image changes the identifier too; the next button passes null and gets neither.
std::shared_ptr<platform::ui::Button> ZIEImageEditorViewController::navButton(
    const char* image, const char* disabledImage, void (ZIEImageEditorViewController::*action)()) {
  auto button = platform::ui::Button::make();
  if (image) {
    button->setImage(ZIEGetImage(image));
    button->setAccessibilityIdentifier(image);
  }
  if (disabledImage) button->setImage(ZIEGetImage(disabledImage), platform::ui::ControlStateDisabled);
  auto self = platform::sharedSelf(this);
  std::weak_ptr<ZIEImageEditorViewController> weak = self;
  // The controller owns the button and the button keeps this handler, so a strong capture would
  // form a cycle and neither would be freed. A press after the controller is gone does nothing.
  button->addTarget(self, platform::ui::ControlEventTouchUpInside, [weak, action](platform::ui::Control&) {
    if (auto s = weak.lock()) ((*s).*action)();
  });
  return button;
}

void ZIEImageEditorViewController::setupNavigationControllerLooks() {
  fakeNavigationBar_ = std::make_shared<platform::ui::View>();
  backButton_ = navButton("ic_arrow_back", nullptr, &ZIEImageEditorViewController::didPressBackButton);
  nextButton_ = navButton(nullptr, nullptr, &ZIEImageEditorViewController::didPressNextButton);
  nextButton_->setTitle(configuration_ ? configuration_->nextButton() : "");
  nextButton_->setTitleColor(ZIEColorWithHexCode(0xFF5722));
  fakeNavigationBar_->addSubview(backButton_);
  fakeNavigationBar_->addSubview(nextButton_);
  undoButton_ = navButton("ic_filter_back", "ic_filter_back_disable",
                          &ZIEImageEditorViewController::didPressUndoButton);
  redoButton_ = navButton("ic_filter_next", "ic_filter_next_disable",
                          &ZIEImageEditorViewController::didPressRedoButton);
  fakeNavigationBar_->addSubview(redoButton_);
  fakeNavigationBar_->addSubview(undoButton_);
  view()->addSubview(fakeNavigationBar_);
}

// Frames are computed here because the views are created with empty ones and the sizes depend on
// the current view frame.
void ZIEImageEditorViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  configureLayout();
}

void ZIEImageEditorViewController::configureLayout() {
  const double W = view()->frame().width(), H = view()->frame().height();
  // A practically limitless size makes each button report its natural size instead of one squeezed
  // to fit.
  const platform::ui::Size unbounded{1e12, 1e12};
  const auto back = backButton_->sizeThatFits(unbounded), save = nextButton_->sizeThatFits(unbounded);
  const auto undo = undoButton_->sizeThatFits(unbounded), redo = redoButton_->sizeThatFits(unbounded);
  // The extra 24 widens the touch area beyond the button's content.
  const double B = back.width + 24, S = save.width + 24;
  // Undo and redo share what back and save leave; never a negative width.
  const double U = std::max(0.0, (W - B - S) / 2);
  fakeNavigationBar_->setFrame(Rect{0, 8, W, 44});
  backButton_->setFrame(Rect{0, 0, B, back.height});
  nextButton_->setFrame(Rect{W - S, 0, S, save.height});
  // Undo ends and redo begins at the middle of the bar. With W 320 and B and S both 48, U is 112:
  // undo spans 48 to 160 and redo 160 to 272.
  undoButton_->setFrame(Rect{W / 2 - U, 0, U, undo.height});
  redoButton_->setFrame(Rect{W / 2, 0, U, redo.height});
  // The bands stack from the bottom: with H 568 the tool row starts at 520, the filter strip at
  // 440, and the picture fills 44 to 440. On a very low view the picture's height stops at zero.
  imageView_->setFrame(Rect{0, 44, W, std::max(0.0, H - 48 - 80 - 44)});
  filterBar_->setFrame(Rect{0, H - 48 - 80, W, 80});
  toolbar_->setFrame(Rect{0, H - 48, W, 48});
}

void ZIEImageEditorViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  auto* nav = navigationController();
  // Must be read before the bar is hidden below, otherwise viewWillDisappear would restore the
  // hidden state instead of the host's own. Without a navigation controller it is false.
  shouldHideNavBar_ = nav && nav->isNavigationBarHidden();
  // Draws the renderer's last formula at once, so that a picture is visible while the asynchronous
  // render of the committed state, started by the sync below, is still under way.
  if (auto last = imageRenderer_->lastRenderFormula()) imageView_->renderAndShowImageSync(last);
  if (nav) nav->setNavigationBarHidden(true, false);
  syncStateWithEditManager();
}

void ZIEImageEditorViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(shouldHideNavBar_, false);
}

// Needed whenever the edit state may have changed outside the filter strip. The enabled filter is
// set before the reload so that the strip is rebuilt with the right one marked.
void ZIEImageEditorViewController::syncStateWithEditManager() {
  showCommittedImage();
  filterBar_->setEnabledFilter(editManager_->committedTransformationWithType(ZIETransformationTypeFilter));
  filterBar_->reloadData();
  refreshUndoRedoButtons();
}

void ZIEImageEditorViewController::showCommittedImage() {
  imageView_->renderAndShowImageAsync(editManager_->committedImage());
}

// Keeps crop, rotation and normalization, so the picture holds its shape and position while the
// colour adjustments, blur and filter drop out for comparison.
void ZIEImageEditorViewController::showOriginalImage() {
  imageView_->renderAndShowImageAsync(editManager_->imageWithTransformationClasses(
      {ZIECropTransformation::classObject(), ZIERotateTransformation::classObject(),
       ZIENormalizeTransformation::classObject()}));
}

// The buttons don't watch the edit manager; each path that commits, undoes or redoes has to end up
// here.
void ZIEImageEditorViewController::refreshUndoRedoButtons() {
  undoButton_->setEnabled(editManager_->canUndo());
  redoButton_->setEnabled(editManager_->canRedo());
}

std::shared_ptr<platform::ui::Image> ZIEImageEditorViewController::thumbnailPreviewImageForTransformation(
    const ZIETransformationPtr& t) {
  // The edit manager only describes the thumbnail; the shared renderer draws it before this
  // returns.
  return imageRenderer_->renderedImage(editManager_->thumbnailPreviewImageWithTransformation(t));
}

// The choice came from the strip itself, so its enabled filter and data are left alone and only
// the picture and buttons are refreshed.
void ZIEImageEditorViewController::filterBarDidSelectFilter(ZIEFilterBar&,
                                                            const ZIETransformationPtr& filter) {
  editManager_->commitTransformation(filter);
  showCommittedImage();
  refreshUndoRedoButtons();
}

// No completion handler is passed: what a tool commits is picked up by viewWillAppear, not
// reported back here.
void ZIEImageEditorViewController::present(const std::shared_ptr<platform::ui::ViewController>& screen) {
  screen->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FullScreen);
  presentViewController(screen, false);
}

void ZIEImageEditorViewController::showRotateOptions() {
  present(std::make_shared<ZIERotateViewController>(configuration_, editManager_, imageRenderer_));
}

void ZIEImageEditorViewController::showCropOptions() {
  present(std::make_shared<ZIECropViewController>(configuration_, editManager_, imageRenderer_));
}

void ZIEImageEditorViewController::showBlurOptions() {
  present(std::make_shared<ZIEBlurViewController>(configuration_, editManager_, imageRenderer_));
}

void ZIEImageEditorViewController::showBrightnessOptions() {
  present(std::make_shared<ZIEBrightnessViewController>(configuration_, editManager_, imageRenderer_));
}

void ZIEImageEditorViewController::showContrastOptions() {
  present(std::make_shared<ZIEContrastViewController>(configuration_, editManager_, imageRenderer_));
}

void ZIEImageEditorViewController::showSaturationOptions() {
  present(std::make_shared<ZIESaturationViewController>(configuration_, editManager_, imageRenderer_));
}

void ZIEImageEditorViewController::didPressBackButton() {
  if (auto d = delegate_.lock()) d->imageEditorViewControllerDidCancelEditing(*this);
}

// Save draws the resultant image synchronously, not the formula shown on screen. The delegate is
// locked after that and held until the callback returns; if it is gone, the drawn picture is
// dropped.
void ZIEImageEditorViewController::didPressNextButton() {
  platform::Error error;
  auto image = imageRenderer_->renderedImage(editManager_->resultantImage(), &error);
  auto d = delegate_.lock();
  if (!d) return;
  // A picture that cannot be drawn is a failure the host must hear of, not
  // a finished edit without a picture.
  if (image) {
    d->imageEditorViewControllerDidFinishEditingWithImage(*this, std::move(image));
  } else {
    d->imageEditorViewControllerDidFailEditingWithError(*this, error);
  }
}

void ZIEImageEditorViewController::didPressUndoButton() {
  // The method is public and can be called without the button, so the disabled state alone doesn't
  // guard it.
  if (!editManager_->canUndo()) return;
  editManager_->undo();
  syncStateWithEditManager();
}

void ZIEImageEditorViewController::didPressRedoButton() {
  if (!editManager_->canRedo()) return;
  editManager_->redo();
  syncStateWithEditManager();
}

}  // namespace tolvan
