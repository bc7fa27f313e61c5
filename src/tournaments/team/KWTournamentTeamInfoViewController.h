#pragma once
// The page of one team of one game: the collapsing banner (team icon and
// name over "bg_intro_head") with a round back button, over two swipeable
// pages, the team introduction (description and members) and the team's
// schedule. Scrolling either page shrinks the banner by the scrolled
// distance down to the navigation bar plus the status bar and grows it
// back up to its first height; the pages follow its bottom edge. The screen
// draws its own bar and always asks for the light status bar.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "tournaments/screens/TournamentScheduleViewController.h"
#include "tournaments/team/TournamentTeamDetailsViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWLayoutableButton;
class KWSegmentedViewController;
class KWTournamentTeamInfoBanner;

class KWTournamentTeamInfoViewController : public KWViewController,
                                           public TournamentTeamDetailsViewControllerDelegate,
                                           public TournamentScheduleViewControllerDelegate {
 public:
  static constexpr const char* kBackButtonID = "KWTournamentTeamInfoViewController.back";

  static std::shared_ptr<KWTournamentTeamInfoViewController> initWithGameID(uint32_t gameID, uint64_t teamID,
                                                                            KWScreenContext context);
  KWTournamentTeamInfoViewController(uint32_t gameID, uint64_t teamID, KWScreenContext context);
  std::string className() const override { return "KWTournamentTeamInfoViewController"; }

  uint32_t gameID() const { return gameID_; }
  uint64_t teamID() const { return teamID_; }
  const std::shared_ptr<KWTournamentTeamInfoBanner>& banner() const { return banner_; }
  const std::shared_ptr<KWLayoutableButton>& backBtn() const { return backBtn_; }
  const std::shared_ptr<KWSegmentedViewController>& segmentedVC() const { return segmentedVC_; }
  const std::shared_ptr<TournamentTeamDetailsViewController>& teamDetailsVC() const { return teamDetailsVC_; }
  const std::shared_ptr<TournamentScheduleViewController>& scheduleVC() const { return scheduleVC_; }
  double maxBannerHeight() const { return maxBannerHeight_; }
  double minBannerHeight() const { return minBannerHeight_; }

  bool showNavigationBar() const override { return false; }
  bool overridesStatusBarStyle() const override { return true; }
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
    return platform::ui::StatusBarStyle::LightContent;
  }
  void viewDidLoad() override;
  // The safe area may change at any layout: the pages get its bottom inset anew.
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  void segmentControllersDidScroll(double distance);
  void updateSegmentViewFrame();
  void didTapBackButton();

  void tournamentTeamDetailsViewControllerDidScroll(TournamentTeamDetailsViewController&, double d) override;
  void tournamentTeamDetailsViewControllerDidUpdateTeamInfo(TournamentTeamDetailsViewController&,
                                                            const KWTournamentTeamDetails& team) override;
  void tournamentScheduleViewControllerDidScroll(TournamentScheduleViewController&, double d) override;

 private:
  void passSafeAreaInset();

  uint32_t gameID_;
  uint64_t teamID_;
  KWScreenContext context_;
  std::shared_ptr<KWTournamentTeamInfoBanner> banner_;
  std::shared_ptr<KWLayoutableButton> backBtn_;
  std::shared_ptr<KWSegmentedViewController> segmentedVC_;
  std::shared_ptr<TournamentTeamDetailsViewController> teamDetailsVC_;
  std::shared_ptr<TournamentScheduleViewController> scheduleVC_;
  double maxBannerHeight_ = 0;
  double minBannerHeight_ = 0;
};

// The collapsed height of a tournament screen's banner: the navigation
// bar's height (44 without a navigation controller) plus the status bar's.
double kwTournamentCollapsedBannerHeight(const platform::ui::ViewController& screen);

// A tournament screen's banner after its lists moved by `distance` (up is
// positive): its height between the first one and the collapsed one, its
// progress 1 when fully open. False (nothing changed) when it already is
// at the end the move goes towards.
template <class Banner>
bool kwTournamentCollapseBanner(Banner& banner, double distance, const platform::ui::ViewController& screen,
                                double& maxHeight, double& minHeight) {
  const double h = banner.frame().height();
  if (maxHeight == 0) maxHeight = h;
  if (minHeight == 0) minHeight = kwTournamentCollapsedBannerHeight(screen);
  if (distance > 0 && h <= minHeight) return false;
  if (distance < 0 && h >= maxHeight) return false;
  const double n = std::max(std::min(maxHeight, h - distance), minHeight);
  const double range = maxHeight - minHeight;
  banner.setProgress(range > 0 ? (n - minHeight) / range : 1);
  auto f = banner.frame();
  f.size.height = n;
  banner.setFrame(f);
  banner.layoutIfNeeded();
  return true;
}

}  // namespace tolvan
