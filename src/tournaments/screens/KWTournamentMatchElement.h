#pragma once
// The match row of every schedule list, 90 points high at any width. Team 1
// reads icon, name, win badge from the left edge towards the centre, team 2
// mirrors it from the right; the centre column (at least 110 points) shows
// "VS" over the 24-hour start time for a match not yet started, or the two
// scores around a pill: red with "• LIVE" while it is played, outlined with
// "Ended" once it is over (the winner's badge then shows 3 points beside its
// name; a team without the win takes no room for it). Team icons fall back
// to "tournament_nav_ic_default_team". The datasource attaches the tap.

#include <memory>
#include <string>

#include "tournaments/data/KWTournamentMatchModels.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace platform::ui

namespace tolvan {

class KWTournamentMatchElementCell : public RZElementCell {
 public:
  static constexpr double kCentreMinWidth = 110;
  static constexpr double kBadgeGap = 3;

  KWTournamentMatchElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentMatchElementCell"; }

  const KWTournamentMatchBasicInfo& tournamentMatch() const { return tournamentMatch_; }
  void setTournamentMatch(const KWTournamentMatchBasicInfo& match);

  platform::ui::View& centerContentContainer() const { return *centerContentContainer_; }
  platform::ui::View& vsContainer() const { return *vsContainer_; }
  platform::ui::Label& lblTime() const { return *lblTime_; }
  platform::ui::Label& lblVS() const { return *lblVS_; }
  platform::ui::Button& btnTournamentDetails() const { return *btnTournamentDetails_; }
  platform::ui::Label& lblTeam1Score() const { return *lblTeam1Score_; }
  platform::ui::Label& lblTeam2Score() const { return *lblTeam2Score_; }
  platform::ui::View& team1Container() const { return *team1Container_; }
  platform::ui::View& team2Container() const { return *team2Container_; }
  platform::ui::Label& lblTeam1() const { return *lblTeam1_; }
  platform::ui::Label& lblTeam2() const { return *lblTeam2_; }
  platform::ui::ImageView& team1WinnerBadge() const { return *team1WinnerBadge_; }
  platform::ui::ImageView& team2WinnerBadge() const { return *team2WinnerBadge_; }
  const std::shared_ptr<platform::ui::ImageView>& team1IconView() const { return team1IconView_; }
  const std::shared_ptr<platform::ui::ImageView>& team2IconView() const { return team2IconView_; }

  void configureTheme() override;
  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  // A match under way or ended: the scores in place of "vs", the details button shown.
  void showScores(const KWTournamentMatchBasicInfo& match);
  // Which badge takes room: none unless the match ended with that side's win.
  bool badge1Shown_ = false;
  bool badge2Shown_ = false;
  bool hasMatch_ = false;
  KWTournamentMatchBasicInfo tournamentMatch_;
  std::shared_ptr<platform::ui::View> centerContentContainer_, vsContainer_;
  std::shared_ptr<platform::ui::Label> lblTime_, lblVS_;
  std::shared_ptr<platform::ui::Button> btnTournamentDetails_;
  std::shared_ptr<platform::ui::Label> lblTeam1Score_, lblTeam2Score_;
  std::shared_ptr<platform::ui::View> team1PositionContainer_, team1Container_;
  std::shared_ptr<platform::ui::Label> lblTeam1_;
  std::shared_ptr<platform::ui::ImageView> team1WinnerBadge_;
  std::shared_ptr<platform::ui::View> team2PositionContainer_, team2Container_;
  std::shared_ptr<platform::ui::Label> lblTeam2_;
  std::shared_ptr<platform::ui::ImageView> team2WinnerBadge_;
  std::shared_ptr<platform::ui::ImageView> team1IconView_, team2IconView_;
};

class KWTournamentMatchElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 90;
  explicit KWTournamentMatchElement(KWTournamentMatchBasicInfo match);
  std::string className() const override { return "KWTournamentMatchElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }
  const KWTournamentMatchBasicInfo& tournamentMatch() const { return tournamentMatch_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentMatchElement>(tournamentMatch_);
  }

 private:
  KWTournamentMatchBasicInfo tournamentMatch_;
};

}  // namespace tolvan
