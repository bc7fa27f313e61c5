#pragma once
// The theme values of the area "popover" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemePopover : public KWThemeModule {
 public:
  explicit KWThemePopover(KWThemeType type);

  const char* moduleName() const override { return "popover"; }
  nlohmann::json kw_themeJSON() const override;

  const platform::ui::Color& fadedBGColor() const { return fadedBGColor_; }
  const platform::ui::Color& bgColor() const { return bgColor_; }
  const platform::ui::Color& primaryTextColor() const { return primaryTextColor_; }
  const platform::ui::Color& primaryLighterTextColor() const { return primaryLighterTextColor_; }
  const platform::ui::Color& separatorColor() const { return separatorColor_; }
  const platform::ui::Color& cellSeparatorColor() const { return cellSeparatorColor_; }

 private:
  platform::ui::Color fadedBGColor_;
  platform::ui::Color bgColor_;
  platform::ui::Color primaryTextColor_;
  platform::ui::Color primaryLighterTextColor_;
  platform::ui::Color separatorColor_;
  platform::ui::Color cellSeparatorColor_;
};

}  // namespace tolvan
