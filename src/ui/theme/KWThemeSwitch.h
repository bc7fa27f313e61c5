/*
 * Keeps the switch colours of one theme type, set by the constructor and read through getters or
 * the JSON export. KWThemedSwitch copies them onto the control whenever it is themed.
 */
#pragma once
// The theme values of the area "switchTheme" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeSwitch : public KWThemeModule {
 public:
  explicit KWThemeSwitch(KWThemeType type);

  const char* moduleName() const override { return "switchTheme"; }
  nlohmann::json kw_themeJSON() const override;

  // These are references to fields of the module and are valid only while it lives.
  const platform::ui::Color& colorOnTint() const { return colorOnTint_; }
  const platform::ui::Color& colorBG() const { return colorBG_; }
  const platform::ui::Color& colorTint() const { return colorTint_; }

 private:
  platform::ui::Color colorOnTint_;
  platform::ui::Color colorBG_;
  platform::ui::Color colorTint_;
};

}  // namespace tolvan
