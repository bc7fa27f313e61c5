/*
 * Chooses one set of shared colours and one image name for a light or a dark theme. The
 * constructor makes the choices once and stores them; the other methods only read the stored
 * results. Colours go out as JSON, while the image is looked up by its stored name on request.
 */
#include "ui/theme/KWThemeCommon.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeCommon::KWThemeCommon(KWThemeType type) : KWThemeModule(type) {
  // Any nonzero type counts as light: 1 and 2 both pick the first value of each pair, and 0 alone
  // picks the second.
  const bool light = type != 0;
  separatorColor_ = light ? hexColor(0xd9d9d9) : hexColor(0x303133);
  cellSeparatorColor_ = light ? hexColor(0xeeeeee) : hexColor(0x27282a);
  // Light reuses cellSeparatorColor_ (0xeeeeee), so that member must be assigned first; dark has
  // its own 0x303134 instead of the cell value 0x27282a.
  buttonPanelSeparatorColor_ = light ? cellSeparatorColor_ : hexColor(0x303134);
  primaryTextColor_ = light ? hexColor(0x28292f) : hexColor(0x8f959c);
  // Both branches read alike, yet the result follows the theme through primaryTextColor_: 0x28292f
  // at alpha 0.4 in light, 0x8f959c at 0.4 in dark. It must stay below that assignment.
  highlightTextColor_ = light ? primaryTextColor_.withAlpha(0.4) : primaryTextColor_.withAlpha(0.4);
  primaryLighterTextColor_ = light ? hexColor(0x8a9095) : hexColor(0x51555a);
  placeholderColor_ = light ? hexColor(0xd3d3d3) : hexColor(0x373a3d);
  bgColor_ = light ? Color::whiteColor() : hexColor(0x1b1c1e);
  tableGapColor_ = light ? hexColor(0xf5f6f8) : hexColor(0x171719);
  colorIconTint_ = light ? hexColor(0x33373b) : hexColor(0x8b949e);
  colorBtnHighlighted_ = light ? hexColor(0xf4f4f4) : hexColor(0x222326);
  colorBtnSelected_ = light ? hexColor(0xeb3737) : hexColor(0xeb3737);
  colorBtnBg_ = light ? hexColor(0xf4f5f6) : hexColor(0x28292f);
  // Title and background trade places between themes: 0x28292f on 0xf4f5f6 in light, 0xf4f5f6 on
  // 0x28292f in dark.
  colorBtnTitle_ = light ? hexColor(0x28292f) : hexColor(0xf4f5f6);
  imgDeleteImageName_ = light ? "popup_addlink_delete" : "popup_addlink_dark_delete";
  highlightContentColor_ = light ? hexColor(0xeb3737) : hexColor(0xeb3737);
  whiteColor_ = light ? Color::whiteColor() : Color::whiteColor();
  placeHolderColor_ = light ? hexColor(0xcfcfcf) : hexColor(0x252627);
}

std::shared_ptr<Image> KWThemeCommon::imgDelete() const {
  return themeImageNamed(imgDeleteImageName_);
}

nlohmann::json KWThemeCommon::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "separatorColor", separatorColor_);
  exportColor(json, "cellSeparatorColor", cellSeparatorColor_);
  exportColor(json, "buttonPanelSeparatorColor", buttonPanelSeparatorColor_);
  exportColor(json, "primaryTextColor", primaryTextColor_);
  exportColor(json, "highlightTextColor", highlightTextColor_);
  exportColor(json, "primaryLighterTextColor", primaryLighterTextColor_);
  exportColor(json, "placeholderColor", placeholderColor_);
  exportColor(json, "bgColor", bgColor_);
  exportColor(json, "tableGapColor", tableGapColor_);
  exportColor(json, "colorIconTint", colorIconTint_);
  exportColor(json, "colorBtnHighlighted", colorBtnHighlighted_);
  exportColor(json, "colorBtnSelected", colorBtnSelected_);
  exportColor(json, "colorBtnBg", colorBtnBg_);
  exportColor(json, "colorBtnTitle", colorBtnTitle_);
  exportColor(json, "highlightContentColor", highlightContentColor_);
  exportColor(json, "whiteColor", whiteColor_);
  // JSON keys are case-sensitive, so this entry stands beside "placeholderColor" and does not
  // overwrite it.
  exportColor(json, "placeHolderColor", placeHolderColor_);
  return json;
}

}  // namespace tolvan
