/*
 * Themes a search bar when it is created and whenever configureTheme runs again. The field's text
 * colour takes a separate path: updateTheme stores it in one slot shared by all bars, and each bar
 * reads it through fieldTextColor when themed or moved to a window.
 */
#include "ui/theme/KWThemedSearchBar.h"

#include "ui/KWScreenLooks.h"

#include <optional>

#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeValues.h"

namespace tolvan {
namespace {
// Created on first use and empty until updateTheme has run, which is the case fieldTextColor
// handles by asking the current theme directly.
std::optional<platform::ui::Color>& fieldColorSlot() {
  static std::optional<platform::ui::Color> color;
  return color;
}
}  // namespace

KWThemedSearchBar::KWThemedSearchBar(const platform::ui::Rect& frame) : SearchBar(frame) {
  setBackgroundColor(platform::ui::Color::clear());
}

std::shared_ptr<KWThemedSearchBar> KWThemedSearchBar::create(const platform::ui::Rect& frame) {
  auto bar = std::make_shared<KWThemedSearchBar>(frame);
  // Registration needs the shared pointer, which does not exist yet inside the constructor, so
  // bars are to be made through create.
  kwRegisterThemeable(bar.get(), bar);
  bar->configureTheme();
  return bar;
}

void KWThemedSearchBar::configureTheme() {
  auto theme = kwAppThemeOf(this);
  searchIconName_ = "chat_nav_ic_search";
  // Only the two known types have a field background; any other keeps the old one.
  if (theme->themeType() == KWThemeTypeLight)
    searchFieldBackgroundName_ = "chat_nav_img_search";
  else if (theme->themeType() == KWThemeTypeDark)
    searchFieldBackgroundName_ = "chat_nav_img_dark_search";
  // The field in the theme's colours (those of its background images, which
  // the table of images draws), with the magnifier at its start.
  auto& field = searchTextField();
  // Unlike the background names above, the colours have no "keep the old one" case: any type other
  // than dark gets the light ones.
  const bool dark = theme->themeType() == KWThemeTypeDark;
  field.setBackgroundColor(dark ? hexColor(0x2c2d31) : hexColor(0xe6e6e6));
  field.setPlaceholderColor(dark ? hexColor(0x8b949e) : hexColor(0x8a9095));
  if (auto icon = platform::ui::ImageAssets::shared().named("chat_nav_ic_search")) {
    // The holder adds space around the 16-point icon: 8 points before it and 28 - 8 - 16 = 4 after
    // it. If the image is missing, the field's left view stays as it was.
    auto holder = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 28, 16});
    auto view = std::make_shared<platform::ui::ImageView>(icon);
    view->setFrame({8, 0, 16, 16});
    view->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    holder->addSubview(view);
    field.setLeftView(holder);
    field.setLeftViewMode(platform::ui::TextFieldViewMode::Always);
  }
  field.setTextColor(fieldTextColor());
  setNeedsDisplay();
}

void KWThemedSearchBar::updateTheme(const KWAppTheme& theme) {
  fieldColorSlot() = theme.common()->primaryTextColor();
}

platform::ui::Color KWThemedSearchBar::fieldTextColor() const {
  if (!fieldColorSlot()) return kwAppThemeOf(this)->common()->primaryTextColor();
  return *fieldColorSlot();
}

// updateTheme changes only the shared slot, not the bars, so a bar picks up the latest colour here
// when it is shown.
void KWThemedSearchBar::didMoveToWindow() {
  SearchBar::didMoveToWindow();
  searchTextField().setTextColor(fieldTextColor());
}

}  // namespace tolvan
