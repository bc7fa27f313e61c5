/*
 * Runs the main editing screen around one edit manager, which holds the truth about the picture;
 * the views only mirror it. Undo, redo, a chosen filter and each appearance lead to the same two
 * refreshes: draw the committed picture, then update the undo and redo buttons. Tool screens get
 * the same manager, so their commits show up here through that path. Leaving is up to the
 * delegate, which is told about a save or a cancel.
 */
#include "media/editor/KWImageEditorViewController.h"

#include <algorithm>

#include "frameworks/imageeditor/Transformation/ZIEBlurTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIECropTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "media/editor/KWBlurViewController.h"
#include "media/editor/KWCropViewController.h"
#include "media/editor/KWImageEditorConfiguration.h"
#include "media/editor/KWImageEditorScalarTransformViewController.h"
#include "media/editor/KWImageEditorToolBarElement.h"
#include "media/editor/KWRotateViewController.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using platform::ui::Rect;

// The picture goes straight into the manager and no copy is kept here, so later drawing has to ask
// the manager.
KWImageEditorViewController::KWImageEditorViewController(std::shared_ptr<const platform::ui::Image> image)
    : imageRenderer_(std::make_shared<ZIEImageRenderer>()),
      editManager_(std::make_shared<ZIEEditManager>(std::move(image))),
      configuration_(std::make_shared<KWImageEditorConfiguration>()) {}

KWImageEditorViewController::~KWImageEditorViewController() = default;

// Can be called before loading; setUpNavBar then adds the bar that already exists.
const std::shared_ptr<KWThemedNavigationBar>& KWImageEditorViewController::navBar() {
  if (!navBar_) navBar_ = KWThemedNavigationBar::create();
  return navBar_;
}

// The order matters: setUpImage adds its views to the content view that setUpNavBar creates, and
// theming needs both to be done.
void KWImageEditorViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setUpNavBar();
  setUpImage();
  configureTheme();
}

void KWImageEditorViewController::setUpNavBar() {
  view()->addSubview(navBar());
  // Held weakly by each action below, because the bar and its buttons are owned by this screen and
  // a strong reference would form a cycle.
  auto weak = platform::weakSelf(this);
  navBar_->addRightBarTitle(kwPhraseOf(this, "ky_label_save"), [weak] {
    if (auto self = weak.lock()) self->didTapSave();
  });
  // This blue is fixed; configureTheme does not change it when the theme switches.
  navBar_->rightBtn()->setTitleColor(platform::ui::Color::fromRGBHex(0x0D8EFF),
                                     platform::ui::ControlStateNormal);
  navBar_->addBackButton([weak] {
    if (auto self = weak.lock()) self->didTapCancel();
  });
  // Undo and redo share a container so that layout can centre them as a pair.
  undoRedoContainer_ = std::make_shared<platform::ui::View>();
  navBar_->contentView()->addSubview(undoRedoContainer_);
  auto button = [&](const char* image, const char* id, void (KWImageEditorViewController::*action)()) {
    auto b = platform::ui::Button::make();
    auto icon = platform::ui::ImageAssets::shared().named(image);
    // Rendered as templates so that the tint alone can show whether a button is enabled.
    if (icon) b->setImage(icon->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate));
    b->setAccessibilityIdentifier(id);
    b->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, action](platform::ui::Control&) {
      if (auto self = weak.lock()) ((*self).*action)();
    });
    undoRedoContainer_->addSubview(b);
    return b;
  };
  undoButton_ =
      button("editimage_nav_ic_back_light", kUndoButtonID, &KWImageEditorViewController::didTapUndo);
  redoButton_ =
      button("editimage_nav_ic_forward_light", kRedoButtonID, &KWImageEditorViewController::didTapRedo);
  contentView_ = std::make_shared<platform::ui::View>();
  view()->addSubview(contentView_);
}

void KWImageEditorViewController::setUpImage() {
  imageView_ = ZIEImageView::make(Rect{}, imageRenderer_);
  // Handing out a shared self requires the screen to be owned by a shared pointer already, so this
  // belongs in loading and not in the constructor.
  imageView_->setDelegate(platform::sharedSelf(this));
  imageView_->setAccessibilityIdentifier(kImageViewID);
  contentView_->addSubview(imageView_);
  toolBarDivider_ = std::make_shared<platform::ui::View>();
  contentView_->addSubview(toolBarDivider_);
  toolbar_ = KWImageEditorToolBar::create();
  toolbar_->setDelegate(platform::sharedSelf(this));
  contentView_->addSubview(toolbar_);
}

