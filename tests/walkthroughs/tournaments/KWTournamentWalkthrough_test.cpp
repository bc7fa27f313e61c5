// The tournaments as a person reaches them in the app: the portal page's
// Tournaments tab shows the schedule around today (today's header marked,
// the live match with its red pill, win badges on ended matches); dragging
// pages in later and earlier days past the loading rows to the end rows;
// the badge returns to today and, with today in sight, reloads; the live
// match that opens straight into its stream plays channel 1001 in the
// picture-in-picture player; the Teams page lists the game's teams and a
// pull refreshes them; a team row opens the team screen, whose member plays
// channel 1001; a tournament row opens the tournament with its web pages
// and schedule; the Home tab's carousel turns through the live matches and
// opens the first one's channel. Pictures of each step go to the UI gallery.
#include <gtest/gtest.h>

#include "app/KWAppHandoff.h"

#include "devserver/ContentFiles.h"
#include "devserver/Faults.h"
#include "devserver/LiveApi.h"
#include "devserver/TournamentService.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPIPViewController.h"
#include "live/player/KWHLSPlayerView.h"
#include "live/player/KWTVStreamViewController.h"
#include "platform/foundation/Configuration.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/KWPortalRootViewController.h"
#include "tournaments/info/KWTournamentBanner.h"
#include "tournaments/info/KWTournamentDetailViewController.h"
#include "tournaments/info/KWTournamentInfoViewController.h"
#include "tournaments/match/KWRCTLiveMatchView.h"
#include "tournaments/match/KWTournamentLiveBanner.h"
#include "tournaments/match/KWTournamentMatchRoundElement.h"
#include "tournaments/match/KWTournamentMatchViewController.h"
#include "tournaments/match/KWTournamentSectionViewController.h"
#include "tournaments/schedule/TournamentScheduleLogic.h"
#include "tournaments/screens/KWRCTTournamentWrapperView.h"
#include "tournaments/screens/KWTournamentBackToAnchorBtn.h"
#include "tournaments/screens/KWTournamentElement.h"
#include "tournaments/screens/KWTournamentHomeViewController.h"
#include "tournaments/screens/KWTournamentMatchElement.h"
#include "tournaments/screens/KWTournamentMatchEmptyView.h"
#include "tournaments/screens/TournamentScheduleDatasource.h"
#include "tournaments/screens/TournamentScheduleViewController.h"
#include "tournaments/screens/TournamentTeamListViewController.h"
#include "tournaments/team/KWTournamentTeamInfoBanner.h"
#include "tournaments/team/KWTournamentTeamInfoViewController.h"
#include "tournaments/team/KWTournamentTeamMemberElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/views/KWSegmentedViewController.h"
#include "ui/views/KWTouchableOpacity.h"
#include "util/DateFormatting.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using FetchState = TournamentScheduleDatasource::FetchState;
using devserver::TournamentService;

class KWTournamentWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  static constexpr uint64_t kFanUID = 7305;
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("fan", "fan-password", kFanUID);
    devserver::LiveApi::of(server())->seedDemo(kFanUID);
    if (useContentCDN()) {
      // The content CDN as `make run` names it in its ports file.
      auto shipped = platform::Configuration::loadDefault(std::nullopt);
      ASSERT_TRUE(shipped);
      nlohmann::json doc = platform::Configuration::current()->document();
      doc.merge_patch(shipped->devserverOverlay({{"cdn", devserver::ContentFiles::portsEntry(server())}}));
      platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    }
    launchWithAccount("fan", "fan-password");
  }
  virtual bool useContentCDN() const { return false; }
  // The messenger holds the fan's session: the app has signed in.
  bool signedIn() { return messenger().connectionsOf(kFanUID) > 0; }
  KWUIPortalStack* portal() {
    return dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get());
  }
  void settle() {
    runUntilIdle();
    window()->layoutIfNeeded();
    runUntilIdle();
  }
  // The tournament tab's home as the portal hosts it; null until it is there.
  std::shared_ptr<KWTournamentHomeViewController> tournamentHome() {
    auto* wrapper =
        dynamic_cast<KWRCTTournamentWrapperView*>(kwPortalPageOf(portal())->hostedView("KWTournament").get());
    return wrapper ? wrapper->tournamentVC() : nullptr;
  }
  // The tab's schedule once it shows its first rows; null if it never did.
  std::shared_ptr<TournamentScheduleViewController> scheduleWithRows() {
    std::shared_ptr<TournamentScheduleViewController> schedule;
    const bool shown = runUntil([&] {
      auto home = tournamentHome();
      schedule = home ? home->scheduleVC() : nullptr;
      return schedule && schedule->datasource() && schedule->logic()->schedule() &&
             !schedule->tableView()->visibleCells().empty();
    });
    if (!shown) return nullptr;
    settle();
    return schedule;
  }
  // One drag over the list: up (towards later days) or down.
  void dragList(platform::ui::InputDriver& driver, platform::ui::TableView& table, bool towardsLater) {
    const auto r = driver.visibleRect(table);
    const platform::ui::Point top{r.midX(), r.minY() + 60}, bottom{r.midX(), r.maxY() - 60};
    driver.drag(towardsLater ? bottom : top, towardsLater ? top : bottom, 0.6, 12);
    advance(std::chrono::seconds(2));  // any deceleration
    settle();
  }
  KWTournamentMatchElementCell* visibleMatchCell(platform::ui::TableView& table, uint64_t matchID) {
    for (const auto& cell : table.visibleCells()) {
      auto* own = dynamic_cast<KWTournamentMatchElementCell*>(cell.get());
      if (own && own->tournamentMatch().matchID == matchID) return own;
    }
    return nullptr;
  }
  KWTVPIPView* pipView() {
    auto root = kwPortalPIPRootOf(portal());
    return root && root->pipController() ? root->pipController()->pipView().get() : nullptr;
  }
  // The picture-in-picture player shows the channel over the whole portal.
  bool playsFull(uint64_t channelID) {
    auto root = kwPortalPIPRootOf(portal());
    auto provider = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    auto* pip = pipView();
    return provider && provider->channelID() == channelID && pip && pip->state() == KWTVPIPViewStateFull;
  }
  template <class T>
  T* top() {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    return nav ? dynamic_cast<T*>(nav->topViewController()) : nullptr;
  }
};

