/*
 * Shows a text in one centred label and tells the caller beforehand how large the bubble must be,
 * using a throwaway label with the same styling as the visible one.
 */
#include "luckydraw/views/native/KWLuckyDrawCatInfoView.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWColorAdditions.h"

namespace tolvan {

namespace {

void styleCatInfoLabel(platform::ui::Label& label) {
  label.setTextAlignment(platform::ui::TextAlignment::Center);
  label.setNumberOfLines(0);
  label.setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  label.setFont(KWLuckyDrawCatInfoView::font());
}

}  // namespace

KWLuckyDrawCatInfoView::KWLuckyDrawCatInfoView() : textLabel_(std::make_shared<platform::ui::Label>()) {
  setBackgroundColor(platform::ui::Color::whiteColor());
  layer()->setCornerRadius(5);
  styleCatInfoLabel(*textLabel_);
  textLabel_->setTextColor(colorFromHexString("363636").value_or(platform::ui::Color::black()));
  addSubview(textLabel_);
}

platform::ui::Font KWLuckyDrawCatInfoView::font() {
  return KWTheme::fontOfSize(11);
}

platform::ui::Size KWLuckyDrawCatInfoView::heightForText(const std::string& text, double width) {
  platform::ui::Label sizing;
  styleCatInfoLabel(sizing);
  sizing.setText(text);
  // The height limit is only a large number, so the width alone decides the wrapping. Text that
  // fits 120 × 26 gives a bubble of 140 × 46.
  const auto size = sizing.sizeThatFits({width, 100000});
  return {size.width + 2 * kMargin, size.height + 2 * kMargin};
}

void KWLuckyDrawCatInfoView::setText(std::string text) {
  text_ = std::move(text);
  textLabel_->setText(text_);
  setNeedsLayout();
}

void KWLuckyDrawCatInfoView::layoutSubviews() {
  View::layoutSubviews();
  // The label covers the whole bubble; the margins appear because the text is centred in a frame
  // larger than itself.
  textLabel_->setFrame(bounds());
}

}  // namespace tolvan