// The bar on top; the picture takes what the bar and the tool bar (48, on
// the bottom edge, under a hairline) leave.
void KWImageEditorViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const auto b = view()->bounds();
  const double W = b.width();
  const double top = KWThemedNavigationBar::requiredHeight();
  navBar_->setFrame(Rect{0, 0, W, top});
  // The bar has to settle first: the centring below reads the bounds of its content view, which
  // would otherwise still be those of the previous size.
  navBar_->layoutIfNeeded();
  // A practically unlimited size makes each button report its natural size.
  const auto undo = undoButton_->sizeThatFits({1e6, 1e6});
  const auto redo = redoButton_->sizeThatFits({1e6, 1e6});
  // Two 24-point icons with the gap of 100 make 148, so in a bar 375 wide the pair starts at
  // 113.5. The taller button sets the height of both.
  const double cw = undo.width + kUndoRedoGap + redo.width, ch = std::max(undo.height, redo.height);
  const auto bar = navBar_->contentView()->bounds();
  undoRedoContainer_->setFrame(Rect{(bar.width() - cw) / 2, (bar.height() - ch) / 2, cw, ch});
  undoButton_->setFrame(Rect{0, 0, undo.width, ch});
  redoButton_->setFrame(Rect{undo.width + kUndoRedoGap, 0, redo.width, ch});
  // From here on, frames are relative to the content view, which starts under the bar.
  contentView_->setFrame(Rect{0, top, W, std::max(0.0, b.height() - top)});
  const double H = contentView_->bounds().height();
  const double pixel = KWTheme::pixel();
  // With 603 points of content the tool bar starts at 555. A half-point hairline then sits at
  // 554.5, where the picture ends. The clamps keep a very short view from producing negative
  // values.
  const double toolTop = std::max(0.0, H - kToolBarHeight);
  toolbar_->setFrame(Rect{0, toolTop, W, kToolBarHeight});
  toolBarDivider_->setFrame(Rect{0, toolTop - pixel, W, pixel});
  imageView_->setFrame(Rect{0, 0, W, std::max(0.0, toolTop - pixel)});
}

void KWImageEditorViewController::configureTheme() {
  KWViewController::configureTheme();
  // Theming can arrive before the views exist. The divider is made together with the picture view,
  // so this one check covers both.
  if (!imageView_) return;
  const auto& theme = kwAppThemeOf(this);
  view()->setBackgroundColor(theme->assetEdit()->colorImageBG());
  imageView_->setBackgroundColor(theme->assetEdit()->colorImageBG());
  toolBarDivider_->setBackgroundColor(theme->common()->separatorColor());
  // The button tints depend on the theme as well as on the undo state, so they are worked out
  // again here.
  refreshUndoRedoButtons();
}

// Reads the manager again on every appearance, so an edit committed by a tool screen is shown when
// this screen comes back.
void KWImageEditorViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  syncStateWithEditManager();
}

void KWImageEditorViewController::syncStateWithEditManager() {
  showCommittedImage();
  refreshUndoRedoButtons();
}

void KWImageEditorViewController::showCommittedImage() {
  imageView_->renderAndShowImageAsync(editManager_->committedImage());
}

// Crop, rotation and normalising stay applied, so the picture keeps its shape and position while
// the other edits drop out. The manager's stack is not changed, and showCommittedImage brings
// everything back.
void KWImageEditorViewController::showOriginalImage() {
  imageView_->renderAndShowImageAsync(editManager_->imageWithTransformationClasses(
      {ZIECropTransformation::classObject(), ZIERotateTransformation::classObject(),
       ZIENormalizeTransformation::classObject()}));
}

// Enabled state and tint are set together from the same flag, so they cannot disagree.
void KWImageEditorViewController::refreshUndoRedoButtons() {
  if (!undoButton_) return;
  const auto& edit = kwAppThemeOf(this)->assetEdit();
  const bool undo = editManager_->canUndo(), redo = editManager_->canRedo();
  undoButton_->setEnabled(undo);
  undoButton_->setTintColor(undo ? edit->colorIconTint() : edit->colorIconDisabledTint());
  redoButton_->setEnabled(redo);
  redoButton_->setTintColor(redo ? edit->colorIconTint() : edit->colorIconDisabledTint());
}

