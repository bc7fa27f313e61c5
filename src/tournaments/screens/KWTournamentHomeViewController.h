#pragma once
// The tournament home of one game: the schedule page and the team page under
// a segment header, schedule first. Its root view is the script UI host's
// view-cycle view: as a top-level tab ("tab") it reloads the schedule and
// logs "tournament_calender_view" each time the host reports that the tab is
// about to appear; inside another tab ("subtab") it logs
// "tournament_home_view" at every appearance instead. Both records carry the
// portal's current game (0 without one), not the options' game.

#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "tournaments/data/KWTournamentOpts.h"
#include "tournaments/screens/TournamentScheduleViewController.h"
#include "ui/views/KWSegmentedViewController.h"

namespace tolvan {

class TournamentTeamListViewController;

class KWTournamentHomeViewController : public KWSegmentedViewController,
                                       public TournamentScheduleViewControllerDelegate {
 public:
  static std::shared_ptr<KWTournamentHomeViewController> initWithTournamentOpts(const KWTournamentOpts& opts,
                                                                                KWScreenContext context);
  KWTournamentHomeViewController(const KWTournamentOpts& opts, KWScreenContext context);
  std::string className() const override { return "KWTournamentHomeViewController"; }

  const KWTournamentOpts& opts() const { return opts_; }
  const std::shared_ptr<TournamentScheduleViewController>& scheduleVC() const { return scheduleVC_; }
  const std::shared_ptr<TournamentTeamListViewController>& teamListingVC() const { return teamListingVC_; }

  void loadView() override;
  void viewDidAppear(bool animated) override;
  void tournamentScheduleViewControllerDidScroll(TournamentScheduleViewController&, double) override {}

 private:
  void setUpPages();
  void hostViewWillAppear();
  void logView(const std::string& key) const;

  KWTournamentOpts opts_;
  KWScreenContext context_;
  std::shared_ptr<TournamentScheduleViewController> scheduleVC_;
  std::shared_ptr<TournamentTeamListViewController> teamListingVC_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
