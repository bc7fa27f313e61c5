/*
 * Keeps a score's text, size and painted tile in step. Setting the score changes the label, whose
 * measured text gives the view's own size, and layout then takes the same margins off again, so
 * the label gets its natural size back when the view has its intrinsic size.
 */
#include "tournaments/match/KWTournamentScoreNumberView.h"

#include "platform/ui/DrawContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tournaments/match/KWTournamentMatchLook.h"

namespace tolvan {

KWTournamentScoreNumberView::KWTournamentScoreNumberView()
    : scoreLbl_(kwTournamentLabel(28)), fillColor_(platform::ui::Color::fromRGBHex(0x28292f, 0.5)) {
  setBackgroundColor(platform::ui::Color::clear());
  layer()->setCornerRadius(3);
  setClipsToBounds(true);
  scoreLbl_->setTextColor(platform::ui::Color::whiteColor());
  scoreLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(scoreLbl_);
}

void KWTournamentScoreNumberView::setScore(const std::string& score) {
  score_ = score;
  scoreLbl_->setText(score);
  // The intrinsic size is measured from the label's text, so a new score makes the old size stale.
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

platform::ui::Size KWTournamentScoreNumberView::intrinsicContentSize() const {
  const auto s = kwTournamentNaturalSize(*scoreLbl_);
  return {s.width + 10, s.height + 2};
}

void KWTournamentScoreNumberView::layoutSubviews() {
  View::layoutSubviews();
  scoreLbl_->setFrame(bounds().inset({1, 5, 1, 5}));
}

void KWTournamentScoreNumberView::drawContent(platform::ui::DrawContext& ctx) const {
  View::drawContent(ctx);
  const auto b = bounds();
  cairo_t* cr = ctx.cairo();
  cairo_save(cr);
  // The fill above and below a 2-point band across the middle, which stays clear.
  ctx.setColor(fillColor_);
  // At a height of 36 the band is 17: the fill covers 0 to 17 and 19 to 36, leaving 17 to 19
  // unpainted.
  const double band = b.height() / 2 - 1;
  cairo_rectangle(cr, 0, 0, b.width(), band);
  cairo_rectangle(cr, 0, band + 2, b.width(), b.height() - band - 2);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace tolvan
