/*
 * Chooses the border colours and the names of the default and guest pictures for the "avatar"
 * area. Each picture has two name fields: the image getters look up the ImageName one, while
 * kw_themeJSON exports the AssetName one.
 */
#include "ui/theme/KWThemeAvatar.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

// Type 0 gives the dark set and any other value the light one.
KWThemeAvatar::KWThemeAvatar(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorBorder_ = light ? hexColor(0xd9d9d9) : hexColor(0x222426);
  colorGroupBorder_ = light ? hexColor(0xd9d9d9) : hexColor(0x151517);
  iconDefaultImageName_ = light ? "com_tolvan_quorvalen_whiteprofile_user_default"
                                : "com_tolvan_quorvalen_blackprofile_user_default";
  iconGuestImageName_ = light ? "com_tolvan_quorvalen_whiteprofile_user_tourist"
                              : "com_tolvan_quorvalen_blackprofile_user_tourist";
  // Holds the same text as iconDefaultImageName_, and the guest pair below matches in the same
  // way. A renamed picture must be changed in both fields, or the exported name and the displayed
  // image drift apart.
  iconDefaulAssetName_ = light ? "com_tolvan_quorvalen_whiteprofile_user_default"
                               : "com_tolvan_quorvalen_blackprofile_user_default";
  iconGuestAssetName_ = light ? "com_tolvan_quorvalen_whiteprofile_user_tourist"
                              : "com_tolvan_quorvalen_blackprofile_user_tourist";
}

std::shared_ptr<Image> KWThemeAvatar::iconDefault() const {
  return themeImageNamed(iconDefaultImageName_);
}

std::shared_ptr<Image> KWThemeAvatar::iconGuest() const {
  return themeImageNamed(iconGuestImageName_);
}

nlohmann::json KWThemeAvatar::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorBorder", colorBorder_);
  exportColor(json, "colorGroupBorder", colorGroupBorder_);
  // The names go out as text, so a reader of the JSON has to find the picture itself.
  exportText(json, "iconDefaulAssetName", iconDefaulAssetName_);
  exportText(json, "iconGuestAssetName", iconGuestAssetName_);
  return json;
}

}  // namespace tolvan
