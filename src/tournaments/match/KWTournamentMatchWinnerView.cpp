/*
 * Draws a phrase in a rounded, coloured box that sizes itself from its label. The natural size is
 * the label's plus the inset on both sides, and layout takes the same inset off the bounds, so at
 * its natural size the box gives the label just the room it asks for.
 */
#include "tournaments/match/KWTournamentMatchWinnerView.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "tournaments/screens/KWThemeTournament.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

// Registration takes a shared pointer to the view, which does not exist while the constructor
// runs, so it has to be a second step here.
std::shared_ptr<KWTournamentMatchWinnerView> KWTournamentMatchWinnerView::make() {
  auto view = std::make_shared<KWTournamentMatchWinnerView>();
  kwThemesOf(view.get())->registerThemeable(view);
  return view;
}

KWTournamentMatchWinnerView::KWTournamentMatchWinnerView() : winnerLbl_(kwTournamentLabel(12)) {
  setBackgroundColor(platform::ui::Color::fromRGBHex(0x0086ff));
  layer()->setCornerRadius(2.5);
  setClipsToBounds(true);
  winnerLbl_->setText(kwPhraseOf(this, "ky_winner"));
  addSubview(winnerLbl_);
  configureTheme();
}

// Sets only the text colour; the blue fill is fixed in the constructor and stays the same in each
// theme.
void KWTournamentMatchWinnerView::configureTheme() {
  winnerLbl_->setTextColor(kwThemesOf(this)->app()->module<KWThemeTournament>()->winnerTextColor());
}

platform::ui::Size KWTournamentMatchWinnerView::intrinsicContentSize() const {
  const auto s = kwTournamentNaturalSize(*winnerLbl_);
  return {s.width + 2 * kInset, s.height + 2 * kInset};
}

void KWTournamentMatchWinnerView::layoutSubviews() {
  View::layoutSubviews();
  winnerLbl_->setFrame(bounds().inset({kInset, kInset, kInset, kInset}));
}

}  // namespace tolvan
