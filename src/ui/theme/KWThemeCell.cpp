/*
 * Holds the accessory image names and the disclosure tint of the "cell" area, with images looked
 * up on request.
 */
#include "ui/theme/KWThemeCell.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeCell::KWThemeCell(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  // The three image names are equal in both themes; the tint below is the one value that depends
  // on the type.
  imgCheckmarkImageName_ = light ? "tick_normalBlue" : "tick_normalBlue";
  imgDetailDisclosureImageName_ = light ? "btn_systemArrow_right" : "btn_systemArrow_right";
  imgDisclosureImageName_ = light ? "ele_nav_ic_arrow_right" : "ele_nav_ic_arrow_right";
  colorDisclosureTint_ = light ? hexColor(0x959ba3) : hexColor(0x4e545a);
}

std::shared_ptr<Image> KWThemeCell::imgCheckmark() const {
  return themeImageNamed(imgCheckmarkImageName_);
}

// Asks for the template form of the image, unlike the other two getters, which use the plain
// lookup.
std::shared_ptr<Image> KWThemeCell::imgDetailDisclosure() const {
  return themeTemplateImageNamed(imgDetailDisclosureImageName_);
}

std::shared_ptr<Image> KWThemeCell::imgDisclosure() const {
  return themeImageNamed(imgDisclosureImageName_);
}

// Exports the tint alone; the image names stay out of the JSON.
nlohmann::json KWThemeCell::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorDisclosureTint", colorDisclosureTint_);
  return json;
}

}  // namespace tolvan
