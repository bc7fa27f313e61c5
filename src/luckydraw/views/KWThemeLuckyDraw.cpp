/*
 * Chooses one set of border widths, colours and picture names for the lucky draw when the theme
 * module is constructed, and keeps it unchanged afterwards. The getters look pictures up by the
 * chosen name, and the JSON export passes on the colours.
 */
#include "luckydraw/views/KWThemeLuckyDraw.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeLuckyDraw::KWThemeLuckyDraw(KWThemeType type) : KWThemeModule(type) {
  // Type 0 is the dark theme; any other value gets the light set.
  const bool light = type != 0;
  spinnerSliceOuterBorder_ = light ? 10 : 8;
  spinnerInnerBorder_ = light ? 3 : 6;
  spinnerOuterBorder_ = light ? 1 : 2;
  colorBG_ = light ? hexColor(0xf9f9f9) : hexColor(0x17181a);
  colorSpinnerInnerRing_ = light ? Color::whiteColor() : hexColor(0x303236);
  colorSpinnerRing_ = light ? hexColor(0xe5e5e5) : hexColor(0x303236);
  colorSpinnerSliceBorder_ = light ? Color::whiteColor() : hexColor(0x212225);
  colorDisclaimerTint_ = light ? hexColor(0xc5c5c5) : hexColor(0x51555a);
  // The dark names do not follow from the light ones by a single rule, so both are spelled out.
  imgDisclaimerInactiveImageName_ =
      light ? "luckyspin_nav_ic_checkbox_n" : "luckyspin_nav_ic_dark_checkbox_p";
  imgComingSoonImageName_ = light ? "image_coming_soon_b" : "image_coming_dark_soon_b";
  imgRCTHistoryImageName_ = light ? "popup_history_bg" : "popup_history_dark_bg";
  imgRCTCongratsImageName_ = light ? "popup_success_bg" : "popup_success_dark_bg";
}

std::shared_ptr<Image> KWThemeLuckyDraw::imgDisclaimerInactive() const {
  // The name is resolved at each call, so constructing the theme looks up no picture.
  return themeImageNamed(imgDisclaimerInactiveImageName_);
}

std::shared_ptr<Image> KWThemeLuckyDraw::imgComingSoon() const {
  return themeImageNamed(imgComingSoonImageName_);
}

std::shared_ptr<Image> KWThemeLuckyDraw::imgRCTHistory() const {
  return themeImageNamed(imgRCTHistoryImageName_);
}

std::shared_ptr<Image> KWThemeLuckyDraw::imgRCTCongrats() const {
  return themeImageNamed(imgRCTCongratsImageName_);
}

// Holds the five colours, without the border widths or pictures. A new colour needs its own line
// here to be exported.
nlohmann::json KWThemeLuckyDraw::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorBG", colorBG_);
  exportColor(json, "colorSpinnerInnerRing", colorSpinnerInnerRing_);
  exportColor(json, "colorSpinnerRing", colorSpinnerRing_);
  exportColor(json, "colorSpinnerSliceBorder", colorSpinnerSliceBorder_);
  exportColor(json, "colorDisclaimerTint", colorDisclaimerTint_);
  return json;
}

}  // namespace tolvan
