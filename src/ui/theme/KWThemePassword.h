#pragma once
// The theme values of the area "password" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemePassword : public KWThemeModule {
 public:
  explicit KWThemePassword(KWThemeType type);

  const char* moduleName() const override { return "password"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& colorShowActive() const { return colorShowActive_; }
  const platform::ui::Color& colorShowInactive() const { return colorShowInactive_; }

 private:
  platform::ui::Color colorShowActive_;
  platform::ui::Color colorShowInactive_;
};

}  // namespace tolvan
