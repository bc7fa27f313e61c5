#pragma once
// The app's pill-shaped action buttons: a thin outline, a coloured title on a
// clear background, corners of half the standard 44-point height.

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWThemeRoundActionButton {
 public:
  // Title font regular 15, normal title colour, clear background, the layer's
  // border, corner radius 22, clipping on; the highlighted background image
  // only when a highlighted colour is given.
  static void themeActionButton(platform::ui::Button& button, const platform::ui::Color& borderColor,
                                const platform::ui::Color& textColor, double borderWidth,
                                const std::optional<platform::ui::Color>& highlightedBackgroudColor);
  // Red (#e72f2f) outline two device pixels wide, red title, no highlight.
  static void themeActionButton(platform::ui::Button& button);
  static constexpr double actionButtonHeight() { return 44; }
};

}  // namespace tolvan
