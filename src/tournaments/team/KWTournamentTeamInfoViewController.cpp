/*
 * Assembles a team's page and keeps its parts in step. viewDidLoad creates the banner first, then
 * the two pages and the segmented container below it, and the back button last. Scroll reports
 * from both pages end in segmentControllersDidScroll, which resizes the one shared banner and then
 * moves the container to its new bottom edge. The details page also delivers the team data that
 * fills the screen title and the banner.
 */
#include "tournaments/team/KWTournamentTeamInfoViewController.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "tournaments/schedule/TournamentScheduleLogicTeam.h"
#include "tournaments/team/KWTournamentTeamInfoBanner.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWSegmentedViewController.h"
#include "ui/views/KWViewAdditions.h"

namespace tolvan {

using platform::ui::Rect;

// A bar of height 0 is treated like a missing navigation controller: both give 44, so with a
// status bar of 20 the result is 64.
double kwTournamentCollapsedBannerHeight(const platform::ui::ViewController& screen) {
  auto* nav = screen.navigationController();
  const double bar = nav ? nav->navigationBar().frame().height() : 0;
  return (bar > 0 ? bar : 44) + kwTournamentStatusBarHeight();
}

KWTournamentTeamInfoViewController::KWTournamentTeamInfoViewController(uint32_t gameID, uint64_t teamID,
                                                                       KWScreenContext context)
    : gameID_(gameID), teamID_(teamID), context_(std::move(context)) {}

std::shared_ptr<KWTournamentTeamInfoViewController> KWTournamentTeamInfoViewController::initWithGameID(
    uint32_t gameID, uint64_t teamID, KWScreenContext context) {
  return KWViewController::make<KWTournamentTeamInfoViewController>(gameID, teamID, std::move(context));
}

// The pages take this screen as their delegate through a shared pointer, so the setup waits until
// the screen is owned by one and cannot move into the constructor.
void KWTournamentTeamInfoViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto& root = *view();
  const double w = root.bounds().width();
  // The height follows from the width: 375 wide gives about 212. The first scroll records this
  // height as the fully open one.
  banner_ = KWTournamentTeamInfoBanner::create(Rect{0, 0, w, w / 1.77});
  root.addSubview(banner_);

  auto self = platform::sharedSelf(this);
  teamDetailsVC_ = TournamentTeamDetailsViewController::initWithTeamID(
      teamID_, std::static_pointer_cast<TournamentTeamDetailsViewControllerDelegate>(self), context_);
  const auto language = kwLanguageOf(context_);
  teamDetailsVC_->setTitle(language->localizedPhrase("ky_team_intro"));
  auto logic = std::make_shared<TournamentScheduleLogicTeam>(context_.hub(), gameID_, teamID_);
  scheduleVC_ = TournamentScheduleViewController::initWithLogic(
      logic, std::static_pointer_cast<TournamentScheduleViewControllerDelegate>(self), context_);
  scheduleVC_->setTitle(language->localizedPhrase("ky_team_schedule"));

  segmentedVC_ = KWViewController::make<KWSegmentedViewController>();
  segmentedVC_->setSegmentVCs({teamDetailsVC_, scheduleVC_});
  segmentedVC_->setHeaderHeight(41);
  addChildViewController(segmentedVC_);
  root.addSubview(segmentedVC_->view());
  segmentedVC_->didMoveToParentViewController(this);
  // Needs both the banner and the container in place; it returns without doing anything if either
  // is missing.
  updateSegmentViewFrame();

  backBtn_ = kwTournamentBannerBackButton(kBackButtonID);
  // The handler holds the screen weakly, since the screen owns the button and a strong capture
  // would form a cycle.
  auto weak = platform::weakSelf(this);
  backBtn_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto screen = weak.lock()) screen->didTapBackButton();
  });
  // Added after the container and the banner so that it lies on top of both and can be tapped.
  root.addSubview(backBtn_);
  passSafeAreaInset();
  configureTheme();
}

void KWTournamentTeamInfoViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  passSafeAreaInset();
}

// Runs at load and after later layouts. A page is given the inset only when it differs from the
// one it has, so repeated layouts with the same inset set nothing.
void KWTournamentTeamInfoViewController::passSafeAreaInset() {
  if (!isViewLoaded()) return;
  const double bottom = kw_safeAreaInsets(*view()).bottom;
  if (teamDetailsVC_ && teamDetailsVC_->safeAreaInsetBottom() != bottom)
    teamDetailsVC_->setSafeAreaInsetBottom(bottom);
  if (scheduleVC_ && scheduleVC_->bottomSafeAreaInset() != bottom)
    scheduleVC_->setBottomSafeAreaInset(bottom);
}

// The background is set only once the view exists, so a theme change before loading does not touch
// it; viewDidLoad calls this again at its end.
void KWTournamentTeamInfoViewController::configureTheme() {
  KWViewController::configureTheme();
  if (isViewLoaded()) view()->setBackgroundColor(kwAppThemeOf(context_)->common()->tableGapColor());
}

// The container takes what the banner leaves: in a view 667 high with a banner of 212 it starts at
// 212 and is 455 high. The height is held at 0 or more.
void KWTournamentTeamInfoViewController::updateSegmentViewFrame() {
  if (!segmentedVC_ || !banner_) return;
  const auto b = banner_->frame();
  segmentedVC_->view()->setFrame(
      Rect{0, b.maxY(), b.width(), std::max(0.0, view()->bounds().height() - b.height())});
}

// The two height limits start at 0 and are filled in by the first call. From 212 with a lower
// limit of 64, a distance of 50 gives a height of 162 and a progress of 98 / 148, about 0.66. When
// the banner is already at the end of its travel the call returns false and the container stays
// put.
void KWTournamentTeamInfoViewController::segmentControllersDidScroll(double distance) {
  if (banner_ && kwTournamentCollapseBanner(*banner_, distance, *this, maxBannerHeight_, minBannerHeight_))
    updateSegmentViewFrame();
}

void KWTournamentTeamInfoViewController::didTapBackButton() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void KWTournamentTeamInfoViewController::tournamentTeamDetailsViewControllerDidScroll(
    TournamentTeamDetailsViewController&, double d) {
  segmentControllersDidScroll(d);
}

// Until this arrives the banner has no name or team icon from this screen.
void KWTournamentTeamInfoViewController::tournamentTeamDetailsViewControllerDidUpdateTeamInfo(
    TournamentTeamDetailsViewController&, const KWTournamentTeamDetails& team) {
  setTitle(team.teamName);
  if (banner_) banner_->setContents(team.icon, team.teamName);
}

void KWTournamentTeamInfoViewController::tournamentScheduleViewControllerDidScroll(
    TournamentScheduleViewController&, double d) {
  segmentControllersDidScroll(d);
}

}  // namespace tolvan
