/*
 * Fixes the colours and one image name of the "assetEdit" area when the object is built and hands
 * them out unchanged afterwards. The constructor looks at the theme type once; the getters then
 * need no theme check. The image is looked up by its stored name, while kw_themeJSON writes the
 * colours under the names of their getters.
 */
#include "ui/theme/KWThemeAssetEdit.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

// Any type other than 0 takes the first value of each pair, so a further theme type would silently
// get the light look.
KWThemeAssetEdit::KWThemeAssetEdit(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorVideoBG_ = light ? hexColor(0xf6f7f8) : hexColor(0x1b1c1e);
  colorTrimBorder_ = light ? hexColor(0xf1f1f1) : hexColor(0x171719);
  colorImageBG_ = light ? hexColor(0xf5f6f8) : hexColor(0x171719);
  colorIconTint_ = light ? hexColor(0x33373b) : hexColor(0x8b949e);
  colorIconDisabledTint_ = light ? hexColor(0xcbcccc) : hexColor(0x313336);
  colorBottomBarDivider_ = light ? hexColor(0xd9d9d9) : hexColor(0x27282a);
  // This colour and the two borders below are the same in both themes; a change meant for both
  // must be made on both sides of the colon.
  colorSelect_ = light ? hexColor(0x1889fb) : hexColor(0x1889fb);
  colorBorder_ = light ? hexColor(0x0d8eff) : hexColor(0x0d8eff);
  colorCropBorder_ = light ? hexColor(0x0d8eff) : hexColor(0x0d8eff);
  imgNoAccessImageName_ = light ? "chat_nav_ic_qrcodelock" : "chat_nav_ic_dark_qrcodelock";
  pickerCameraBGColor_ = light ? hexColor(0xd9d9d9) : hexColor(0x313131);
  pickerCameraIconColor_ = light ? Color::whiteColor() : hexColor(0x5a5a5a);
}

// The lookup runs on each call and this object keeps no image, so callers must be ready for null
// each time.
std::shared_ptr<Image> KWThemeAssetEdit::imgNoAccess() const {
  return themeImageNamed(imgNoAccessImageName_);
}

// Lists the colours by hand and leaves the image name out; a new colour field is missing from the
// export until it gets a line here.
nlohmann::json KWThemeAssetEdit::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorVideoBG", colorVideoBG_);
  exportColor(json, "colorTrimBorder", colorTrimBorder_);
  exportColor(json, "colorImageBG", colorImageBG_);
  exportColor(json, "colorIconTint", colorIconTint_);
  exportColor(json, "colorIconDisabledTint", colorIconDisabledTint_);
  exportColor(json, "colorBottomBarDivider", colorBottomBarDivider_);
  exportColor(json, "colorSelect", colorSelect_);
  exportColor(json, "colorBorder", colorBorder_);
  exportColor(json, "colorCropBorder", colorCropBorder_);
  exportColor(json, "pickerCameraBGColor", pickerCameraBGColor_);
  exportColor(json, "pickerCameraIconColor", pickerCameraIconColor_);
  return json;
}

}  // namespace tolvan
