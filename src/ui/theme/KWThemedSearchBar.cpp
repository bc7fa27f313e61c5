#include "ui/theme/KWThemedSearchBar.h"

#include <optional>

#include "platform/ui/TextField.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {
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
  registerThemeable(bar);
  bar->configureTheme();
  return bar;
}

void KWThemedSearchBar::configureTheme() {
  auto theme = currentAppTheme();
  searchIconName_ = "chat_nav_ic_search";
  // Only the two known types have a field background; any other keeps the old one.
  if (theme->themeType() == KWThemeTypeLight)
    searchFieldBackgroundName_ = "chat_nav_img_search";
  else if (theme->themeType() == KWThemeTypeDark)
    searchFieldBackgroundName_ = "chat_nav_img_dark_search";
  searchTextField().setTextColor(fieldTextColor());
  setNeedsDisplay();
}

void KWThemedSearchBar::updateTheme(const KWAppTheme& theme) {
  fieldColorSlot() = theme.common()->primaryTextColor();
}

platform::ui::Color KWThemedSearchBar::fieldTextColor() {
  if (!fieldColorSlot()) return currentAppTheme()->common()->primaryTextColor();
  return *fieldColorSlot();
}

void KWThemedSearchBar::didMoveToWindow() {
  SearchBar::didMoveToWindow();
  searchTextField().setTextColor(fieldTextColor());
}

}  // namespace tolvan
