#pragma once
// The teams page of a game's tournament home: one row per team (30-point
// icon, name, disclosure arrow), in the manager's order. The page asks for
// the list at creation (retried once the network is back after a connection
// failure) and shows the loading HUD until the first answer; a pull fetches
// anew, past the manager's cache, and replaces the whole list. A tap asks
// for the team's info screen.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Subject.h"
#include "tournaments/data/KWTournamentTeam.h"
#include "ui/screens/KWElementsViewController.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWRequestRetryHelper;
class KWTournamentManager;

class TournamentTeamListViewController : public KWElementsViewController {
 public:
  static constexpr const char* kPlaceholderImage = "tournament_nav_ic_default_team";

  // Made and started: the first request goes out at once.
  static std::shared_ptr<TournamentTeamListViewController> initWithGameID(uint32_t gameID,
                                                                          KWScreenContext context);
  TournamentTeamListViewController(uint32_t gameID, KWScreenContext context);
  ~TournamentTeamListViewController() override;
  std::string className() const override { return "TournamentTeamListViewController"; }

  uint32_t gameID() const { return gameID_; }
  const std::optional<std::vector<KWTournamentTeam>>& teamArr() const { return teamArr_; }
  const std::shared_ptr<platform::ui::Image>& teamPlaceholder() const { return teamPlaceholder_; }
  void viewDidLoad() override;
  // The pull-to-refresh handler.
  void didPullToRefresh();

 private:
  void startFirstRequest();
  void didReceiveTeams(const std::vector<KWTournamentTeam>& teams);
  void build(RZRootElement& root);
  std::shared_ptr<KWTournamentManager> manager() const;

  uint32_t gameID_;
  KWScreenContext context_;
  std::optional<std::vector<KWTournamentTeam>> teamArr_;
  std::shared_ptr<platform::ui::Image> teamPlaceholder_;
  rx::Subject<rx::Unit> released_;
  std::shared_ptr<KWRequestRetryHelper> retryHelper_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