TEST_F(KWTournamentWalkthroughTest, ScheduleAroundTodayPagesBothWaysPlaysTheLiveMatchAndListsTheTeams) {
  ASSERT_TRUE(runUntil([&] { return signedIn() && portal() && window(); }));
  settle();
  platform::ui::InputDriver driver(window());
  ASSERT_TRUE(tapPortalTab(driver, KWRCTTournamentWrapperView::kPortalTabID));
  settle();

  // The schedule around today, anchored on the live match.
  const auto schedule = scheduleWithRows();
  ASSERT_TRUE(schedule);
  const auto home = tournamentHome();
  auto& table = *schedule->tableView();
  const auto& ds = *schedule->datasource();
  ASSERT_TRUE(ds.anchor());
  EXPECT_EQ(ds.anchor()->type, TournamentScheduleDatasource::AnchorType::liveMatch);
  const std::string todayHeader = formattedDayAndMonth(platform::clock().now()) + " Today";
  EXPECT_TRUE(driver.findByText(todayHeader)) << todayHeader;
  EXPECT_TRUE(driver.findByText("\u2022 LIVE"));
  auto* live = visibleMatchCell(table, TournamentService::kLiveMatchID);
  ASSERT_TRUE(live);
  auto* ended = visibleMatchCell(table, TournamentService::kEndedMatchID);
  ASSERT_TRUE(ended);
  EXPECT_GT(ended->team1WinnerBadge().frame().width(), 0);
  EXPECT_EQ(ended->team2WinnerBadge().frame().width(), 0);
  EXPECT_EQ(schedule->btnBackToAnchor()->mode(), 1u);
  // The teams' pictures come from the devserver.
  ASSERT_TRUE(runUntil([&] {
    auto* cell = visibleMatchCell(table, TournamentService::kLiveMatchID);
    return cell && cell->team1IconView()->image() && cell->team2IconView()->image();
  }));
  settle();
  picture("walkthrough_tournament_schedule");

  // Later days: with the schedule answering late, the loading row shows at the end.
  server().faults().set("GET", "/api/games/*", devserver::Fault::delayed(std::chrono::minutes(5)));
  for (int i = 0; i < 12 && ds.nextFetchState() != FetchState::fetching; ++i) dragList(driver, table, true);
  ASSERT_EQ(ds.nextFetchState(), FetchState::fetching);
  dragList(driver, table, true);  // the loading row into sight; no second request
  EXPECT_EQ(ds.rootElement()->sections().back(), ds.bottomLoadingSection());
  picture("walkthrough_tournament_loading_later");
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() > 0; }));
  server().faults().clearAll();
  advance(std::chrono::minutes(6));
  ASSERT_TRUE(runUntil([&] { return ds.nextFetchState() != FetchState::fetching; }));
  // On to the end: no days after +30.
  for (int i = 0; i < 40 && ds.nextFetchState() != FetchState::noMore; ++i) {
    dragList(driver, table, true);
    runUntil([&] { return ds.nextFetchState() != FetchState::fetching; });
  }
  ASSERT_EQ(ds.nextFetchState(), FetchState::noMore);
  dragList(driver, table, true);
  EXPECT_EQ(ds.rootElement()->sections().back(), ds.bottomNoMoreSection());
  EXPECT_EQ(schedule->btnBackToAnchor()->mode(), 3u);
  EXPECT_TRUE(driver.findByText("Today"));
  picture("walkthrough_tournament_later_end");

  // The badge leads back to the live match; with it in sight it reloads.
  ASSERT_TRUE(driver.tapAccessibilityId(KWTournamentBackToAnchorBtn::kAccessibilityID));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(visibleMatchCell(table, TournamentService::kLiveMatchID));
  dragList(driver, table, false);
  dragList(driver, table, true);
  EXPECT_EQ(schedule->btnBackToAnchor()->mode(), 1u);
  const int before = TournamentService::of(server())->requestCount();
  ASSERT_TRUE(driver.tapAccessibilityId(KWTournamentBackToAnchorBtn::kAccessibilityID));
  ASSERT_TRUE(runUntil([&] { return schedule->btnBackToAnchor()->animation() == 0; }));
  EXPECT_GT(TournamentService::of(server())->requestCount(), before);

  // Earlier days, to the start: nothing before -30.
  for (int i = 0; i < 60 && ds.previousFetchState() != FetchState::noMore; ++i) {
    dragList(driver, table, false);
    runUntil([&] { return ds.previousFetchState() != FetchState::fetching; });
  }
  ASSERT_EQ(ds.previousFetchState(), FetchState::noMore);
  EXPECT_EQ(ds.rootElement()->sections().front(), ds.topNoMoreSection());
  EXPECT_EQ(schedule->btnBackToAnchor()->mode(), 2u);
  EXPECT_EQ(
      ds.logic()->schedule()->tournamentScheduleByDate().front().date,
      *dateWithFormatYYYYMMDD(formattedYYYYMMDD(platform::clock().now() - std::chrono::hours(24 * 30))));
  picture("walkthrough_tournament_earlier_end");

  // The Teams page; a pull asks for the list anew.
  ASSERT_TRUE(driver.tapText("Teams"));
  advance(std::chrono::seconds(1));
  settle();
  auto teams = home->teamListingVC();
  ASSERT_TRUE(runUntil([&] { return teams->teamArr() && teams->teamArr()->size() == 8; }));
  settle();
  EXPECT_TRUE(driver.findByText("Red Foxes"));
  picture("walkthrough_tournament_teams");
  const int beforePull = TournamentService::of(server())->requestCount();
  const auto r = driver.visibleRect(*teams->tableView());
  driver.drag({r.midX(), r.minY() + 20}, {r.midX(), r.minY() + 420}, 1.5, 80);
  for (int i = 0; i < 20; ++i) {  // the bounce back runs on the clock
    advance(std::chrono::milliseconds(50));
    settle();
  }
  ASSERT_TRUE(runUntil([&] { return TournamentService::of(server())->requestCount() > beforePull; }));
  settle();
  EXPECT_EQ(teams->teamArr()->size(), 8u);

  // Back on the schedule, today again, the live match opens straight into channel 1001.
  ASSERT_TRUE(driver.tapText("Schedule"));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(driver.tapAccessibilityId(KWTournamentBackToAnchorBtn::kAccessibilityID));
  advance(std::chrono::seconds(1));
  settle();
  live = visibleMatchCell(table, TournamentService::kLiveMatchID);
  ASSERT_TRUE(live);
  ASSERT_TRUE(driver.tap(*live));
  std::shared_ptr<KWTVPIPRootController> root;
  ASSERT_TRUE(runUntil([&] {
    root = kwPortalPIPRootOf(portal());
    auto provider = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    auto* stream = provider ? provider->streamVC().get() : nullptr;
    auto* player = stream ? dynamic_cast<KWHLSPlayerView*>(stream->playerView().get()) : nullptr;
    return provider && provider->channelID() == TournamentService::kLiveChannelID && stream &&
           stream->state() == KWTVStreamStatePlaying && player && player->player()->framesShown() > 0;
  }));
  settle();
  picture("walkthrough_tournament_live_match");
}

