/*
 * Picks two icon tints by theme type when constructed and exports both as JSON.
 */
#include "ui/theme/KWThemeFB.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeFB::KWThemeFB(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorLinkIconTint_ = light ? hexColor(0x33373b) : hexColor(0x8b949e);
  // The same pair, 0xe0e0e0 and 0x8b949e, is set separately in KWThemeContact; a change here does
  // not reach that copy.
  colorSelectIconTint_ = light ? hexColor(0xe0e0e0) : hexColor(0x8b949e);
}

nlohmann::json KWThemeFB::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorLinkIconTint", colorLinkIconTint_);
  exportColor(json, "colorSelectIconTint", colorSelectIconTint_);
  return json;
}

}  // namespace tolvan
