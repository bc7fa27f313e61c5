#pragma once
// Small helpers the theme modules are written with: colours from hex RGB,
// the colour strings of the theme export, named images.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

// An opaque #rrggbb colour; an opacity given to a hex colour is stored as
// two more hex digits, the integer part of alpha × 255 (0.1 becomes 25/255).
platform::ui::Color hexColor(uint32_t rgb);
platform::ui::Color hexColor(uint32_t rgb, double alpha);

// "#" and red, green, blue and alpha, each two lower-case hex digits of the
// component × 255 cut to an integer: opaque red 235, green 55, blue 55 is
// "#eb3737ff".
std::string kw_themeColorString(const platform::ui::Color& color);

void exportColor(nlohmann::json& json, const char* name, const platform::ui::Color& color);
// Empty texts are left out.
void exportText(nlohmann::json& json, const char* name, const std::string& text);

// The stretchable chat bubbles: 25 top, 17 left, 7 bottom, 17 right.
inline constexpr platform::ui::EdgeInsets kBubbleCapInsets{25, 17, 7, 17};

// The app's image of that asset name, null for an empty name or a missing image.
std::shared_ptr<platform::ui::Image> themeImageNamed(std::string_view name);
std::shared_ptr<platform::ui::Image> themeImageNamed(std::string_view name,
                                                     const platform::ui::EdgeInsets& capInsets);
// Always drawn as a template (tinted with the view's tint colour).
std::shared_ptr<platform::ui::Image> themeTemplateImageNamed(std::string_view name);

}  // namespace tolvan
