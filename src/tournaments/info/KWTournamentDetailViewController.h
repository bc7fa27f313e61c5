#pragma once
// The page of one tournament: its collapsing banner with a back button over
// its pages, the introduction, the leader board and related information
// when the tournament has them (in-app web pages), and its schedule, under a
// segment header when there are two or more. Scrolling the schedule moves
// the banner at half the list's speed between its first height and the bar.
// The tournament loads when the view loads (a cached copy may come first);
// a record equal to the one shown changes nothing, any other rebuilds the
// pages. Only http(s) addresses of the server's record become pages: the
// pages load them past the stack's special-address check.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "tournaments/data/KWTournamentTeam.h"
#include "tournaments/info/KWTournamentInfoViewController.h"
#include "tournaments/screens/TournamentScheduleViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWLayoutableButton;
class KWSegmentedViewController;
class KWTournamentBanner;

class KWTournamentDetailViewController : public KWViewController,
                                         public KWTournamentInfoViewControllerDelegate,
                                         public TournamentScheduleViewControllerDelegate {
 public:
  static constexpr const char* kBackButtonID = "KWTournamentDetailViewController.back";

  static std::shared_ptr<KWTournamentDetailViewController> initWithTournamentID(uint64_t tournamentID,
                                                                                uint32_t gameID,
                                                                                KWScreenContext context);
  KWTournamentDetailViewController(uint64_t tournamentID, uint32_t gameID, KWScreenContext context);
  std::string className() const override { return "KWTournamentDetailViewController"; }

  // The address a tournament page may load: http or https only.
  static bool isPageURL(const std::string& url);

  uint64_t tournamentID() const { return tournamentID_; }
  uint32_t gameID() const { return gameID_; }
  const std::optional<KWTournament>& tournament() const { return tournament_; }
  const std::shared_ptr<KWTournamentBanner>& banner() const { return banner_; }
  const std::shared_ptr<KWLayoutableButton>& backBtn() const { return backBtn_; }
  const std::shared_ptr<KWSegmentedViewController>& segmentedVC() const { return segmentedVC_; }
  const std::shared_ptr<TournamentScheduleViewController>& calendarVC() const { return calendarVC_; }
  const std::shared_ptr<KWTournamentInfoViewController>& infoVC() const { return infoVC_; }
  double maxBannerHeight() const { return maxBannerHeight_; }
  double minBannerHeight() const { return minBannerHeight_; }

  bool showNavigationBar() const override { return false; }
  bool overridesStatusBarStyle() const override { return true; }
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
    return platform::ui::StatusBarStyle::LightContent;
  }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void setTournament(const KWTournament& tournament);
  void updateSegmentViewFrame();
  void didTapBackButton();

  rx::Signal<rx::Unit> fetchDataOnPullToRefreshFromVC(KWTournamentInfoViewController& page) override;
  void tournamentScheduleViewControllerDidScroll(TournamentScheduleViewController&, double d) override;

 private:
  void requestData();
  std::shared_ptr<platform::ui::ViewController> makeWebPage(const std::string& url,
                                                            const std::string& phrase);

  uint64_t tournamentID_;
  uint32_t gameID_;
  KWScreenContext context_;
  std::optional<KWTournament> tournament_;
  std::shared_ptr<KWTournamentBanner> banner_;
  std::shared_ptr<KWLayoutableButton> backBtn_;
  std::shared_ptr<KWSegmentedViewController> segmentedVC_;
  std::shared_ptr<TournamentScheduleViewController> calendarVC_;
  std::shared_ptr<KWTournamentInfoViewController> infoVC_;
  double maxBannerHeight_ = 0;
  double minBannerHeight_ = 0;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
