/*
 * Declares the "comment" colours for one theme type, fixed at construction and read through
 * getters or exported together as JSON. Views that must follow a theme change need the values of
 * another object, since this one cannot switch its type's colours.
 */
#pragma once
// The theme values of the area "comment" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

// Each colour has its own field even where two share a value, so they can be changed apart.
class KWThemeComment : public KWThemeModule {
 public:
  explicit KWThemeComment(KWThemeType type);

  const char* moduleName() const override { return "comment"; }
  nlohmann::json kw_themeJSON() const override;

  // The reference points into the module, as with the other colour getters; keep a copy if the
  // module may go first.
  const platform::ui::Color& colorCommentReplyBG() const { return colorCommentReplyBG_; }
  const platform::ui::Color& colorCommentBtn() const { return colorCommentBtn_; }
  const platform::ui::Color& colorCommentUnreadBG() const { return colorCommentUnreadBG_; }
  const platform::ui::Color& colorCommentUsername() const { return colorCommentUsername_; }
  const platform::ui::Color& colorCommentTopReplyBG() const { return colorCommentTopReplyBG_; }
  const platform::ui::Color& colorCommentReplyBtnBG() const { return colorCommentReplyBtnBG_; }
  const platform::ui::Color& colorLink() const { return colorLink_; }

 private:
  platform::ui::Color colorCommentReplyBG_;
  platform::ui::Color colorCommentBtn_;
  platform::ui::Color colorCommentUnreadBG_;
  platform::ui::Color colorCommentUsername_;
  platform::ui::Color colorCommentTopReplyBG_;
  platform::ui::Color colorCommentReplyBtnBG_;
  platform::ui::Color colorLink_;
};

}  // namespace tolvan
