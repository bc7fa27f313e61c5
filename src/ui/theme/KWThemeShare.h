#pragma once
// The theme values of the area "share" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeShare : public KWThemeModule {
 public:
  explicit KWThemeShare(KWThemeType type);

  const char* moduleName() const override { return "share"; }
  nlohmann::json kw_themeJSON() const override;

  // The image "share_ic_tolvan" (light) or "share_ic_tolvan" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgTolvan() const;
  const std::string& imgTolvanImageName() const { return imgTolvanImageName_; }
  // The image "share_ic_fb" (light) or "share_ic_fb" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgFB() const;
  const std::string& imgFBImageName() const { return imgFBImageName_; }
  // The image "share_ic_link" (light) or "share_ic_link" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgLink() const;
  const std::string& imgLinkImageName() const { return imgLinkImageName_; }
  // The image "share_ic_download" (light) or "share_ic_download" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgDownload() const;
  const std::string& imgDownloadImageName() const { return imgDownloadImageName_; }

 private:
  std::string imgTolvanImageName_;
  std::string imgFBImageName_;
  std::string imgLinkImageName_;
  std::string imgDownloadImageName_;
};

}  // namespace tolvan
