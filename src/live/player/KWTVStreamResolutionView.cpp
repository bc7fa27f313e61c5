/*
 * Draws the pill as a centred label inside a rounded, bordered layer and keeps the border and text
 * in one shared colour that follows the selection.
 */
#include "live/player/KWTVStreamResolutionView.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

namespace {
const platform::ui::Color kChosen = platform::ui::Color::fromRGBHex(0xe72f2f);
}

KWTVStreamResolutionView::KWTVStreamResolutionView()
    : resolutionLbl_(std::make_shared<platform::ui::Label>()) {
  setBackgroundColor(platform::ui::Color::black());
  // Half of the 30 point height, a radius of 15, turns both ends into half circles.
  layer()->setCornerRadius(requiredHeight / 2);
  layer()->setBorderWidth(2 * KWTheme::pixel());
  setClipsToBounds(true);
  resolutionLbl_->setFont(KWTheme::fontOfSize(12));
  resolutionLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  resolutionLbl_->setText("420p");
  addSubview(resolutionLbl_);
  // Gives the border and text their first colours, which nothing above sets.
  setIsSelected(false);
}

void KWTVStreamResolutionView::setText(const std::string& text) {
  resolutionLbl_->setText(text);
}
std::string KWTVStreamResolutionView::text() const {
  return resolutionLbl_->text();
}

double KWTVStreamResolutionView::requiredWidth() const {
  // The width of 10000 lets the text measure on one line; the extra 20 leaves 10 on each side,
  // since the label is centred.
  return resolutionLbl_->sizeThatFits({10000, requiredHeight}).width + 20;
}

void KWTVStreamResolutionView::setIsSelected(bool selected) {
  isSelected_ = selected;
  const auto color = selected ? kChosen : platform::ui::Color::whiteColor();
  layer()->setBorderColor(color);
  resolutionLbl_->setTextColor(color);
}

void KWTVStreamResolutionView::layoutSubviews() {
  View::layoutSubviews();
  resolutionLbl_->setFrame(bounds());
}

}  // namespace tolvan
