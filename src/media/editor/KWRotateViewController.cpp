/*
 * Runs the rotate tool on top of the shared transform screen. A tap on the rotate bar arrives as a
 * number, changes the one transformation held here and starts a new preview; nothing reaches the
 * edit manager's history until OK. Touches on the picture come in through the image view's
 * delegate and switch between the picture without rotation and the preview.
 */
#include "media/editor/KWRotateViewController.h"

#include <algorithm>

#include "media/editor/KWRotateBar.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

KWRotateViewController::KWRotateViewController(
    std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer)
    : KWImageEditorTransformViewController(std::move(configuration), std::move(editManager),
                                           std::move(imageRenderer)) {
  // Needs `this->`: the plain name is the constructor's parameter, which has already been moved
  // from and is null by now.
  transformation_ = this->editManager()->getOrCreate<ZIERotateTransformation>();
  setShowSlider(false);
}

void KWRotateViewController::viewDidLoad() {
  KWImageEditorTransformViewController::viewDidLoad();
  rotateBar_ = KWRotateBar::create();
  view()->addSubview(rotateBar_);
  rotateBarDivider_ = std::make_shared<platform::ui::View>();
  view()->addSubview(rotateBarDivider_);
  toolbarDivider_ = std::make_shared<platform::ui::View>();
  view()->addSubview(toolbarDivider_);
  if (configuration())
    navBar()->setTitle(configuration()->nameForTransformation(transformation_.get()).value_or(""));
  imageView()->setDelegate(platform::sharedSelf(this));
  auto weak = platform::weakSelf(this);
  // The controller holds the bar and the subscription's lifetime, so the callback keeps only a
  // weak reference; a strong one would form a cycle.
  rotateBar_->didSelectRotation().subscribe(lifetime_, [weak](int32_t value) {
    if (auto self = weak.lock()) self->applyRotation(value);
  });
  configureTheme();
}

// Top to bottom: bar, picture, divider, rotate bar, divider, tool bar.
void KWRotateViewController::viewDidLayoutSubviews() {
  KWImageEditorTransformViewController::viewDidLayoutSubviews();
  const double W = view()->bounds().width();
  const double pixel = KWTheme::pixel();
  // Worked out from the tool bar upwards, the picture taking what is left. With a tool bar top of
  // 600 and a pixel of 0.5, the lower divider is at 599.5, the rotate bar at 499.5 and the upper
  // divider at 499.
  const double toolbarDividerTop = toolBarTop() - pixel;
  const double barTop = toolbarDividerTop - kRotateBarHeight;
  const double barDividerTop = barTop - pixel;
  const double top = KWThemedNavigationBar::requiredHeight();
  toolbarDivider_->setFrame(Rect{0, toolbarDividerTop, W, pixel});
  rotateBar_->setFrame(Rect{0, barTop, W, kRotateBarHeight});
  rotateBarDivider_->setFrame(Rect{0, barDividerTop, W, pixel});
  // On a view too short for all the bands the height would go negative, so it stops at zero.
  imageView()->setFrame(Rect{0, top, W, std::max(0.0, barDividerTop - top)});
}

void KWRotateViewController::configureTheme() {
  KWImageEditorTransformViewController::configureTheme();
  // The theme may be applied before viewDidLoad has made these views; viewDidLoad calls this again
  // once they exist.
  if (!rotateBar_) return;
  const auto& theme = kwAppThemeOf(this);
  view()->setBackgroundColor(theme->assetEdit()->colorImageBG());
  imageView()->setBackgroundColor(theme->assetEdit()->colorImageBG());
  rotateBarDivider_->setBackgroundColor(theme->common()->separatorColor());
  toolbarDivider_->setBackgroundColor(theme->common()->separatorColor());
}

void KWRotateViewController::viewWillAppear(bool animated) {
  KWImageEditorTransformViewController::viewWillAppear(animated);
  view()->setNeedsLayout();
  // Layout is forced now so that the image view has its frame before showLastImage renders into
  // it.
  view()->layoutIfNeeded();
  showLastImage();
}

// Changes add up on the same transformation, so two taps on turn left make a half turn. An unknown
// value returns before the preview and costs no render.
void KWRotateViewController::applyRotation(int32_t value) {
  switch (value) {
    case 0:
      transformation_->rotateCounterClockwise90Degrees();
      break;
    case 1:
      transformation_->rotateClockwise90Degrees();
      break;
    case 2:
      transformation_->flipVertical();
      break;
    case 3:
      transformation_->flipHorizontal();
      break;
    default:
      return;
  }
  showPreview();
}

void KWRotateViewController::showLastImage() {
  // Rendered synchronously, so the picture is there as the tool appears; with no earlier formula
  // the view is left as it is.
  if (auto last = imageRenderer()->lastRenderFormula()) imageView()->renderAndShowImageSync(last);
}

void KWRotateViewController::showPreview() {
  imageView()->renderAndShowImageAsync(
      editManager()->highQualityPreviewImageWithTransformation(transformation_));
}

void KWRotateViewController::showImageWithoutTransformation() {
  // Rotation is left out by class, not by object, so this does not depend on whether
  // transformation_ has been committed.
  imageView()->renderAndShowImageAsync(
      editManager()->imageWithAllTransformationsExcept(ZIERotateTransformation::classObject()));
}

}  // namespace tolvan
