#pragma once
// The theme values of the area "me" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeMe : public KWThemeModule {
 public:
  explicit KWThemeMe(KWThemeType type);

  const char* moduleName() const override { return "me"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& colorCurrentGame() const { return colorCurrentGame_; }
  const platform::ui::Color& colorVornTopupBorder() const { return colorVornTopupBorder_; }
  const platform::ui::Color& colorFBSettingsTint() const { return colorFBSettingsTint_; }
  const platform::ui::Color& colorGameSwitchColor() const { return colorGameSwitchColor_; }

 private:
  platform::ui::Color colorCurrentGame_;
  platform::ui::Color colorVornTopupBorder_;
  platform::ui::Color colorFBSettingsTint_;
  platform::ui::Color colorGameSwitchColor_;
};

}  // namespace tolvan
