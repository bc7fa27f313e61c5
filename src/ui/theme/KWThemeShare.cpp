#include "ui/theme/KWThemeShare.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeShare::KWThemeShare(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  imgTolvanAssetName_ = light ? "share_ic_tolvan" : "share_ic_tolvan";
  imgFBAssetName_ = light ? "share_ic_fb" : "share_ic_fb";
  imgLinkAssetName_ = light ? "share_ic_link" : "share_ic_link";
  imgDownloadAssetName_ = light ? "share_ic_download" : "share_ic_download";
}

std::shared_ptr<Image> KWThemeShare::imgTolvan() const { return themeImageNamed(imgTolvanAssetName_); }

std::shared_ptr<Image> KWThemeShare::imgFB() const { return themeImageNamed(imgFBAssetName_); }

std::shared_ptr<Image> KWThemeShare::imgLink() const { return themeImageNamed(imgLinkAssetName_); }

std::shared_ptr<Image> KWThemeShare::imgDownload() const { return themeImageNamed(imgDownloadAssetName_); }

nlohmann::json KWThemeShare::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  return json;
}

}  // namespace tolvan
