/*
 * Shows a team's name with a winner badge after it, both resting near the bottom of the row. The
 * element holds the name and the winner flag and writes them into the cell whenever the table asks
 * for one; the cell then works out its frames from the sizes of the two views.
 */
#include "tournaments/match/KWTournamentMatchRoundTeamNameElement.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "tournaments/match/KWTournamentMatchWinnerView.h"
#include "tournaments/screens/KWThemeTournament.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

KWTournamentMatchRoundTeamNameElementCell::KWTournamentMatchRoundTeamNameElementCell(
    platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      teamNameLbl_(kwTournamentLabel(14)),
      winnerView_(KWTournamentMatchWinnerView::make()) {
  contentView().addSubview(teamNameLbl_);
  contentView().addSubview(winnerView_);
  // Runs last because it colours the label created above.
  configureTheme();
}

void KWTournamentMatchRoundTeamNameElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto theme = kwAppThemeOf(this);
  setBackgroundColor(theme->module<KWThemeTournament>()->characterBgColor());
  contentView().setBackgroundColor(theme->module<KWThemeTournament>()->characterBgColor());
  teamNameLbl_->setTextColor(theme->common()->primaryLighterTextColor());
}

void KWTournamentMatchRoundTeamNameElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const auto name = kwTournamentNaturalSize(*teamNameLbl_);
  const auto badge = kwTournamentNaturalSize(*winnerView_);
  // Leaves 10 points at each edge, 6 before the badge and the badge's own width. On a 320 point
  // row with a 20 point badge, a 300 point name is cut to 274 and the badge spans 290 to 310. On a
  // very narrow row the name drops to zero width.
  const double w = std::max(0.0, std::min(name.width, b.width() - 10 - 6 - badge.width - 10));
  teamNameLbl_->setFrame(Rect{10, b.height() - name.height, w, name.height});
  // Centred on the name's middle line, not on the row's.
  winnerView_->setFrame(
      Rect{10 + w + 6, b.height() - name.height / 2 - badge.height / 2, badge.width, badge.height});
}

KWTournamentMatchRoundTeamNameElement::KWTournamentMatchRoundTeamNameElement(std::string teamName,
                                                                             bool isWinner)
    : teamName_(std::move(teamName)), isWinner_(isWinner) {}

std::shared_ptr<RZElementCell> KWTournamentMatchRoundTeamNameElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentMatchRoundTeamNameElementCell>(
      platform::ui::TableViewCellStyle::Value1, reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentMatchRoundTeamNameElement::cellForTableView(
    platform::ui::TableView& tableView) {
  setBorderStyle(0);
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<KWTournamentMatchRoundTeamNameElementCell*>(cell.get())) {
    own->teamNameLbl().setText(teamName_);
    // Written for winners and losers alike, since a reused cell may still show the badge of
    // another team.
    own->winnerView().setHidden(!isWinner_);
    own->setBorderStyle(0);
    // A new name changes the label's width and so the badge's position.
    own->setNeedsLayout();
  }
  return cell;
}

}  // namespace tolvan