void KWImageEditorViewController::didTapUndo() {
  // The method is public and can be called without the button, so the disabled state alone is not
  // enough of a guard.
  if (!editManager_->canUndo()) return;
  editManager_->undo();
  // Undoing also makes redo possible, so both buttons are refreshed along with the picture.
  syncStateWithEditManager();
}

void KWImageEditorViewController::didTapRedo() {
  if (!editManager_->canRedo()) return;
  editManager_->redo();
  syncStateWithEditManager();
}

// Draws the result at once and waits for it, unlike the picture on screen, which is rendered
// asynchronously.
void KWImageEditorViewController::didTapSave() {
  platform::Error error;
  auto image = imageRenderer_->renderedImage(editManager_->resultantImage(), &error);
  // A picture that cannot be drawn is no finished edit: the user is told and
  // the delegate hears nothing.
  if (!image) return hudShowErrorInView(*view(), kwPhraseOf(this, "hud_action_failed"));
  // The delegate is held weakly; if it is gone, the drawn picture is dropped and nothing else
  // happens.
  if (auto d = delegate_.lock())
    d->imageEditorViewControllerDidFinishEditingWithImage(*this, std::move(image));
}

// Uncommitted work is not a concern here, since tools keep theirs to themselves. The screen stays
// up until the delegate closes it.
void KWImageEditorViewController::didTapCancel() {
  if (auto d = delegate_.lock()) d->imageEditorViewControllerDidCancelEditing(*this);
}

void KWImageEditorViewController::present(const std::shared_ptr<platform::ui::ViewController>& tool) {
  presentViewController(tool, false);
}

// Each tool screen is built anew per selection, so it starts from what the manager holds now and
// not from an earlier visit. An unknown type is ignored.
void KWImageEditorViewController::toolBarDidSelectEditType(KWImageEditorToolBar&, uint32_t type) {
  // Brightness, saturation and contrast share one screen and differ only in the class passed here.
  // The cast would give null for a class that is not scalar, so new cases must pass a scalar one.
  auto scalar = [this](ZIEClass cls) {
    auto copy = std::dynamic_pointer_cast<ZIEScalarTransformation>(
        editManager_->getOrCreateTransformationWithClass(cls));
    return KWViewController::make<KWImageEditorScalarTransformViewController>(configuration_, editManager_,
                                                                              imageRenderer_, copy);
  };
  switch (type) {
    case KWImageEditorEditTypeRotate:
      return present(
          KWViewController::make<KWRotateViewController>(configuration_, editManager_, imageRenderer_));
    case KWImageEditorEditTypeCrop:
      return present(
          KWViewController::make<KWCropViewController>(configuration_, editManager_, imageRenderer_, 0.0));
    case KWImageEditorEditTypeBrightness:
      return present(scalar(ZIEBrightnessTransformation::classObject()));
    case KWImageEditorEditTypeSaturation:
      return present(scalar(ZIESaturationTransformation::classObject()));
    case KWImageEditorEditTypeContrast:
      return present(scalar(ZIEContrastTransformation::classObject()));
    case KWImageEditorEditTypeBlur:
      return present(
          KWViewController::make<KWBlurViewController>(configuration_, editManager_, imageRenderer_));
    default:
      return;
  }
}

// A filter has no OK step: choosing one commits it at once, and undo is the way back. Null is
// ignored and leaves the stack alone.
void KWImageEditorViewController::filterBarDidSelectFiler(KWImageEditorFilterBar&,
                                                          const ZIETransformationPtr& filter) {
  if (!filter) return;
  editManager_->commitTransformation(filter);
  showCommittedImage();
  refreshUndoRedoButtons();
}

// Only previews the given transformation: it is drawn into a thumbnail and not committed. The
// result can be null when drawing fails, as in didTapSave, so callers have to check it.
std::shared_ptr<platform::ui::Image> KWImageEditorViewController::thumbnailPreviewImageForTransformation(
    const ZIETransformationPtr& transformation) {
  return imageRenderer_->renderedImage(editManager_->thumbnailPreviewImageWithTransformation(transformation));
}

}  // namespace tolvan