TEST_F(KWTournamentWalkthroughTest, AScheduleRestingAtItsEndAsksAFailingServerOncePerDrag) {
  ASSERT_TRUE(runUntil([&] { return signedIn() && portal() && window(); }));
  settle();
  platform::ui::InputDriver driver(window());
  ASSERT_TRUE(tapPortalTab(driver, KWRCTTournamentWrapperView::kPortalTabID));
  const auto schedule = scheduleWithRows();
  ASSERT_TRUE(schedule);
  auto& table = *schedule->tableView();
  const auto& ds = *schedule->datasource();
  auto service = TournamentService::of(server());
  const size_t days = ds.logic()->schedule()->tournamentScheduleByDate().size();

  // The service fails from now on; the person drags to the end of the list.
  service->failEveryRequestWithStatus(500);
  const int beforeDrags = service->requestCount();
  for (int i = 0; i < 12 && ds.nextFetchState() != FetchState::fetching; ++i) dragList(driver, table, true);
  ASSERT_TRUE(runUntil([&] { return service->requestCount() > beforeDrags; }));
  ASSERT_TRUE(runUntil([&] { return ds.nextFetchState() == FetchState::ready && ds.laterWaitsForPerson(); }));
  settle();
  const int afterFailure = service->requestCount();
  // Resting there, a minute long: no further request, no loading row.
  for (int i = 0; i < 12; ++i) {
    advance(std::chrono::seconds(5));
    settle();
  }
  EXPECT_EQ(service->requestCount(), afterFailure);
  EXPECT_NE(ds.rootElement()->sections().back(), ds.bottomLoadingSection());
  EXPECT_EQ(ds.logic()->schedule()->tournamentScheduleByDate().size(), days);
  picture("walkthrough_tournament_end_failing");

  // One more drag at the end asks once more.
  dragList(driver, table, true);
  ASSERT_TRUE(runUntil([&] { return ds.nextFetchState() == FetchState::ready && ds.laterWaitsForPerson(); }));
  const int afterSecondDrag = service->requestCount();
  EXPECT_GT(afterSecondDrag, afterFailure);
  for (int i = 0; i < 6; ++i) {
    advance(std::chrono::seconds(5));
    settle();
  }
  EXPECT_EQ(service->requestCount(), afterSecondDrag);

  // The service back: the next drag brings the later days in.
  service->failEveryRequestWithStatus(std::nullopt);
  dragList(driver, table, true);
  ASSERT_TRUE(runUntil([&] { return ds.logic()->schedule()->tournamentScheduleByDate().size() > days; }));
}

