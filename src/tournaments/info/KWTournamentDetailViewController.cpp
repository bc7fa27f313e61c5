/*
 * Runs the screen of one tournament: a collapsing banner on top, a set of segmented pages below it
 * and a back button over both. Loading the view builds the banner and the button and then requests
 * the record; its arrival, at first or through a pull to refresh, goes through setTournament,
 * which builds the pages and fills the banner. Scrolling in the schedule resizes the banner, and
 * the pages' frame is then derived from the banner's. The banner's frame is thus the one source
 * for the split of the screen.
 */
#include "tournaments/info/KWTournamentDetailViewController.h"

#include <algorithm>

#include "hub/KWClientStream.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "tournaments/data/KWTournamentCalendarOpts.h"
#include "tournaments/data/KWTournamentManager.h"
#include "tournaments/info/KWTournamentBanner.h"
#include "tournaments/schedule/TournamentScheduleLogicTournament.h"
#include "tournaments/screens/KWTournamentScreenServices.h"
#include "tournaments/team/KWTournamentTeamInfoBanner.h"
#include "tournaments/team/KWTournamentTeamInfoViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/views/KWSegmentedViewController.h"
#include "ui/views/KWViewAdditions.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using platform::ui::Rect;

KWTournamentDetailViewController::KWTournamentDetailViewController(uint64_t tournamentID, uint32_t gameID,
                                                                   KWScreenContext context)
    : tournamentID_(tournamentID), gameID_(gameID), context_(std::move(context)) {}

std::shared_ptr<KWTournamentDetailViewController> KWTournamentDetailViewController::initWithTournamentID(
    uint64_t tournamentID, uint32_t gameID, KWScreenContext context) {
  return KWViewController::make<KWTournamentDetailViewController>(tournamentID, gameID, std::move(context));
}

// Accepts an address only if it parses, counts as HTTP and names a host; makeWebPage uses this to
// decide whether a page exists at all.
bool KWTournamentDetailViewController::isPageURL(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  return parsed && parsed->isHTTP() && !parsed->host().empty();
}

void KWTournamentDetailViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto& root = *view();
  const double w = root.bounds().width();
  // The height follows from the width: 354 wide gives 354 / 1.77 = 200 high.
  banner_ = std::make_shared<KWTournamentBanner>(Rect{0, 0, w, w / 1.77});
  root.addSubview(banner_);

  backBtn_ = kwTournamentBannerBackButton(kBackButtonID);
  auto weak = platform::weakSelf(this);
  // The screen owns the button, so a strong capture here would make the two keep each other alive.
  backBtn_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto screen = weak.lock()) screen->didTapBackButton();
  });
  root.addSubview(backBtn_);
  // Comes last because setTournament uses both the banner and the back button without checking
  // them.
  requestData();
}

void KWTournamentDetailViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const double bottom = kw_safeAreaInsets(*view()).bottom;
  // Only a changed inset is passed on, so repeated layout passes leave the calendar alone.
  if (calendarVC_ && calendarVC_->bottomSafeAreaInset() != bottom)
    calendarVC_->setBottomSafeAreaInset(bottom);
}

void KWTournamentDetailViewController::requestData() {
  auto hub = context_.lockHub();
  auto tournaments = hub ? hub->manager<KWTournamentManager>() : nullptr;
  // Leaving before the loading indicator appears matters, since only the callbacks below take it
  // away again.
  if (!tournaments) return;
  hudShowLoadingInView(*this);
  auto weak = platform::weakSelf(this);
  tournaments->requestTournament(tournamentID_, false)
      .subscribe(
          lifetime_,
          [weak](const KWTournament& tournament) {
            auto self = weak.lock();
            if (!self) return;
            self->setTournament(tournament);
            hudHideInView(*self);
          },
          [weak](const platform::Error&) {
            // A failure only ends the indicator; the banner and the back button stay, so the user
            // can still leave.
            if (auto self = weak.lock()) hudHideInView(*self);
          });
}

rx::Signal<rx::Unit> KWTournamentDetailViewController::fetchDataOnPullToRefreshFromVC(
    KWTournamentInfoViewController&) {
  auto hub = context_.lockHub();
  auto tournaments = hub ? hub->manager<KWTournamentManager>() : nullptr;
  // Without a manager the refresh still delivers a value and does not fail, so the page that asked
  // can end its refresh.
  if (!tournaments) return rx::Signal<rx::Unit>::just(rx::Unit());
  auto weak = platform::weakSelf(this);
  // The record is applied inside the map step, so the screen is already updated when the
  // subscriber gets its value. Errors pass through to that subscriber, unlike in requestData,
  // which handles them itself.
  return tournaments->requestTournament(tournamentID_, true).map([weak](const KWTournament& tournament) {
    if (auto self = weak.lock()) self->setTournament(tournament);
    return rx::Unit();
  });
}

