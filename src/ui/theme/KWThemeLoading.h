#pragma once
// The theme values of the area "loading" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeLoading : public KWThemeModule {
 public:
  explicit KWThemeLoading(KWThemeType type);

  const char* moduleName() const override { return "loading"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& webTextColor() const { return webTextColor_; }

 private:
  platform::ui::Color webTextColor_;
};

}  // namespace tolvan