TEST_F(KWTournamentWalkthroughTest, MatchScreenSwitchesRoundsCollapsesAndPlaysReplayAndLive) {
  ASSERT_TRUE(runUntil([&] { return signedIn() && portal() && window(); }));
  settle();
  platform::ui::InputDriver driver(window());
  ASSERT_TRUE(tapPortalTab(driver, KWRCTTournamentWrapperView::kPortalTabID));
  auto scheduleCell = [&](uint64_t matchID) -> KWTournamentMatchElementCell* {
    auto home = tournamentHome();
    auto schedule = home ? home->scheduleVC() : nullptr;
    if (!schedule || !schedule->logic()->schedule()) return nullptr;
    return visibleMatchCell(*schedule->tableView(), matchID);
  };
  auto topMatch = [&]() -> KWTournamentMatchViewController* {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    return nav ? dynamic_cast<KWTournamentMatchViewController*>(nav->topViewController()) : nullptr;
  };
  KWTournamentMatchElementCell* ended = nullptr;
  ASSERT_TRUE(runUntil([&] { return (ended = scheduleCell(TournamentService::kEndedMatchID)) != nullptr; }));
  settle();
  ASSERT_TRUE(driver.tap(*ended));
  KWTournamentMatchViewController* match = nullptr;
  ASSERT_TRUE(
      runUntil([&] { return (match = topMatch()) && match->sectionsVC() && match->fetchMode() == 1u; }));
  advance(std::chrono::seconds(1));
  settle();
  EXPECT_EQ(match->opts().matchID(), TournamentService::kEndedMatchID);
  EXPECT_EQ(match->opts().tournamentID(), TournamentService::kTournamentIconOnly);
  EXPECT_TRUE(driver.findByText("Night Bears"));
  EXPECT_TRUE(driver.findByText("2 : 1"));
  EXPECT_EQ(match->header()->frame().height(), KWTournamentMatchViewController::maximizedHeaderHeight());
  picture("walkthrough_tournament_match");

  // Round 2 (no detail), then back to round 1, scrolled: the header folds into the bar.
  ASSERT_TRUE(driver.tapText("Round 2"));
  settle();
  auto selected = [&] {
    return std::dynamic_pointer_cast<KWTournamentMatchRoundViewController>(match->sectionsVC()->selectedVC());
  };
  ASSERT_EQ(selected()->idx(), 1u);
  EXPECT_TRUE(driver.findByText("Replay"));
  picture("walkthrough_tournament_match_round2");
  ASSERT_TRUE(driver.tapText("Round 1"));
  settle();
  ASSERT_EQ(selected()->idx(), 0u);
  const auto r = driver.visibleRect(*selected()->tableView());
  driver.drag({r.midX(), r.maxY() - 40}, {r.midX(), r.maxY() - 340}, 0.8, 16);
  advance(std::chrono::seconds(3));
  settle();
  EXPECT_EQ(match->header()->frame().height(), KWTournamentMatchViewController::minimizedHeaderHeight());
  EXPECT_EQ(match->header()->mode(), 1u);
  picture("walkthrough_tournament_match_collapsed");

  // The replay of round 1 in the picture-in-picture window.
  driver.drag({r.midX(), r.minY() + 40}, {r.midX(), r.minY() + 340}, 0.8, 16);
  advance(std::chrono::seconds(3));
  settle();
  KWTournamentMatchRoundElementCell* summary = nullptr;
  for (const auto& cell : selected()->tableView()->visibleCells())
    if (auto* own = dynamic_cast<KWTournamentMatchRoundElementCell*>(cell.get())) summary = own;
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->replayBtnLbl().text(), "Replay");
  ASSERT_TRUE(driver.tap(summary->replayBtn()));
  std::shared_ptr<KWTVPIPRootController> root;
  ASSERT_TRUE(runUntil([&] {
    root = kwPortalPIPRootOf(portal());
    return root && root->provider();
  }));
  for (int i = 0; i < 4; ++i) {  // the recorded stream starts
    advance(std::chrono::seconds(1));
    settle();
  }
  picture("walkthrough_tournament_match_replay");

  // The player folds into the corner; back on the schedule, the other
  // Playing match: its live header plays channel 1001.
  auto* pip = root->pipController()->pipView().get();
  ASSERT_TRUE(pip);
  if (!driver.tapAccessibilityId("KWForumVideoOverlayView.back")) {
    driver.tap(pip->playerContainer()->frame().center());  // the controls show on a tap
    settle();
    ASSERT_TRUE(driver.tapAccessibilityId("KWForumVideoOverlayView.back"));
  }
  ASSERT_TRUE(runUntil([&] { return pip->state() == KWTVPIPViewStateMinimised; }));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(runUntil([&] { return topMatch() != nullptr; }));
  ASSERT_TRUE(driver.tapAccessibilityId(KWTournamentMatchHeader::kBackButtonID));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(runUntil([&] { return topMatch() == nullptr; }));
  KWTournamentMatchElementCell* playing = nullptr;
  ASSERT_TRUE(
      runUntil([&] { return (playing = scheduleCell(TournamentService::kVideoMatchID)) != nullptr; }));
  ASSERT_TRUE(driver.tap(*playing));
  ASSERT_TRUE(runUntil([&] { return (match = topMatch()) && match->state() == 2u && match->sectionsVC(); }));
  advance(std::chrono::seconds(1));
  settle();
  EXPECT_TRUE(driver.findByText("Live - Round 2"));
  // The channel's preview picture in the banner.
  EXPECT_TRUE(runUntil([&] { return match->liveHeader()->banner().videoThumb().image() != nullptr; }));
  settle();
  picture("walkthrough_tournament_match_live");
  ASSERT_TRUE(driver.tapAccessibilityId(KWTournamentMatchViewController::kLiveHeaderID));
  ASSERT_TRUE(runUntil([&] {
    root = kwPortalPIPRootOf(portal());
    auto provider = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    return provider && provider->channelID() == TournamentService::kLiveChannelID;
  }));
  advance(std::chrono::seconds(2));
  settle();
  picture("walkthrough_tournament_match_live_playing");
}

