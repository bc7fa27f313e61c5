#include "ui/theme/KWThemePopover.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemePopover::KWThemePopover(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  fadedBGColor_ = light ? Color::white(0, 0.35) : Color::white(0, 0.35);
  bgColor_ = light ? Color::whiteColor() : hexColor(0x26272a);
  primaryTextColor_ = light ? hexColor(0x28292f) : hexColor(0x9ca3ab);
  primaryLighterTextColor_ = light ? hexColor(0x8a9095) : hexColor(0x5e656d);
  separatorColor_ = light ? hexColor(0xd9d9d9) : hexColor(0x414244);
  cellSeparatorColor_ = light ? hexColor(0xeeeeee) : hexColor(0x323336);
}

nlohmann::json KWThemePopover::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "fadedBGColor", fadedBGColor_);
  exportColor(json, "bgColor", bgColor_);
  exportColor(json, "primaryTextColor", primaryTextColor_);
  exportColor(json, "primaryLighterTextColor", primaryLighterTextColor_);
  exportColor(json, "separatorColor", separatorColor_);
  exportColor(json, "cellSeparatorColor", cellSeparatorColor_);
  return json;
}

}  // namespace tolvan
