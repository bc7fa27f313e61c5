#pragma once
// The team introduction page of the team screen: the team's description
// and, under the member-list title row, one row per member. It asks for the
// team at creation (retried once the network is back after a connection
// failure), shows the loading HUD until the first answer, tells its owner
// when a team arrives (the owner fills its banner) and how far the user
// scrolls (the owner collapses its banner). A member's live button opens
// the member's channel in the picture-in-picture player, the assist button
// the member's web page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Subject.h"
#include "tournaments/data/KWTournamentTeam.h"
#include "tournaments/team/KWTournamentTeamMemberElement.h"
#include "tournaments/team/TournamentTeamDetailsDatasource.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWRequestRetryHelper;
class RZRootElement;
class TournamentTeamDetailsViewController;

class TournamentTeamDetailsViewControllerDelegate {
 public:
  virtual ~TournamentTeamDetailsViewControllerDelegate() = default;
  virtual void tournamentTeamDetailsViewControllerDidScroll(TournamentTeamDetailsViewController&, double) {}
  virtual void tournamentTeamDetailsViewControllerDidUpdateTeamInfo(TournamentTeamDetailsViewController&,
                                                                    const KWTournamentTeamDetails&) {}
};

class TournamentTeamDetailsViewController : public KWViewController,
                                            public KWTournamentTeamMemberElementDelegate,
                                            public TournamentTeamDetailsDatasourceDelegate {
 public:
  // Made and started: the request goes out at once.
  static std::shared_ptr<TournamentTeamDetailsViewController> initWithTeamID(
      uint64_t teamID, std::weak_ptr<TournamentTeamDetailsViewControllerDelegate> delegate,
      KWScreenContext context);
  TournamentTeamDetailsViewController(uint64_t teamID,
                                      std::weak_ptr<TournamentTeamDetailsViewControllerDelegate> delegate,
                                      KWScreenContext context);
  ~TournamentTeamDetailsViewController() override;
  std::string className() const override { return "TournamentTeamDetailsViewController"; }

  uint64_t teamID() const { return teamID_; }
  const std::optional<KWTournamentTeamDetails>& team() const { return team_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<TournamentTeamDetailsDatasource>& datasource() const { return datasource_; }
  double safeAreaInsetBottom() const { return safeAreaInsetBottom_; }
  void setSafeAreaInsetBottom(double inset);

  void viewDidLoad() override;
  void configureTheme() override;
  void refresh();

  void tournamentTeamMemberElementDidTapLive(KWTournamentTeamMemberElement& element) override;
  void tournamentTeamMemberElementDidTapAssist(KWTournamentTeamMemberElement& element) override;
  void tournamentTeamDetailsDatasourceDidScroll(TournamentTeamDetailsDatasource&, double distance) override;

 private:
  void startRequest();
  void didReceiveTeam(const KWTournamentTeamDetails& team);
  void build(RZRootElement& root);

  uint64_t teamID_;
  std::weak_ptr<TournamentTeamDetailsViewControllerDelegate> delegate_;
  KWScreenContext context_;
  std::optional<KWTournamentTeamDetails> team_;
  double safeAreaInsetBottom_ = 0;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<TournamentTeamDetailsDatasource> datasource_;
  rx::Subject<rx::Unit> released_;
  std::shared_ptr<KWRequestRetryHelper> retryHelper_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
