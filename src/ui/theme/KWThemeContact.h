#pragma once
// The theme values of the area "contact" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeContact : public KWThemeModule {
 public:
  explicit KWThemeContact(KWThemeType type);

  const char* moduleName() const override { return "contact"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& colorSelectIconTint() const { return colorSelectIconTint_; }
  const platform::ui::Color& colorSelectedPlaceholderTint() const { return colorSelectedPlaceholderTint_; }
  const platform::ui::Color& colorSelectedRegionBG() const { return colorSelectedRegionBG_; }
  // The image "chat_nav_checkbox_d" (light) or "chat_nav_dark_checkbox_d" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgAlwaysSelected() const;
  const std::string& imgAlwaysSelectedImageName() const { return imgAlwaysSelectedImageName_; }

 private:
  platform::ui::Color colorSelectIconTint_;
  platform::ui::Color colorSelectedPlaceholderTint_;
  platform::ui::Color colorSelectedRegionBG_;
  std::string imgAlwaysSelectedImageName_;
};

}  // namespace tolvan