// With the content CDN, whose file the Home tab's carousel reads.
class KWTournamentPagesWalkthroughTest : public KWTournamentWalkthroughTest {
 protected:
  bool useContentCDN() const override { return true; }
};

TEST_F(KWTournamentPagesWalkthroughTest, ADeepLinkOpensTheMatchAndAFailedLoadShowsTheGamesPicture) {
  ASSERT_TRUE(runUntil([&] { return signedIn() && portal() && window(); }));
  settle();
  auto handoff =
      KWAppHandoff::listen(KWAppHandoff::defaultSocketPath(), KWAppHandoff::delegateHandler(delegate_));
  ASSERT_TRUE(handoff);
  platform::ui::InputDriver driver(window());

  // A second start of the app hands it a match link: the match screen of
  // those ids, its teams once the details are in.
  ASSERT_TRUE(KWAppHandoff::sendToRunningApp(
      KWAppHandoff::defaultSocketPath(),
      "open tolvan://deeplink?type=tournament_match&match_id=" +
          std::to_string(TournamentService::kEndedMatchID) +
          "&tournament_id=" + std::to_string(TournamentService::kTournamentIconOnly) + "&game_id=7"));
  KWTournamentMatchViewController* match = nullptr;
  ASSERT_TRUE(runUntil([&] {
    match = top<KWTournamentMatchViewController>();
    return match && match->opts().matchID() == TournamentService::kEndedMatchID && match->fetchMode() == 1u &&
           match->sectionsVC();
  }));
  advance(std::chrono::seconds(1));
  settle();
  EXPECT_EQ(match->opts().tournamentID(), TournamentService::kTournamentIconOnly);
  EXPECT_EQ(match->opts().gameID(), 7u);
  EXPECT_FALSE(match->opts().matchInfo());
  EXPECT_TRUE(driver.findByText("Night Bears"));
  picture("walkthrough_tournament_deeplink_match");

  // The service fails: a link to a match never loaded shows the text and the
  // game's own network-error picture from the content CDN.
  TournamentService::of(server())->failEveryRequestWithStatus(500);
  ASSERT_TRUE(KWAppHandoff::sendToRunningApp(KWAppHandoff::defaultSocketPath(),
                                             "open tolvan://deeplink?type=tournament_match&match_id=" +
                                                 std::to_string(TournamentService::kVisibleMatchID) +
                                                 "&game_id=7"));
  ASSERT_TRUE(runUntil([&] {
    match = top<KWTournamentMatchViewController>();
    return match && match->opts().matchID() == TournamentService::kVisibleMatchID && match->fetchMode() == 2u;
  }));
  ASSERT_TRUE(runUntil([&] { return match->emptyView()->icon()->image() != nullptr; }));
  advance(std::chrono::seconds(1));
  settle();
  EXPECT_TRUE(driver.findByText("No network connection. Please try again later."));
  EXPECT_GT(server().requestLog().count("GET", "/zub/game_images/net_error.png"), 0u);
  picture("walkthrough_tournament_match_net_error");
  TournamentService::of(server())->failEveryRequestWithStatus(std::nullopt);
}

