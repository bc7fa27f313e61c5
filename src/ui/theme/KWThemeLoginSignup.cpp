#include "ui/theme/KWThemeLoginSignup.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeLoginSignup::KWThemeLoginSignup(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorPlaceholder_ = light ? hexColor(0xd6d6d6) : hexColor(0x373a3d);
  colorRemember_ = light ? hexColor(0x1a1a1a) : hexColor(0x8f959c);
}

nlohmann::json KWThemeLoginSignup::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorPlaceholder", colorPlaceholder_);
  exportColor(json, "colorRemember", colorRemember_);
  return json;
}

}  // namespace tolvan
