/*
 * Builds a scrolling strip of image buttons and turns each tap into a call on a delegate.
 * Construction takes two stages: make creates the shared object, then fills the content view with
 * buttons and hangs it in the scroll view. Each button carries a pointer to a delegate method, so
 * insertButton is the same for every tool. Button frames are not set until layoutSubviews, which
 * works out a common width from the number of buttons.
 */
#include "frameworks/imageeditor/Controls/ZIEToolbar.h"

#include <algorithm>

#include "frameworks/imageeditor/Transformation/ZIEBlurTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIECropTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<ZIEToolbar> ZIEToolbar::make(
    const Rect& frame, std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration) {
  auto bar = std::make_shared<ZIEToolbar>(frame, std::move(configuration));
  // insertButton asks for a shared pointer to the bar, which does not exist while the constructor
  // runs, so the buttons are added once make_shared has returned.
  bar->setupToolbarContent();
  bar->setupScrollView();
  return bar;
}

ZIEToolbar::ZIEToolbar(const Rect& frame, std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration)
    : View(frame), configuration_(std::move(configuration)) {
  setAutoresizingMask(platform::ui::AutoresizingFlexibleTopMargin);
  setBackgroundColor(ZIEColorWithHexCode(0x282828));
  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  content_ = std::make_shared<platform::ui::View>();
}

void ZIEToolbar::setupToolbarContent() {
  struct Tool {
    ZIEClass cls;
    const char* image;
    void (ZIEToolbarDelegate::*action)(ZIEToolbar&);
  };
  // The table's order is the order on screen, since layoutSubviews places buttons by index; a
  // disabled tool leaves no gap.
  const Tool tools[] = {
      {ZIECropTransformation::classObject(), "ic_crop", &ZIEToolbarDelegate::toolbarDidPressCrop},
      {ZIEBrightnessTransformation::classObject(), "ic_brightness",
       &ZIEToolbarDelegate::toolbarDidPressBrightness},
      {ZIESaturationTransformation::classObject(), "ic_saturation",
       &ZIEToolbarDelegate::toolbarDidPressSaturation},
      {ZIEContrastTransformation::classObject(), "ic_contrast", &ZIEToolbarDelegate::toolbarDidPressContrast},
      {ZIEBlurTransformation::classObject(), "ic_blur", &ZIEToolbarDelegate::toolbarDidPressBlur},
      {ZIERotateTransformation::classObject(), "ic_rotate", &ZIEToolbarDelegate::toolbarDidPressRotate},
  };
  // Without a configuration the bar stays empty, and layoutSubviews then gives a button width of
  // 0.
  if (!configuration_) return;
  for (const auto& tool : tools)
    if (configuration_->isTransformationEnabled(tool.cls)) insertButton(tool.image, tool.action);
}

void ZIEToolbar::insertButton(const std::string& image, void (ZIEToolbarDelegate::*action)(ZIEToolbar&)) {
  auto button = platform::ui::Button::make();
  button->setBackgroundColor(ZIEColorWithHexCode(0x282828));
  button->setImage(ZIEGetImage(image));
  button->setImage(ZIEGetImage(image + "_pressdown"), platform::ui::ControlStateHighlighted);
  button->setAccessibilityIdentifier(image);
  auto self = platform::sharedSelf(this);
  // The bar holds the button, so the handler captures the bar weakly; a strong capture would form
  // a cycle. The delegate is looked up at each tap, so it may be set or replaced after the buttons
  // exist.
  std::weak_ptr<ZIEToolbar> weak = self;
  button->addTarget(self, platform::ui::ControlEventTouchUpInside, [weak, action](platform::ui::Control&) {
    auto bar = weak.lock();
    if (!bar) return;
    if (auto d = bar->delegate_.lock()) ((*d).*action)(*bar);
  });
  buttons_.push_back(button);
  content_->addSubview(button);
}

void ZIEToolbar::setupScrollView() {
  scrollView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleTopMargin);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->addSubview(content_);
  addSubview(scrollView_);
}

void ZIEToolbar::layoutSubviews() {
  View::layoutSubviews();
  double w = frame().width(), h = frame().height();
  double n = static_cast<double>(buttons_.size());
  // At a width of 360, three buttons get 120 each, while six get 360 / 4.5 = 80, which makes a
  // content width of 480 that scrolls. The test on n keeps an empty bar from dividing by zero.
  buttonWidth_ = n > 0 ? w / std::min(n, 4.5) : 0;
  buttonHeight_ = h;
  for (size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setFrame(Rect{static_cast<double>(i) * buttonWidth_, 0, buttonWidth_, buttonHeight_});
  // The scroll view first: resizing it moves its flexible-top content, which
  // then gets its own frame.
  scrollView_->setFrame(Rect{0, 0, w, h});
  content_->setAutoresizingMask(platform::ui::AutoresizingFlexibleTopMargin);
  content_->setFrame(Rect{0, 0, buttonWidth_ * n, h});
  scrollView_->setContentSize(content_->frame().size);
}

}  // namespace tolvan
