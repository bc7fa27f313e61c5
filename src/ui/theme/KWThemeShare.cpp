/*
 * Stores asset names when built and looks the images up only when a getter is called. The module
 * therefore holds no image itself, and each call goes back through themeImageNamed.
 */
#include "ui/theme/KWThemeShare.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeShare::KWThemeShare(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  imgTolvanImageName_ = light ? "share_ic_tolvan" : "share_ic_tolvan";
  imgFBImageName_ = light ? "share_ic_fb" : "share_ic_fb";
  imgLinkImageName_ = light ? "share_ic_link" : "share_ic_link";
  imgDownloadImageName_ = light ? "share_ic_download" : "share_ic_download";
}

std::shared_ptr<Image> KWThemeShare::imgTolvan() const {
  return themeImageNamed(imgTolvanImageName_);
}

std::shared_ptr<Image> KWThemeShare::imgFB() const {
  return themeImageNamed(imgFBImageName_);
}

std::shared_ptr<Image> KWThemeShare::imgLink() const {
  return themeImageNamed(imgLinkImageName_);
}

std::shared_ptr<Image> KWThemeShare::imgDownload() const {
  return themeImageNamed(imgDownloadImageName_);
}

nlohmann::json KWThemeShare::kw_themeJSON() const {
  // Starts as an explicit object because a default-constructed nlohmann::json is null: the export
  // of this area, which adds no entries, is {} and not null.
  nlohmann::json json = nlohmann::json::object();
  return json;
}

}  // namespace tolvan
