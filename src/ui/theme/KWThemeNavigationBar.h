#pragma once
// The theme values of the area "navBar" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeNavigationBar : public KWThemeModule {
 public:
  explicit KWThemeNavigationBar(KWThemeType type);

  const char* moduleName() const override { return "navBar"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& backgroundColor() const { return backgroundColor_; }
  const platform::ui::Color& titleColor() const { return titleColor_; }
  const platform::ui::Color& backHomeBorderColor() const { return backHomeBorderColor_; }
  const platform::ui::Color& backHomeDotTint() const { return backHomeDotTint_; }

 private:
  platform::ui::Color backgroundColor_;
  platform::ui::Color titleColor_;
  platform::ui::Color backHomeBorderColor_;
  platform::ui::Color backHomeDotTint_;
};

}  // namespace tolvan
