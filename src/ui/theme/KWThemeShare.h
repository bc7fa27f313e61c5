#pragma once
// The theme values of the area "share" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWThemeShare : public KWThemeModule {
 public:
  explicit KWThemeShare(KWThemeType type);

  const char* moduleName() const override { return "share"; }
  nlohmann::json kw_themeJSON() const override;

  // The image "share_ic_tolvan" (light) or "share_ic_tolvan" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgTolvan() const;
  const std::string& imgTolvanAssetName() const { return imgTolvanAssetName_; }
  // The image "share_ic_fb" (light) or "share_ic_fb" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgFB() const;
  const std::string& imgFBAssetName() const { return imgFBAssetName_; }
  // The image "share_ic_link" (light) or "share_ic_link" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgLink() const;
  const std::string& imgLinkAssetName() const { return imgLinkAssetName_; }
  // The image "share_ic_download" (light) or "share_ic_download" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgDownload() const;
  const std::string& imgDownloadAssetName() const { return imgDownloadAssetName_; }

 private:
  std::string imgTolvanAssetName_;
  std::string imgFBAssetName_;
  std::string imgLinkAssetName_;
  std::string imgDownloadAssetName_;
};

}  // namespace tolvan
