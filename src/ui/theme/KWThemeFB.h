#pragma once
// The theme values of the area "fb" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeFB : public KWThemeModule {
 public:
  explicit KWThemeFB(KWThemeType type);

  const char* moduleName() const override { return "fb"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& colorLinkIconTint() const { return colorLinkIconTint_; }
  const platform::ui::Color& colorSelectIconTint() const { return colorSelectIconTint_; }

 private:
  platform::ui::Color colorLinkIconTint_;
  platform::ui::Color colorSelectIconTint_;
};

}  // namespace tolvan
