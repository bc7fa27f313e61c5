#pragma once
// The theme values of the area "avatar" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeAvatar : public KWThemeModule {
 public:
  explicit KWThemeAvatar(KWThemeType type);

  const char* moduleName() const override { return "avatar"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& colorBorder() const { return colorBorder_; }
  const platform::ui::Color& colorGroupBorder() const { return colorGroupBorder_; }
  // The image "com_tolvan_quorvalen_whiteprofile_user_default" (light) or
  // "com_tolvan_quorvalen_blackprofile_user_default" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> iconDefault() const;
  const std::string& iconDefaultImageName() const { return iconDefaultImageName_; }
  // The image "com_tolvan_quorvalen_whiteprofile_user_tourist" (light) or
  // "com_tolvan_quorvalen_blackprofile_user_tourist" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> iconGuest() const;
  const std::string& iconGuestImageName() const { return iconGuestImageName_; }
  const std::string& iconDefaulAssetName() const { return iconDefaulAssetName_; }
  const std::string& iconGuestAssetName() const { return iconGuestAssetName_; }

 private:
  platform::ui::Color colorBorder_;
  platform::ui::Color colorGroupBorder_;
  std::string iconDefaultImageName_;
  std::string iconGuestImageName_;
  std::string iconDefaulAssetName_;
  std::string iconGuestAssetName_;
};

}  // namespace tolvan
