/*
 * Draws one line of outlined gradient text with cairo, leaving glyphs and measuring to an inner
 * label. Changes of text or font both pass through applyText, which hands them to that label and
 * asks for a new layout and redraw. Drawing uses the same label twice, first for the outline and
 * then for the fill over it, switching its colour in between.
 */
#include "live/gifts/KWGiftLabel.h"

#include <cairo.h>

#include <array>
#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace tolvan {

using platform::ui::Color;

Color KWGiftLabel::borderColor() {
  return Color::rgba(35 / 255.0, 35 / 255.0, 35 / 255.0);
}
Color KWGiftLabel::topColor() {
  return Color::rgba(1, 231 / 255.0, 95 / 255.0);
}
Color KWGiftLabel::bottomColor() {
  return Color::rgba(1, 174 / 255.0, 0);
}

KWGiftLabel::KWGiftLabel(std::string text, platform::ui::Font font)
    : text_(std::move(text)), font_(std::move(font)), glyphs_(std::make_shared<platform::ui::Label>()) {
  glyphs_->setNumberOfLines(1);
  setBackgroundColor(Color::clear());
  applyText();
  // Measuring reads the inner label, so applyText has to run first.
  const auto fitted = sizeThatFits({0, 0});
  setFrame({0, 0, fitted.width, fitted.height});
}

void KWGiftLabel::setText(std::string text) {
  text_ = std::move(text);
  applyText();
}

void KWGiftLabel::setFont(platform::ui::Font font) {
  font_ = std::move(font);
  applyText();
}

void KWGiftLabel::applyText() {
  glyphs_->setFont(font_);
  glyphs_->setText(text_);
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

double KWGiftLabel::requiredHeight(const platform::ui::Font& font) {
  return platform::ui::TextMeasurer::current().metrics(font).ascent;
}

// The proposed size is ignored. A text 21.3 wide gives ceil(21.3 + 6) = 28.
platform::ui::Size KWGiftLabel::sizeThatFits(platform::ui::Size) const {
  const auto text = glyphs_->sizeThatFits({0, 0});
  return {std::ceil(text.width + 2 * kSideInset), std::ceil(text.height)};
}

void KWGiftLabel::drawContent(platform::ui::DrawContext& ctx) const {
  if (text_.empty()) return;
  cairo_t* cr = ctx.cairo();
  const auto b = bounds();
  const auto text = glyphs_->sizeThatFits({0, 0});
  // On the bottom, 3 pt in from the left.
  glyphs_->setFrame({0, 0, std::max(0.0, b.width() - 2 * kSideInset), text.height});
  // A label lower than its text gets a negative y, so the line sticks out at the top: height 16
  // and text 20 give -4.
  const double x = kSideInset, y = b.height() - text.height;
  // The outline: the glyphs in the border colour around their place, half
  // the stroke width out on every side.
  glyphs_->setTextColor(borderColor());
  // A 20 pt font gives a 1.6 pt stroke and r = 0.8.
  const double r = font_.size() * kStrokePercent / 100 / 2;
  // Sixteen copies, 22.5 degrees apart on a circle of radius r, merge into a closed outline.
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    cairo_save(cr);
    cairo_translate(cr, x + r * std::cos(a), y + r * std::sin(a));
    glyphs_->drawContent(ctx);
    cairo_restore(cr);
  }
  // The fill: the gradient through the glyphs.
  glyphs_->setTextColor(Color::whiteColor());
  // The glyphs are collected off screen as a mask; cairo_mask uses only their alpha, so the white
  // never shows.
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  glyphs_->drawContent(ctx);
  cairo_restore(cr);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  // At height 20 the blend runs from y = 8 to y = 18; beyond that cairo pads with the end colours.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, b.height() * 0.4, 0, b.height() * 0.9);
  const auto top = topColor(), bottom = bottomColor();
  cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, gradient);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(gradient);
  cairo_pattern_destroy(mask);
}

}  // namespace tolvan
