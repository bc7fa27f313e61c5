#pragma once
// The theme values of the area "loginSignup" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeLoginSignup : public KWThemeModule {
 public:
  explicit KWThemeLoginSignup(KWThemeType type);

  const char* moduleName() const override { return "loginSignup"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& colorPlaceholder() const { return colorPlaceholder_; }
  const platform::ui::Color& colorRemember() const { return colorRemember_; }

 private:
  platform::ui::Color colorPlaceholder_;
  platform::ui::Color colorRemember_;
};

}  // namespace tolvan
