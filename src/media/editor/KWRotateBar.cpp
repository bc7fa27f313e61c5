/*
 * Builds a row of equal icon buttons and turns taps into numbers on a signal. The button's index
 * is the one value that ties things together: it picks the icon, names the button for
 * accessibility and is what subscribers receive. Colours come only from the theme, applied once at
 * creation and again through configureTheme.
 */
#include "media/editor/KWRotateBar.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

// Set-up waits until make_shared has returned, because weakSelf needs an object that is already
// shared. The theme comes last, as it tints the buttons that setUp makes.
std::shared_ptr<KWRotateBar> KWRotateBar::create(const Rect& frame) {
  auto bar = std::make_shared<KWRotateBar>(frame);
  bar->setUp();
  kwRegisterThemeable(bar.get(), bar);
  bar->configureTheme();
  return bar;
}

KWRotateBar::KWRotateBar(const Rect& frame) : View(frame) {}

KWRotateBar::~KWRotateBar() {
  didSelectRotation_.sendCompleted();
}

std::shared_ptr<platform::ui::Image> KWRotateBar::iconForRotation(int value) {
  static constexpr const char* kNames[kButtonCount] = {"rotate_nav_ic_rotate1", "rotate_nav_ic_rotate_2",
                                                       "rotate_nav_ic_rotate_3", "rotate_nav_ic_rotate_4"};
  if (value < 0 || value >= kButtonCount) return nullptr;
  auto image = platform::ui::ImageAssets::shared().named(kNames[value]);
  // As a template the icon is drawn in the button's tint, which is how configureTheme can colour
  // it.
  return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr;
}

void KWRotateBar::setUp() {
  auto weak = platform::weakSelf(this);
  for (int i = 0; i < kButtonCount; ++i) {
    auto button = platform::ui::Button::make();
    button->setImage(iconForRotation(i));
    button->setAccessibilityIdentifier("KWRotateBar." + std::to_string(i));
    // The bar owns its buttons, so a strong capture here would keep both alive for good.
    button->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, i](platform::ui::Control&) {
      if (auto self = weak.lock()) self->didSelectRotation_.sendNext(i);
    });
    addSubview(button);
    buttons_.push_back(button);
  }
}

void KWRotateBar::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // On a bar 375 wide each button gets 93.75, with no gaps.
  const double w = b.width() / kButtonCount;
  for (size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setFrame(Rect{w * static_cast<double>(i), 0, w, b.height()});
}

void KWRotateBar::configureTheme() {
  const auto& theme = kwAppThemeOf(this);
  setBackgroundColor(theme->common()->bgColor());
  for (const auto& b : buttons_) b->setTintColor(theme->assetEdit()->colorIconTint());
}

}  // namespace tolvan
