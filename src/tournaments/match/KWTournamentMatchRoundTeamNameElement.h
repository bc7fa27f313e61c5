/*
 * Pairs a table element, which holds a team's name and whether it won, with the cell type that
 * shows them. The element makes the cells for its table through makeCell and cellForTableView, and
 * answers height queries with a constant, so a row's height is known before any cell exists.
 */
#pragma once
// The row that heads a team's hero rows in a round: the team name at the
// bottom of a 27-point row, the winner badge 6 points after it for the
// round's winner, no separators.

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWTournamentMatchWinnerView;

class KWTournamentMatchRoundTeamNameElementCell : public RZElementCell {
 public:
  KWTournamentMatchRoundTeamNameElementCell(platform::ui::TableViewCellStyle style,
                                            const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentMatchRoundTeamNameElementCell"; }
  // This accessor and winnerView dereference the shared pointers unchecked, so both views must
  // exist before either is called. The references they return live no longer than those views.
  platform::ui::Label& teamNameLbl() const { return *teamNameLbl_; }
  KWTournamentMatchWinnerView& winnerView() const { return *winnerView_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> teamNameLbl_;
  std::shared_ptr<KWTournamentMatchWinnerView> winnerView_;
};

class KWTournamentMatchRoundTeamNameElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 27;
  KWTournamentMatchRoundTeamNameElement(std::string teamName, bool isWinner);
  std::string className() const override { return "KWTournamentMatchRoundTeamNameElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }
  const std::string& teamName() const { return teamName_; }
  bool isWinner() const { return isWinner_; }

 protected:
  // Builds a separate element from the same two values. A field added to this class has to be
  // passed on here too, or the new instance loses it.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentMatchRoundTeamNameElement>(teamName_, isWinner_);
  }

 private:
  std::string teamName_;
  bool isWinner_;
};

}  // namespace tolvan
