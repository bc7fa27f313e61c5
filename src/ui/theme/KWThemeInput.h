#pragma once
// The theme values of the area "input" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeInput : public KWThemeModule {
 public:
  explicit KWThemeInput(KWThemeType type);

  const char* moduleName() const override { return "input"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& colorInputBorder() const { return colorInputBorder_; }
  const platform::ui::Color& colorInputBG() const { return colorInputBG_; }

 private:
  platform::ui::Color colorInputBorder_;
  platform::ui::Color colorInputBG_;
};

}  // namespace tolvan
