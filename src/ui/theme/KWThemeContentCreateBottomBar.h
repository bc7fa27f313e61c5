/*
 * Stores six colours picked by the constructor and exposes them read-only, with no image and so no
 * lookup by name.
 */
#pragma once
// The theme values of the area "contentCreateBottomBar" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeContentCreateBottomBar : public KWThemeModule {
 public:
  // Being explicit, it keeps a bare KWThemeType from turning into a module by implicit conversion.
  explicit KWThemeContentCreateBottomBar(KWThemeType type);

  const char* moduleName() const override { return "contentCreateBottomBar"; }
  nlohmann::json kw_themeJSON() const override;

  // The reference points into this module, as with the getters below, and must not be used after
  // the module is gone.
  const platform::ui::Color& colorBackground() const { return colorBackground_; }
  const platform::ui::Color& colorWordCount() const { return colorWordCount_; }
  const platform::ui::Color& colorWordLimit() const { return colorWordLimit_; }
  const platform::ui::Color& colorSendEnabled() const { return colorSendEnabled_; }
  const platform::ui::Color& colorSendDisabled() const { return colorSendDisabled_; }
  const platform::ui::Color& colorSeparator() const { return colorSeparator_; }

 private:
  platform::ui::Color colorBackground_;
  platform::ui::Color colorWordCount_;
  platform::ui::Color colorWordLimit_;
  // Holds one value whatever the type, so it cannot serve to tell light from dark.
  platform::ui::Color colorSendEnabled_;
  platform::ui::Color colorSendDisabled_;
  platform::ui::Color colorSeparator_;
};

}  // namespace tolvan
