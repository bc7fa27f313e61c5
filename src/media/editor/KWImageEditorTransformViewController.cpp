/*
 * Builds and lays out the frame shared by the tool screens, and leaves the meaning of the slider
 * and of both buttons to subclasses. Loading creates the views, layout stacks them from the bottom
 * edge up, and theming colours them afterwards. The slider flag feeds both the slider's visibility
 * and the picture's height, so it has to change through its setter. A finished edit leaves through
 * one method, which commits and then closes.
 */
#include "media/editor/KWImageEditorTransformViewController.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWSlider.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;

KWImageEditorTransformViewController::KWImageEditorTransformViewController(
    std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer)
    : configuration_(std::move(configuration)),
      editManager_(std::move(editManager)),
      imageRenderer_(std::move(imageRenderer)) {}

KWImageEditorTransformViewController::~KWImageEditorTransformViewController() = default;

// Created on first request, so a title can be set before the view loads; loading then adds this
// same bar.
const std::shared_ptr<KWThemedNavigationBar>& KWImageEditorTransformViewController::navBar() {
  if (!navBar_) navBar_ = KWThemedNavigationBar::create();
  return navBar_;
}

// The slider flag is applied again once the slider exists, and theming comes last because it needs
// the tool bar's views.
void KWImageEditorTransformViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(navBar());
  setUpToolBar();
  setUpSlider();
  setUpImageView();
  setShowSlider(showSlider_);
  configureTheme();
}

void KWImageEditorTransformViewController::setUpToolBar() {
  toolBar_ = std::make_shared<platform::ui::View>();
  view()->addSubview(toolBar_);
  // The buttons belong to this screen's view tree, so a strong capture in their actions would keep
  // the screen alive for good.
  auto weak = platform::weakSelf(this);
  // The actions are pointers to virtual methods, so a tap on a button made here runs the
  // subclass's override.
  auto button = [&](const char* image, const char* id,
                    void (KWImageEditorTransformViewController::*action)()) {
    auto b = platform::ui::Button::make();
    auto icon = platform::ui::ImageAssets::shared().named(image);
    // Template mode lets the tint set in configureTheme colour the icon. Without the asset the
    // button still works, just without a picture.
    if (icon) b->setImage(icon->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate));
    b->setAccessibilityIdentifier(id);
    b->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, action](platform::ui::Control&) {
      if (auto self = weak.lock()) ((*self).*action)();
    });
    toolBar_->addSubview(b);
    return b;
  };
  okButton_ =
      button("brightness_nav_ic_confirm", kOkButtonID, &KWImageEditorTransformViewController::didTapOk);
  cancelButton_ = button("brightness_nav_ic_cancel", kCancelButtonID,
                         &KWImageEditorTransformViewController::didTapCancel);
  divider_ = std::make_shared<platform::ui::View>();
  toolBar_->addSubview(divider_);
}

// Made even for tools that hide it, so layout needs no null check. The range is in slider
// positions, not in units of the edited value.
void KWImageEditorTransformViewController::setUpSlider() {
  KWSliderConfig config;
  config.dotColor = Color::fromRGBHex(0x0D8EFF);
  config.trackColor = Color::fromRGBHex(0xD2D5D8);
  config.trackHighlightColor = Color::fromRGBHex(0x0D8EFF);
  config.backgroundColor = Color::fromRGBHex(0x191a1d);
  config.minValue = -100;
  config.maxValue = 100;
  slider_ = std::make_shared<KWSlider>(config);
  view()->addSubview(slider_);
}

void KWImageEditorTransformViewController::setUpImageView() {
  imageView_ = ZIEImageView::make(Rect{}, imageRenderer_);
  view()->addSubview(imageView_);
}

// Before loading only the flag is kept. Afterwards a new layout is needed too, because the picture
// gains or loses the slider's 100 points.
void KWImageEditorTransformViewController::setShowSlider(bool show) {
  showSlider_ = show;
  if (!slider_) return;
  slider_->setHidden(!show);
  view()->setNeedsLayout();
}

double KWImageEditorTransformViewController::toolBarTop() {
  return std::max(0.0, view()->bounds().height() - kToolBarHeight);
}

// On a 667-point screen with a 64-point bar the height is 607 − 100 − 64 = 443 with the slider and
// 543 without. A view too short for the bands gives 0, not a negative height.
Rect KWImageEditorTransformViewController::imageViewFrame() {
  const double top = KWThemedNavigationBar::requiredHeight();
  const double bottom = showSlider_ ? toolBarTop() - kSliderHeight : toolBarTop();
  return Rect{0, top, view()->bounds().width(), std::max(0.0, bottom - top)};
}

void KWImageEditorTransformViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const auto b = view()->bounds();
  const double W = b.width();
  navBar_->setFrame(Rect{0, 0, W, KWThemedNavigationBar::requiredHeight()});
  toolBar_->setFrame(Rect{0, toolBarTop(), W, kToolBarHeight});
  okButton_->setFrame(Rect{0, 0, W / 2, kToolBarHeight});
  cancelButton_->setFrame(Rect{W / 2, 0, W - W / 2, kToolBarHeight});
  const double pixel = KWTheme::pixel();
  // One pixel wide and centred, with 11 points free above and below, which leaves 38 of 60.
  divider_->setFrame(Rect{(W - pixel) / 2, 11, pixel, kToolBarHeight - 22});
  slider_->setFrame(Rect{0, toolBarTop() - kSliderHeight, W, kSliderHeight});
  imageView_->setFrame(imageViewFrame());
}

void KWImageEditorTransformViewController::configureTheme() {
  KWViewController::configureTheme();
  // Theming may run before loading. Checking the tool bar is enough, since the buttons and the
  // divider are made in the same method.
  if (!toolBar_) return;
  const auto& theme = kwAppThemeOf(this);
  toolBar_->setBackgroundColor(theme->common()->bgColor());
  okButton_->setTintColor(theme->assetEdit()->colorIconTint());
  cancelButton_->setTintColor(theme->assetEdit()->colorIconTint());
  divider_->setBackgroundColor(theme->assetEdit()->colorBottomBarDivider());
}

// Null means close without committing. The commit goes first, so the manager is up to date before
// the screen starts to leave.
void KWImageEditorTransformViewController::commitAndDismiss(const ZIETransformationPtr& transformation) {
  if (transformation) editManager_->commitTransformation(transformation);
  dismissViewController(false);
}

}  // namespace tolvan