TEST_F(KWTournamentPagesWalkthroughTest, TeamTournamentAndCarouselPages) {
  ASSERT_TRUE(runUntil([&] { return signedIn() && portal() && window(); }));
  settle();
  platform::ui::InputDriver driver(window());

  // The Teams page, a team row: the team's banner, description and members.
  ASSERT_TRUE(tapPortalTab(driver, KWRCTTournamentWrapperView::kPortalTabID));
  settle();
  ASSERT_TRUE(runUntil([&] { return driver.findByText("Teams") != nullptr; }));
  ASSERT_TRUE(driver.tapText("Teams"));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(runUntil([&] { return driver.findByText("Red Foxes") != nullptr; }));
  ASSERT_TRUE(driver.tapText("Red Foxes"));
  KWTournamentTeamInfoViewController* team = nullptr;
  ASSERT_TRUE(runUntil([&] {
    team = top<KWTournamentTeamInfoViewController>();
    return team && team->teamDetailsVC()->team().has_value();
  }));
  advance(std::chrono::seconds(1));
  settle();
  EXPECT_EQ(team->teamID(), TournamentService::kFirstTeamID);
  EXPECT_TRUE(driver.findByText("Red Foxes play fast and fair."));
  EXPECT_TRUE(driver.findByText("Members"));
  EXPECT_EQ(team->banner()->titleLb().text(), "Red Foxes");
  // One way back in sight: the banner's arrow, not the stack's bar's as well.
  const auto arrows = testing::walkthroughBackArrows(driver, team->navigationController());
  ASSERT_EQ(arrows.size(), 1u) << "two back arrows";
  EXPECT_EQ(arrows[0]->accessibilityIdentifier(), KWTournamentTeamInfoViewController::kBackButtonID);
  picture("walkthrough_tournament_team");
  // The team's schedule page.
  ASSERT_TRUE(driver.tapText("Schedule"));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(runUntil([&] { return team->scheduleVC()->logic()->schedule().has_value(); }));
  settle();
  picture("walkthrough_tournament_team_schedule");
  ASSERT_TRUE(driver.tapText("Introduction"));
  advance(std::chrono::seconds(1));
  settle();
  // A member's live button: channel 1001 in the picture-in-picture player.
  KWTournamentTeamMemberElementCell* member = nullptr;
  for (const auto& cell : team->teamDetailsVC()->tableView()->visibleCells())
    if (auto* own = dynamic_cast<KWTournamentTeamMemberElementCell*>(cell.get());
        own && !own->btnLeft().isHidden())
      member = own;
  ASSERT_TRUE(member);
  ASSERT_TRUE(driver.tap(member->btnLeft()));
  ASSERT_TRUE(runUntil([&] { return playsFull(TournamentService::kLiveChannelID); }));
  advance(std::chrono::seconds(2));
  settle();
  picture("walkthrough_tournament_member_live");
  // Back: the player leaves the team screen in sight (folded into the corner, or closed).
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVStreamOverlayView.back"));
  ASSERT_TRUE(runUntil([&] {
    auto* pip = pipView();
    return !pip || pip->state() == KWTVPIPViewStateMinimised;
  }));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(runUntil([&] { return top<KWTournamentTeamInfoViewController>() != nullptr; }));
  ASSERT_TRUE(driver.tapAccessibilityId(KWTournamentTeamInfoViewController::kBackButtonID));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(runUntil([&] { return top<KWTournamentTeamInfoViewController>() == nullptr; }));

  // A tournament row on the schedule: the tournament with its pages.
  ASSERT_TRUE(driver.tapText("Schedule"));
  advance(std::chrono::seconds(1));
  settle();
  KWTournamentElementCell* row = nullptr;
  ASSERT_TRUE(runUntil([&] {
    auto home = tournamentHome();
    auto schedule = home ? home->scheduleVC() : nullptr;
    if (!schedule) return false;
    for (const auto& cell : schedule->tableView()->visibleCells())
      if (auto* own = dynamic_cast<KWTournamentElementCell*>(cell.get());
          own && own->tournament().tournamentID == TournamentService::kTournamentWithPages)
        row = own;
    return row != nullptr;
  }));
  settle();
  ASSERT_TRUE(driver.tap(*row));
  KWTournamentDetailViewController* detail = nullptr;
  ASSERT_TRUE(runUntil([&] {
    detail = top<KWTournamentDetailViewController>();
    return detail && detail->segmentedVC();
  }));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_EQ(detail->segmentedVC()->segmentVCs().size(), 4u);
  auto* leaders = dynamic_cast<KWWebViewController*>(detail->segmentedVC()->segmentVCs()[1].get());
  ASSERT_TRUE(leaders);
  EXPECT_NE(leaders->loadURL().find("/tournament/501/leaders"), std::string::npos);
  EXPECT_TRUE(driver.findByText("Leader Board"));
  picture("walkthrough_tournament_detail");
  // The schedule page; dragging it folds the banner towards the bar.
  ASSERT_TRUE(driver.tapText("Schedule"));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(runUntil([&] { return detail->calendarVC()->logic()->schedule().has_value(); }));
  settle();
  const double full = detail->banner()->frame().height();
  const auto r = driver.visibleRect(*detail->calendarVC()->tableView());
  driver.drag({r.midX(), r.maxY() - 40}, {r.midX(), r.maxY() - 200}, 0.6, 12);
  advance(std::chrono::seconds(2));
  settle();
  EXPECT_LT(detail->banner()->frame().height(), full);
  picture("walkthrough_tournament_detail_schedule");
  ASSERT_TRUE(driver.tapAccessibilityId(KWTournamentDetailViewController::kBackButtonID));
  advance(std::chrono::seconds(1));
  settle();
  ASSERT_TRUE(runUntil([&] { return top<KWTournamentDetailViewController>() == nullptr; }));

  ASSERT_TRUE(tapPortalTab(driver, KWReactGameDetailViewController::kHomeTabID));
  settle();
  // Back on the Home tab, the carousel: three live matches from the content CDN, turning every 4 s.
  KWRCTLiveMatchView* carousel = nullptr;
  ASSERT_TRUE(runUntil([&] {
    carousel = dynamic_cast<KWRCTLiveMatchView*>(kwPortalPageOf(portal())->liveMatchView().get());
    return carousel && carousel->opts().matches.size() == 3;
  }));
  settle();
  // It has turned all along on the clock; each turn shows the next match.
  auto turn = [&] {
    advance(std::chrono::seconds(4));
    settle();
    advance(std::chrono::milliseconds(300));
    settle();
  };
  const auto& matches = carousel->opts().matches;
  const uint64_t first = carousel->currentIndex();
  EXPECT_TRUE(driver.findByText(matches[first].team1Name));
  picture("walkthrough_tournament_carousel");
  turn();
  EXPECT_EQ(carousel->currentIndex(), (first + 1) % 3);
  EXPECT_TRUE(driver.findByText(matches[(first + 1) % 3].team1Name));
  picture("walkthrough_tournament_carousel_turned");
  for (int i = 0; i < 8 && carousel->currentIndex() != 0; ++i) turn();  // to the match on the live channel
  ASSERT_EQ(carousel->currentIndex(), 0u);
  EXPECT_TRUE(driver.findByText("Spring Cup"));
  ASSERT_TRUE(driver.tap(*carousel));
  ASSERT_TRUE(runUntil([&] { return playsFull(TournamentService::kLiveChannelID); }));
  advance(std::chrono::seconds(2));
  settle();
  picture("walkthrough_tournament_carousel_channel");
}

}  // namespace
}  // namespace tolvan
