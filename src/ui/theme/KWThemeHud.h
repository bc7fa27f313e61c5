/*
 * Holds four colours set by the constructor and lends them out by const reference.
 */
#pragma once
// The theme values of the area "hud" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeHud : public KWThemeModule {
 public:
  explicit KWThemeHud(KWThemeType type);

  // The literal behind this pointer does not depend on the module's lifetime.
  const char* moduleName() const override { return "hud"; }
  nlohmann::json kw_themeJSON() const override;

  // Valid while the module lives, like the getters below; this colour is the same for both types,
  // whereas colorLoadingBG() differs.
  const platform::ui::Color& colorBG() const { return colorBG_; }
  const platform::ui::Color& colorLoadingBG() const { return colorLoadingBG_; }
  const platform::ui::Color& colorIconTint() const { return colorIconTint_; }
  const platform::ui::Color& colorText() const { return colorText_; }

 private:
  platform::ui::Color colorBG_;
  platform::ui::Color colorLoadingBG_;
  platform::ui::Color colorIconTint_;
  platform::ui::Color colorText_;
};

}  // namespace tolvan
