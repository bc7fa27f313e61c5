#include "ui/theme/KWThemeLoading.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeLoading::KWThemeLoading(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  webTextColor_ = light ? hexColor(0xd4d4d4) : hexColor(0x3d3e3f);
}

nlohmann::json KWThemeLoading::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "webTextColor", webTextColor_);
  return json;
}

}  // namespace tolvan
