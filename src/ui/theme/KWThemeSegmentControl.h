/*
 * Holds one theme type's set of segment control colours, chosen in the constructor and then only
 * read. The getters hand out the stored colours, and the JSON export turns the same fields into
 * strings under their names.
 */
#pragma once
// The theme values of the area "segmentControl" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeSegmentControl : public KWThemeModule {
 public:
  explicit KWThemeSegmentControl(KWThemeType type);

  const char* moduleName() const override { return "segmentControl"; }
  nlohmann::json kw_themeJSON() const override;

  // The getters return references into this object, so a caller that outlives the module has to
  // copy the colour.
  const platform::ui::Color& colorBGSelected() const { return colorBGSelected_; }
  const platform::ui::Color& colorBG() const { return colorBG_; }
  const platform::ui::Color& colorText() const { return colorText_; }
  const platform::ui::Color& colorBorder() const { return colorBorder_; }

 private:
  platform::ui::Color colorBGSelected_;
  platform::ui::Color colorBG_;
  platform::ui::Color colorText_;
  platform::ui::Color colorBorder_;
};

}  // namespace tolvan