// Null means that the tournament has no such page, and the caller then leaves out the segment.
std::shared_ptr<platform::ui::ViewController> KWTournamentDetailViewController::makeWebPage(
    const std::string& url, const std::string& phrase) {
  if (url.empty()) return nullptr;
  if (!isPageURL(url)) return nullptr;  // a page of the server's record, never another scheme
  const auto title = kwPhraseOf(context_, phrase);
  auto page = context_.port<KWTournamentScreenServices>()->makeWebPage(url, title);
  if (page) page->setTitle(title);
  return page;
}

void KWTournamentDetailViewController::setTournament(const KWTournament& tournament) {
  // An equal record changes nothing, so a refresh without news keeps the present pages and
  // whatever the user has open in them.
  if (tournament_ && *tournament_ == tournament) return;
  tournament_ = tournament;

  // The order of insertion is the order of the segments: info, leaderboard, related info,
  // calendar. The first and the last are always there, so the set has two to four pages.
  std::vector<std::shared_ptr<platform::ui::ViewController>> pages;
  auto self = platform::sharedSelf(this);
  infoVC_ = KWTournamentInfoViewController::initWithTournament(tournament);
  infoVC_->setDelegate(std::static_pointer_cast<KWTournamentInfoViewControllerDelegate>(self));
  pages.push_back(infoVC_);
  if (auto leaders = makeWebPage(tournament.leaderBoardURL, "ky_tournament_leaderboard"))
    pages.push_back(leaders);
  if (auto related = makeWebPage(tournament.relatedInfoURL, "ky_tournament_related_info"))
    pages.push_back(related);
  auto logic = std::make_shared<TournamentScheduleLogicTournament>(
      context_.hub(), KWTournamentCalendarOpts(gameID_, tournamentID_));
  calendarVC_ = TournamentScheduleViewController::initWithLogic(
      logic, std::static_pointer_cast<TournamentScheduleViewControllerDelegate>(self), context_);
  calendarVC_->setTitle(kwPhraseOf(context_, "ky_calendar"));
  // A new calendar has not seen the current inset, and viewDidLayoutSubviews may not run again
  // soon, so it is given here too.
  if (isViewLoaded()) calendarVC_->setBottomSafeAreaInset(kw_safeAreaInsets(*view()).bottom);
  pages.push_back(calendarVC_);
  infoVC_->setShowIntroHeader(pages.size() == 1);

  // The earlier set goes: a new record brings a complete new set of pages.
  if (segmentedVC_) {
    // The platform's order for removing a child: announce the move, take its view out, then detach
    // the controller.
    segmentedVC_->willMoveToParentViewController(nullptr);
    segmentedVC_->view()->removeFromSuperview();
    segmentedVC_->removeFromParentViewController();
  }
  segmentedVC_ = KWViewController::make<KWSegmentedViewController>();
  // The count must be read before the next line, which moves the vector away.
  segmentedVC_->setHeaderHeight(pages.size() >= 2 ? 41 : 0);
  segmentedVC_->setSegmentVCs(std::move(pages));
  addChildViewController(segmentedVC_);
  // Directly below the back button means above the banner, so the button stays visible and can be
  // tapped.
  view()->insertSubviewBelow(segmentedVC_->view(), backBtn_.get());
  segmentedVC_->didMoveToParentViewController(this);
  // Uses the banner's present frame, so a record arriving while the banner is collapsed does not
  // push the pages down.
  updateSegmentViewFrame();
  banner_->configBannerContents(tournament);
}

void KWTournamentDetailViewController::updateSegmentViewFrame() {
  if (!segmentedVC_ || !banner_) return;
  const auto b = banner_->frame();
  // The pages take what the banner leaves: with a view 700 high, a banner of 200 gives them 500,
  // and one of 64 gives them 636. The clamp covers a view lower than the banner.
  segmentedVC_->view()->setFrame(
      Rect{0, b.maxY(), b.width(), std::max(0.0, view()->bounds().height() - b.height())});
}

void KWTournamentDetailViewController::tournamentScheduleViewControllerDidScroll(
    TournamentScheduleViewController&, double d) {
  // The banner moves at half the speed of the list.
  if (banner_ && kwTournamentCollapseBanner(*banner_, d * 0.5, *this, maxBannerHeight_, minBannerHeight_))
    updateSegmentViewFrame();
}

void KWTournamentDetailViewController::didTapBackButton() {
  // Does nothing when the screen is not inside a navigation controller.
  if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace tolvan
