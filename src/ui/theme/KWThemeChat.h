/*
 * Declares the "chat" colours as values that are set once by the constructor and read through
 * getters or as JSON. It holds no image names, so using it involves no image lookup.
 */
#pragma once
// The theme values of the area "chat" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeChat : public KWThemeModule {
 public:
  explicit KWThemeChat(KWThemeType type);

  const char* moduleName() const override { return "chat"; }
  nlohmann::json kw_themeJSON() const override;

  // Returns a reference to the field, as do the getters below; it is valid while this module
  // lives.
  const platform::ui::Color& colorIconTint() const { return colorIconTint_; }
  const platform::ui::Color& colorTimestampBG() const { return colorTimestampBG_; }
  const platform::ui::Color& colorTimestamp() const { return colorTimestamp_; }
  const platform::ui::Color& colorUnread() const { return colorUnread_; }
  const platform::ui::Color& colorUnreadBorder() const { return colorUnreadBorder_; }

 private:
  // A new colour needs four edits: this list, a getter, the constructor and kw_themeJSON.
  platform::ui::Color colorIconTint_;
  platform::ui::Color colorTimestampBG_;
  platform::ui::Color colorTimestamp_;
  platform::ui::Color colorUnread_;
  platform::ui::Color colorUnreadBorder_;
};

}  // namespace tolvan
