#pragma once
// A short one-line text (a gift banner's "x" and quantity) in golden
// gradient lettering with a dark outline: the glyphs are filled from
// (255, 231, 95) down to 40 % of the height, blending to (255, 174, 0) by
// 90 %, over an outline in (35, 35, 35) of 8 % of the font size. The text
// sits 3 pt in from either side, on the bottom.

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWGiftLabel : public platform::ui::View {
 public:
  static constexpr double kSideInset = 3;
  static constexpr double kStrokePercent = 8;

  KWGiftLabel(std::string text, platform::ui::Font font);
  std::string className() const override { return "KWGiftLabel"; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const platform::ui::Font& font() const { return font_; }
  // The current text again, in the new font.
  void setFont(platform::ui::Font font);
  // The room a label of this font needs: the font's ascender, not its line height.
  static double requiredHeight(const platform::ui::Font& font);

  static platform::ui::Color borderColor();
  static platform::ui::Color topColor();
  static platform::ui::Color bottomColor();

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  platform::ui::Size intrinsicContentSize() const override { return sizeThatFits({0, 0}); }
  void drawContent(platform::ui::DrawContext& ctx) const override;

 private:
  void applyText();

  std::string text_;
  platform::ui::Font font_;
  // The plain glyphs: drawn in the outline colour around the text, then as
  // the mask of the gradient.
  std::shared_ptr<platform::ui::Label> glyphs_;
};

}  // namespace tolvan
