// The match screen on the 375 x 667 test phone with the fixed-metric font,
// against the devserver's tournament service: the header's heights, blend
// and snap, the header states into live for good, rounds rebuilt keeping the
// selected tab, the rows of each round state and the team colours, the
// summary row's slots and heights, late icon loads, the live header's pill
// and the play requests. A gallery writes the screens for eyes.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>

#include "devserver/TournamentService.h"
#include "games/ports/KWGameContentPictures.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/webimage/WebImageManager.h"
#include "rx/Subject.h"
#include "tournaments/data/KWTournamentManager.h"
#include "tournaments/data/KWTournamentTestFixture.h"
#include "tournaments/match/KWTournamentBannedHeroView.h"
#include "tournaments/match/KWTournamentLiveBanner.h"
#include "tournaments/match/KWTournamentLiveBannerElement.h"
#include "tournaments/match/KWTournamentMatchCharacterAvatar.h"
#include "tournaments/match/KWTournamentMatchCharacterElement.h"
#include "tournaments/match/KWTournamentMatchLiveHeader.h"
#include "tournaments/match/KWTournamentMatchRoundElement.h"
#include "tournaments/match/KWTournamentMatchRoundTeamNameElement.h"
#include "tournaments/match/KWTournamentMatchStatsView.h"
#include "tournaments/match/KWTournamentMatchViewController.h"
#include "tournaments/match/KWTournamentMatchWinnerView.h"
#include "tournaments/match/KWTournamentScoreNumberView.h"
#include "tournaments/match/KWTournamentSectionHeaderElement.h"
#include "tournaments/match/KWTournamentSectionViewController.h"
#include "tournaments/match/KWTournamentTeamView.h"
#include "tournaments/screens/KWThemeTournament.h"
#include "tournaments/screens/KWTournamentMatchEmptyView.h"
#include "tournaments/screens/KWTournamentPIPViewingRecord.h"
#include "tournaments/screens/KWTournamentScreenTestFixture.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWTouchableOpacity.h"
#include "util/PhraseFormatter.h"

namespace tolvan::testing {
namespace {

using devserver::TournamentService;

// The tag goes into each picture URL, so heroes with different tags never share one; the late-load
// tests depend on that to tell an old answer from a current one. The last statistic stays empty,
// which makes the hero row leave out its creeps column unless a test sets creepsCount.
KWTournamentMatchRoundHero matchHero(const std::string& tag, int items = 3) {
  KWTournamentMatchRoundHero hero;
  hero.name = "Player " + tag;
  hero.iconURL = "https://pics.test/hero_" + tag + ".png";
  hero.items = std::vector<KWTournamentMatchRoundItem>{};
  for (int i = 0; i < items; ++i)
    hero.items->push_back({"https://pics.test/item_" + tag + std::to_string(i) + ".png"});
  hero.spells = std::vector<KWTournamentMatchRoundSpell>{{"https://pics.test/spell_" + tag + ".png"}};
  hero.stats = KWTournamentMatchRoundHeroStats{3, 4, 5, "12.5k", std::nullopt};
  return hero;
}

// The colour doubles as the hero tag, so two sides with the same colour name, such as two empty
// ones, get the same heroes and the same URLs. Bans carry a "ban" prefix and so differ from the
// picks of their own side.
KWTournamentMatchRoundTeam matchSide(int heroes, int bans, std::string color, bool winner) {
  KWTournamentMatchRoundTeam side;
  side.heroes = std::vector<KWTournamentMatchRoundHero>{};
  side.bannedHeroes = std::vector<KWTournamentMatchRoundHero>{};
  for (int i = 0; i < heroes; ++i) side.heroes->push_back(matchHero(color + std::to_string(i)));
  for (int i = 0; i < bans; ++i) side.bannedHeroes->push_back(matchHero("ban" + color + std::to_string(i)));
  // The colour is moved only after both loops, because they still build the tags from it.
  side.color = std::move(color);
  side.winner = winner;
  // Filled for each side whatever the round's state, so a row that shows no team statistics does
  // so because of the state and not for want of data.
  side.overallStats = KWTournamentMatchRoundTeamStats{10, 20, 30};
  return side;
}

// The scores are the match's, in rounds won, and are independent of the winner flags on the
// rounds' sides: a test can make a side win its round while its team trails in the match.
KWTournamentMatchDetailInfo detailMatch(std::vector<KWTournamentMatchRound> rounds, uint64_t score1 = 2,
                                        uint64_t score2 = 1) {
  KWTournamentMatchDetailInfo m;
  m.matchID = 77;
  m.matchState = KWTournamentMatchStateEnded;
  m.team1 = KWTournamentTeam{601, "Red Foxes", ""};
  m.team2 = KWTournamentTeam{602, "Blue Owls", ""};
  m.team1Score = score1;
  m.team2Score = score2;
  m.rounds = std::move(rounds);
  return m;
}

// An empty video address stands for a round without a replay.
KWTournamentMatchRound matchRound(KWTournamentMatchRoundState state, KWTournamentMatchRoundTeam a,
                                  KWTournamentMatchRoundTeam b, std::string video = "") {
  KWTournamentMatchRound r;
  r.roundState = state;
  r.team1 = std::move(a);
  r.team2 = std::move(b);
  r.videoURL = std::move(video);
  return r;
}

class KWTournamentMatchTest : public KWTournamentScreenTest {
 protected:
  // The base class sets up first, because the hooks below are placed on its services_. Each hook
  // writes what the screen asks for into a vector instead of opening anything, so a test can check
  // both the count and the content of the requests.
  void SetUp() override {
    KWTournamentScreenTest::SetUp();
    services_->onOpenTeam = [this](uint32_t g, uint64_t t) {
      opened_.push_back("team " + std::to_string(g) + " " + std::to_string(t));
    };
    services_->onPresentPIPStreamPlay = [this](std::shared_ptr<const KWTVStreamPlayObject> play) {
      plays_.push_back(std::move(play));
    };
    // The portal's game is 7 while open() builds its screens for game 0, so a value taken from the
    // wrong one of the two would show up in the results.
    services_->onPortalGameID = [] { return std::optional<uint32_t>(7); };
    services_->onLogAnalytics = [this](const KWAnalyticsModel& record) {
      logged_.push_back(record.toJSON().dump());
    };
  }
  // Opens the screen for game 0 with nothing but a match id, so the details have to come from the
  // service. Coming back from here does not mean that they are in: tests go on to wait for
  // fetchMode 1 (loaded) or 2 (failed).
  std::shared_ptr<KWTournamentMatchViewController> open(uint64_t matchID) {
    auto screen =
        KWTournamentMatchViewController::initWithMatchOpts(KWTournamentMatchOpts(0, 501, matchID), context_);
    window_->setRootViewController(screen);
    window_->makeKeyAndVisible();
    // Laying out now brings the screen's views up at the window's size before the queued work
    // runs, so the first answers meet a screen that already has its frames.
    window_->layoutIfNeeded();
    runUntilIdle();
    return screen;
  }
  // Until the laid-out screen's pictures are in (no picture load runs).
  void waitForPictures() {
    settle();
    waitForGalleryPictures(*window_);
    // The teams' and heroes' pictures are on screen before a picture is
    // taken, however busy the machine: no picture box is still its plain
    // square.
    runUntil(
        [&] {
          // Laid out anew on each pass, since a picture that came in after the last pass can
          // change what has to be drawn.
          window_->layoutIfNeeded();
          const auto drawn = platform::ui::ViewRenderer::render(*window_, 2);
          std::vector<gallery_detail::Fault> faults;
          gallery_detail::DrawOrder order;
          gallery_detail::orderOfDrawing(*window_, *window_, 1, order);
          gallery_detail::checkTree(*window_, *window_, *drawn, order, faults);
          // Only faults without a text hold up the wait, as those are the picture boxes still
          // plain; faults that carry a text are ignored here.
          return std::none_of(faults.begin(), faults.end(), [](const auto& f) { return f.text.empty(); });
        },
        std::chrono::seconds(10));
    settle();
  }
  // Null both before the rounds are built and for a match without rounds, so tests assert the
  // result before they use it where that could happen.
  std::shared_ptr<KWTournamentMatchRoundViewController> selectedRound(
      const KWTournamentMatchViewController& s) {
    return s.sectionsVC()
               ? std::dynamic_pointer_cast<KWTournamentMatchRoundViewController>(s.sectionsVC()->selectedVC())
               : nullptr;
  }

  std::vector<std::string> opened_;
  std::vector<std::shared_ptr<const KWTVStreamPlayObject>> plays_;
  std::vector<std::string> logged_;
};

// Drives the table's offset and then the datasource's scroll callbacks by hand, in the order a
// finger would cause them. The header's height is 222 less the offset and not under 102; when the
// scroll stops it goes to whichever end is nearer.
TEST_F(KWTournamentMatchTest, HeaderFollowsTheScrollAndSnaps) {
  auto screen = open(TournamentService::kEndedMatchID);
  ASSERT_TRUE(runUntil([&] { return screen->sectionsVC() && screen->fetchMode() == 1; }));
  settle();
  EXPECT_EQ(KWTournamentMatchViewController::maximizedHeaderHeight(), 222);
  EXPECT_EQ(KWTournamentMatchViewController::minimizedHeaderHeight(), 102);
  EXPECT_EQ(screen->header()->frame().height(), 222);
  EXPECT_EQ(screen->sectionsVC()->view()->frame().minY(), 222);
  EXPECT_EQ(screen->sectionsVC()->children().size(), 4u);
  // Opening the screen logs one analytics record; the details arriving and the rounds being built
  // add none.
  EXPECT_EQ(logged_.size(), 1u);
  auto round = selectedRound(*screen);
  ASSERT_TRUE(round);
  auto& table = *round->tableView();
  // The round has to be longer than the open header and the screen together, or the header would
  // stay open as it does for the short round at the end of this test.
  ASSERT_GT(table.contentSize().height, 222 + 667);
  // 100 points down: 122 high, then the stop snaps to the bar.
  table.setContentOffset({0, 100});
  EXPECT_EQ(screen->state(), 0u);
  EXPECT_EQ(screen->header()->frame().height(), 122);
  // At 122 high the header is 20 points above the bar, out of the 120 between 102 and 222, so the
  // progression is 20 / 120. That is under one half, hence the compact mode on the next line.
  EXPECT_NEAR(screen->header()->maximizeProgression(), 20.0 / 120, 1e-9);
  EXPECT_EQ(screen->header()->mode(), 1u);
  // False says that no deceleration follows, so the lifted finger is itself the end of the scroll
  // and the snap starts from this call.
  round->datasource()->scrollViewDidEndDragging(table, false);
  settle();
  EXPECT_EQ(screen->state(), 1u);
  EXPECT_EQ(screen->header()->frame().height(), 102);
  EXPECT_EQ(screen->header()->maximizeProgression(), 0);
  // The status bar's style follows the header: once that is compact, light content is no longer
  // asked for.
  EXPECT_NE(screen->preferredStatusBarStyle(), platform::ui::StatusBarStyle::LightContent);
  // 30 down opens it again; exactly half way (60 down) ends compact.
  for (auto [offset, height] : {std::pair{30.0, 222.0}, std::pair{60.0, 102.0}}) {
    table.setContentOffset({0, offset});
    round->datasource()->scrollViewDidEndDragging(table, true);
    // True says that the table still glides, so the header must not snap yet; the state stays at
    // scrolling until the deceleration has ended.
    EXPECT_EQ(screen->state(), 0u) << offset;
    round->datasource()->scrollViewDidEndDecelerating(table);
    settle();
    EXPECT_EQ(screen->header()->frame().height(), height) << offset;
    // The rounds begin where the header ends, so their top has to move along with each snap, or a
    // gap or an overlap would appear.
    EXPECT_EQ(screen->sectionsVC()->view()->frame().minY(), height) << offset;
  }
  // Back towards the top reads direction 1.
  table.setContentOffset({0, 10});
  EXPECT_EQ(round->datasource()->direction(), 1u);
  // A short round keeps the header open.
  ASSERT_TRUE(screen->sectionsVC()->headerView());
  screen->sectionsVC()->headerView()->setSelectedIndex(1);
  settle();
  auto shortRound = selectedRound(*screen);
  // In a long round this offset would leave the header 182 high. Here the content is too short to
  // scroll a collapsed header, so the header keeps its full height and progression.
  shortRound->tableView()->setContentOffset({0, 40});
  EXPECT_EQ(screen->header()->frame().height(), 222);
  EXPECT_EQ(screen->header()->maximizeProgression(), 1);
}

// Sets the progression directly, without a screen or a table. Alphas and font size change evenly
// with it, while the mode and the text colour switch at one point: 0.5 still counts as expanded
// and 0.49 is compact.
TEST_F(KWTournamentMatchTest, HeaderBlendsAndSwitchesAtHalf) {
  KWTournamentMatchDetailInfo m = detailMatch({});
  auto header =
      KWTournamentMatchHeader::initWithMatchOpts(KWTournamentMatchOpts(7, 501, m), services_->onOpenTeam);
  header->setFrame({0, 0, 375, 222});
  const auto themed = currentAppTheme()->common()->primaryTextColor();
  struct Case {
    double p;
    uint32_t mode;
    bool white;
  };
  for (auto c : {Case{1, 0, true}, Case{0.5, 0, true}, Case{0.49, 1, false}, Case{0, 1, false}}) {
    header->setMaximizeProgression(c.p);
    EXPECT_EQ(header->mode(), c.mode) << c.p;
    EXPECT_EQ(header->leftTeamView().config().mode, c.mode) << c.p;
    EXPECT_EQ(header->scoreLbl().textColor(), c.white ? platform::ui::Color::whiteColor() : themed) << c.p;
    EXPECT_DOUBLE_EQ(header->bg().alpha(), c.p);
    EXPECT_DOUBLE_EQ(header->navBar().alpha(), 1 - c.p);
    // The score grows from 14 points in the bar to 28 in the open header; half way it is 14 + 14 *
    // 0.5 = 21.
    EXPECT_DOUBLE_EQ(header->scoreLbl().font().size(), 14 + 14 * c.p);
  }
  // The loop ended at 0, so going to 0.2 stays within the compact mode. The counters must not
  // move: constraints are rebuilt only when the mode changes, not on each scrolled point.
  const int changes = header->layoutChanges(), teamChanges = header->leftTeamView().layoutChanges();
  header->setMaximizeProgression(0.2);
  EXPECT_EQ(header->layoutChanges(), changes);
  EXPECT_EQ(header->leftTeamView().layoutChanges(), teamChanges);
  // An ended match shows the score; a match not started "VS"; team taps once the team is known.
  EXPECT_TRUE(header->vsLbl().isHidden());
  EXPECT_EQ(header->scoreLbl().text(), "2 : 1");
  header->didTapRightTeam();
  // Typed as uint64_t so that the options are made from a match id instead of details. The header
  // then knows no teams and no score and falls back to "VS".
  header->setOpts(KWTournamentMatchOpts(7, 501, uint64_t{5}));
  EXPECT_FALSE(header->vsLbl().isHidden());
  EXPECT_TRUE(header->scoreLbl().isHidden());
  // This tap must add nothing, as the team is unknown by now. The one entry expected below is from
  // the right team's tap, made while the details were still there.
  header->didTapLeftTeam();
  EXPECT_EQ(opened_, std::vector<std::string>{"team 7 602"});
}

// Walks through what a tap on the live header plays: the match's channel when no stream is set,
// the round's video when the stream is one, and nothing when neither is there. Throughout, the
// state stays live once it has become live.
TEST_F(KWTournamentMatchTest, LiveMatchTakesTheLiveHeaderForGoodAndPlaysItsChannel) {
  auto screen = open(TournamentService::kLiveMatchID);
  // Both are waited for, since the stream's answer is asked for separately from the match details
  // and the rounds.
  ASSERT_TRUE(runUntil([&] { return screen->state() == 2u && screen->sectionsVC(); }));
  settle();
  EXPECT_TRUE(screen->header()->isHidden());
  EXPECT_FALSE(screen->liveHeader()->isHidden());
  // 375 / 1.6 = 234.375 points for the picture and 81 below it make 315.375; the rounds start at
  // that same height.
  EXPECT_DOUBLE_EQ(screen->liveHeader()->frame().height(), 375 / 1.6 + 81);
  EXPECT_DOUBLE_EQ(screen->sectionsVC()->view()->frame().minY(), 375 / 1.6 + 81);
  EXPECT_EQ(screen->liveHeader()->banner().indicatorText(), "Live - Round 2");
  // Scrolling moves no header; no stream later keeps the live form.
  auto round = selectedRound(*screen);
  round->tableView()->setContentOffset({0, 50});
  EXPECT_EQ(screen->state(), 2u);
  // Taking the stream away clears the picture but does not lead back to the scrolling header.
  screen->setLiveStream(std::nullopt);
  EXPECT_EQ(screen->state(), 2u);
  EXPECT_EQ(screen->liveHeader()->banner().thumbURL(), "");
  // With no stream set, the tap falls back on the channel in the match details, which are still
  // those of the playing match.
  screen->didTapLiveHeader();
  ASSERT_EQ(plays_.size(), 1u);
  auto channel = std::dynamic_pointer_cast<const KWTVChannelPlayObject>(plays_[0]);
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->channelID, TournamentService::kLiveChannelID);
  EXPECT_EQ(KWTournamentPIPViewingRecord::matchOf(*channel), TournamentService::kLiveMatchID);
  // A round video stream plays with the match's comments.
  KWTournamentMatchLiveStream video;
  video.type = KWTournamentMatchLiveStreamTypeRoundVideo;
  video.hlsVideo = KWForumVideo::videoWithURL("https://cdn.test/vod/r1/720.m3u8");
  // Set straight on the screen, past the manager, so the stream's kind is the only thing that
  // changes between this tap and the one before.
  screen->setLiveStream(video);
  screen->didTapLiveHeader();
  ASSERT_EQ(plays_.size(), 2u);
  auto forum = std::dynamic_pointer_cast<const KWTVForumViewPlayObject>(plays_[1]);
  ASSERT_TRUE(forum);
  EXPECT_EQ(forum->video->streamURL, "https://cdn.test/vod/r1/720.m3u8");
  EXPECT_EQ(forum->commentObjectID, "sg_0_tournament_9001");
  EXPECT_EQ(KWTournamentPIPViewingRecord::matchOf(*forum), TournamentService::kLiveMatchID);
  // The stream gone and the match without a channel: the live header stays
  // without its picture, and a tap asks for nothing.
  auto noChannel = detailMatch({});
  noChannel.matchState = KWTournamentMatchStatePlaying;
  // Zero stands for a match without a channel. Together with the missing stream it leaves the tap
  // nothing to play, so the count of plays stays at 2.
  noChannel.tarpoChannelID = 0;
  screen->setMatch(noChannel);
  screen->setLiveStream(std::nullopt);
  settle();
  EXPECT_EQ(screen->state(), 2u);
  EXPECT_FALSE(screen->liveHeader()->isHidden());
  EXPECT_EQ(screen->liveHeader()->banner().thumbURL(), "");
  screen->didTapLiveHeader();
  EXPECT_EQ(plays_.size(), 2u);
}

// Holds the channel picture back, which also holds back the stream's answer, and changes the match
// in the meantime. The screen counts its match values, and an answer that belongs to an earlier
// count must change neither the state nor the stream.
TEST_F(KWTournamentMatchTest, LateLiveStreamOfAnOlderValueIsDropped) {
  // Channel pictures answer when the test says so.
  rx::Subject<std::string> thumbnail;
  pictures_->held = thumbnail.signal();
  auto slow = makeManager();
  // Installed before the screen opens, so that the screen asks this manager, the one made after
  // the pictures were put on hold.
  KWTestHub::install<KWTournamentManager>(*hub_, slow);
  auto screen = open(TournamentService::kVisibleMatchID);
  ASSERT_TRUE(runUntil([&] { return screen->fetchMode() == 1u; }));
  settle();
  // A match without rounds: its empty picture.
  EXPECT_FALSE(screen->sectionsVC());
  EXPECT_FALSE(screen->emptyViewContainer()->isHidden());
  EXPECT_EQ(screen->emptyView()->emptyLbl().text(), "No data yet");
  EXPECT_TRUE(screen->emptyView()->icon()->image());
  // The playing value's stream answers after a newer value came: dropped.
  auto playing = detailMatch({});
  playing.matchState = KWTournamentMatchStatePlaying;
  playing.tarpoChannelID = 1001;
  // The first call asks for the stream of channel 1001 and waits on the held picture; the second
  // makes that request outdated before it could be answered.
  screen->setMatch(playing);
  screen->setMatch(detailMatch({}));
  thumbnail.sendNext("https://live.test/thumb/1001.jpg");
  settle();
  EXPECT_EQ(screen->state(), 0u);
  EXPECT_FALSE(screen->liveStream());
  // The newest value's answer counts.
  screen->setMatch(playing);
  thumbnail.sendNext("https://live.test/thumb/1001.jpg");
  settle();
  EXPECT_EQ(screen->state(), 2u);
  ASSERT_TRUE(screen->liveStream());
  EXPECT_EQ(screen->liveHeader()->banner().thumbURL(), "https://live.test/thumb/1001.jpg");
}

// The content info's pictures per game, as the test sets them.
class GamePicturesByID : public KWGameContentPictures {
 public:
  // Notes the game before it looks for a picture, so a request for a game without one is recorded
  // too. An unknown game gives no URL, as content info lacking that picture would.
  std::optional<platform::URL> netErrorImageForGameID(uint32_t gameID) override {
    asked.push_back(gameID);
    auto it = urls.find(gameID);
    return it == urls.end() ? std::nullopt : platform::URL::parse(it->second);
  }
  std::map<uint32_t, std::string> urls;
  std::vector<uint32_t> asked;
};

// Opens the same unknown match twice, first without any provider of game pictures and then with
// one. The text is the same both times; only the picture depends on the provider.
TEST_F(KWTournamentMatchTest, AnUnknownMatchShowsTheNoNetworkPicture) {
  // The app without the games' content info: the text alone.
  {
    auto screen = open(123456);
    ASSERT_TRUE(runUntil([&] { return screen->fetchMode() == 2u; }));
    settle();
    EXPECT_EQ(screen->emptyView()->emptyLbl().text(), "No network connection. Please try again later.");
    EXPECT_FALSE(screen->emptyView()->icon()->image());
  }
  auto pictures = std::make_shared<GamePicturesByID>();
  pictures->urls[0] = "https://tournament-sg.devserver.test/pic/net_error.png";
  // Provided only now, after the first screen has failed, so the list of asked games checked below
  // holds the second screen's request alone.
  hub_->ports().provide<KWGameContentPictures>(pictures);
  auto screen = open(123456);
  ASSERT_TRUE(runUntil([&] { return screen->fetchMode() == 2u; }));
  settle();
  EXPECT_FALSE(screen->match());
  EXPECT_EQ(screen->emptyView()->emptyLbl().text(), "No network connection. Please try again later.");
  // The game's own network-error picture, asked for the screen's game.
  EXPECT_EQ(pictures->asked, (std::vector<uint32_t>{0}));
  // The text is there as soon as the load fails, while the picture still has to be fetched, so it
  // gets a wait of its own.
  ASSERT_TRUE(runUntil([&] { return screen->emptyView()->icon()->image() != nullptr; }));
  EXPECT_GT(screen->emptyView()->icon()->image()->size().width, 0);
  // Before any details the header shows "VS" and no team; a team tap opens nothing.
  EXPECT_FALSE(screen->header()->vsLbl().isHidden());
  screen->header()->didTapLeftTeam();
  EXPECT_TRUE(opened_.empty());
}

// Each match value replaces the whole sections controller, so the selected tab has to be carried
// over by its index. The test covers an index that still exists and one that no longer does.
TEST_F(KWTournamentMatchTest, RoundsRebuiltKeepTheSelectedTab) {
  auto screen = open(TournamentService::kEndedMatchID);
  ASSERT_TRUE(runUntil([&] { return screen->sectionsVC() != nullptr; }));
  settle();
  screen->sectionsVC()->headerView()->setSelectedIndex(2);
  // Holding the old controller keeps it alive, so the new one cannot be given the same address and
  // the pointer comparison below is a sure sign of a rebuild.
  const auto before = screen->sectionsVC();
  screen->fetchMatchDetailsFromPullToRefresh(true);
  ASSERT_TRUE(runUntil([&] { return screen->sectionsVC() != before && screen->fetchMode() == 1u; }));
  // The index counts from 0 and the title from 1, so index 2 is "Round 3".
  EXPECT_EQ(selectedRound(*screen)->idx(), 2u);
  EXPECT_EQ(selectedRound(*screen)->title(), "Round 3");
  // Fewer rounds than the selected index: the first.
  screen->setMatch(detailMatch({matchRound(KWTournamentMatchRoundStateFinished, matchSide(1, 0, "", true),
                                           matchSide(1, 0, "", false))}));
  EXPECT_EQ(selectedRound(*screen)->idx(), 0u);
  EXPECT_TRUE(screen->sectionsVC()->headerView()->isHidden());
}

// Builds the rows without a table and checks them by position. In a detailed round, row 0 is the
// summary, 1 the first team's name, 2 to 7 its six heroes, 8 the second team's name and 9 to 13
// its five heroes.
TEST_F(KWTournamentMatchTest, RowsPerRoundStateAndTeamColours) {
  const auto& t = *currentAppTheme()->module<KWThemeTournament>();
  const auto red = t.losingRed(), blue = t.winningBlue();
  struct Case {
    KWTournamentMatchRoundState state;
    std::string color1, color2;
    uint64_t score1, score2;
    size_t rows;
    platform::ui::Color c1, c2;
  };
  // Without colour names the team ahead in the match is blue, and a tie makes the first team blue.
  // A known name beats the score and gives the other side the opposite colour: in the "purple" row
  // the unknown name is skipped and the second team's "red" makes the first blue, though it trails
  // 0 to 3.
  const Case cases[] = {
      {KWTournamentMatchRoundStateFinished, "", "", 1, 2, 1 + 1 + 6 + 1 + 5, red, blue},
      {KWTournamentMatchRoundStateVisible, "", "", 2, 2, 14, blue, red},
      {KWTournamentMatchRoundStateInProgressShowDetail, "", "", 2, 1, 14, blue, red},
      {KWTournamentMatchRoundStateFinished, "red", "", 2, 1, 14, red, blue},
      {KWTournamentMatchRoundStateFinished, "blue", "red", 2, 1, 14, blue, red},
      {KWTournamentMatchRoundStateFinished, "purple", "red", 0, 3, 14, blue, red},
      {KWTournamentMatchRoundStateInProgress, "", "", 1, 2, 1, red, blue},
      {KWTournamentMatchRoundStateFinishedNoDetail, "", "", 1, 2, 1, red, blue},
  };
  for (const auto& c : cases) {
    auto round = matchRound(c.state, matchSide(6, 3, c.color1, true), matchSide(5, 0, c.color2, false));
    auto m = detailMatch({round}, c.score1, c.score2);
    // The rows are made from the match and the round alone, so no table is needed as long as only
    // the elements are looked at.
    auto ds = KWTournamentMatchRoundDatasource::initWithTableView(nullptr, m, round, {});
    ds->buildElements();
    const auto& rows = ds->rootElement()->sections().at(0)->rows();
    ASSERT_EQ(rows.size(), c.rows) << c.state << c.color1 << c.color2;
    EXPECT_TRUE(std::dynamic_pointer_cast<KWTournamentMatchRoundElement>(rows[0]));
    // States without details have just the summary row; the positions read below would lie past
    // the end, and the two colours of such a case are not compared.
    if (c.rows == 1) continue;
    auto name1 = std::dynamic_pointer_cast<KWTournamentMatchRoundTeamNameElement>(rows[1]);
    auto name2 = std::dynamic_pointer_cast<KWTournamentMatchRoundTeamNameElement>(rows[8]);
    ASSERT_TRUE(name1 && name2);
    EXPECT_EQ(name1->teamName(), "Red Foxes");
    // The winner mark comes from the round's side and not from the match score: in the first case
    // the first team is marked although the match stands 1 to 2.
    EXPECT_TRUE(name1->isWinner());
    EXPECT_FALSE(name2->isWinner());
    // Rows 7 and 13 are the last heroes of the two teams, which also shows that neither team's
    // heroes spill into the other's part.
    auto hero1 = std::dynamic_pointer_cast<KWTournamentMatchCharacterElement>(rows[7]);
    auto hero2 = std::dynamic_pointer_cast<KWTournamentMatchCharacterElement>(rows[13]);
    ASSERT_TRUE(hero1 && hero2);
    EXPECT_EQ(hero1->color(), c.c1) << c.color1 << " " << c.score1 << ":" << c.score2;
    EXPECT_EQ(hero2->color(), c.c2) << c.color2 << " " << c.score1 << ":" << c.score2;
    EXPECT_EQ(hero1->requiredHeightForWidth(320), 75);
    EXPECT_EQ(name1->requiredHeightForWidth(500), 27);
  }
}

// Reuses one cell for many rounds, as a table would, so each step also checks that nothing of the
// round before is left over.
TEST_F(KWTournamentMatchTest, SummaryRowSlotsHeightsAndButton) {
  auto held =
      RZElementCell::make<KWTournamentMatchRoundElementCell>(platform::ui::TableViewCellStyle::Value1, "t");
  auto& cell = *held;
  cell.setFrame({0, 0, 375, 200});
  const double hs = KWTournamentMatchRoundElementCell::heroSize();
  EXPECT_EQ(hs, 28);
  // Seven heroes and three bans against none.
  auto bans = matchRound(KWTournamentMatchRoundStateFinished, matchSide(7, 3, "red", true),
                         matchSide(3, 0, "blue", false), "https://v.test/r.m3u8");
  auto m = detailMatch({bans});
  cell.setMatch(std::make_shared<const KWTournamentMatchDetailInfo>(m), 0, bans, 0);
  cell.layoutIfNeeded();
  const double labelH = cell.leftTeamLbl().intrinsicContentSize().height;
  const double statsH = cell.leftStats().intrinsicContentSize().height;
  // From the top: 28, the name, 19, heroes, 9, bans, 22, statistics and 21. The fixed parts and
  // the two rows of 28 add up to 155, so the whole is 155 plus the heights of the name and the
  // statistics.
  const double full = 28 + labelH + 19 + hs + 9 + hs + 22 + statsH + 21;
  EXPECT_DOUBLE_EQ(cell.fittingHeightForWidth(375), full);
  for (size_t k = 0; k < 5; ++k) {
    // Three bans fill the left team's slots 2, 3 and 4 and leave 0 and 1 hidden, so they are
    // packed to the far end of the row.
    EXPECT_EQ(cell.bannedSlot(0, k).isHidden(), k < 2) << k;
    EXPECT_TRUE(cell.bannedSlot(1, k).isHidden()) << k;
    EXPECT_EQ(cell.heroSlot(0, k).frame().width(), hs);
  }
  // The last slot ends flush with its container although the right team has three heroes only: the
  // slots keep their places however many are filled.
  EXPECT_DOUBLE_EQ(cell.heroSlot(1, 4).frame().maxX(), cell.rightHeroesCntr().bounds().width());
  EXPECT_EQ(cell.replayBtnLbl().text(), "Replay");
  EXPECT_TRUE(cell.replayBtnActive());
  EXPECT_FALSE(cell.leftWinner().isHidden());
  EXPECT_TRUE(cell.rightWinner().isHidden());
  // A late load for slot 1 of another round is dropped; the current one shows.
  auto image = platform::ui::ImageAssets::shared().named("tournament_nav_ic_default_team");
  // Kept before the cell moves on. The round below uses an empty colour, so its hero in the same
  // slot has another URL, and the URL is what tells the two loads apart.
  const std::string oldURL = bans.team1->heroes->at(1).iconURL;
  auto none = matchRound(KWTournamentMatchRoundStateFinishedNoDetail, matchSide(2, 0, "", true),
                         matchSide(2, 0, "", false), "https://v.test/r2.m3u8");
  // The next round has neither bans nor statistics, so the vertical arrangement has to change, and
  // it must do so once, not once for each part that goes.
  const int layouts = cell.verticalLayouts();
  cell.setMatch(std::make_shared<const KWTournamentMatchDetailInfo>(m), 1, none, 0);
  EXPECT_EQ(cell.verticalLayouts(), layouts + 1);
  cell.didLoadIcon(KWTournamentMatchRoundElementCell::Icon::hero, 0, 1, oldURL, image);
  EXPECT_FALSE(cell.heroSlot(0, 1).image());
  cell.didLoadIcon(KWTournamentMatchRoundElementCell::Icon::hero, 0, 1, none.team1->heroes->at(1).iconURL,
                   image);
  EXPECT_TRUE(cell.heroSlot(0, 1).image());
  // No bans and no statistics: neither takes height; the button still replays.
  EXPECT_DOUBLE_EQ(cell.fittingHeightForWidth(375), 28 + labelH + 19 + hs + 21);
  EXPECT_EQ(cell.replayBtnLbl().text(), "Replay");
  int replays = 0, lives = 0;
  cell.onReplayTap = [&] { ++replays; };
  cell.onLiveTap = [&] { ++lives; };
  cell.didTapReplay();
  // Button texts and taps by state.
  struct Case {
    KWTournamentMatchRoundState state;
    std::string video;
    uint64_t channel;
    std::string text;
    bool active;
    int replays, lives;
  };
  // The state decides before the addresses do: a round that is merely visible stays "Ended" and
  // ignores taps even with a video and a channel. In progress, a tap goes live only if there is a
  // channel.
  const Case cases[] = {
      {KWTournamentMatchRoundStateFinished, "", 0, "Ended", false, 0, 0},
      {KWTournamentMatchRoundStateVisible, "v", 1001, "Ended", false, 0, 0},
      {KWTournamentMatchRoundStateInProgress, "", 0, "In progress", false, 0, 0},
      {KWTournamentMatchRoundStateInProgress, "", 1001, "In progress", false, 0, 1},
      {KWTournamentMatchRoundStateInProgressShowDetail, "", 1001, "In progress", false, 0, 1},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that a tap counted earlier cannot stand in for a missing one.
    replays = lives = 0;
    auto r = matchRound(c.state, matchSide(5, 1, "", true), matchSide(5, 1, "", false), c.video);
    auto mm = detailMatch({r});
    mm.tarpoChannelID = c.channel;
    cell.setMatch(std::make_shared<const KWTournamentMatchDetailInfo>(mm), 0, r, 0);
    cell.didTapReplay();
    EXPECT_EQ(cell.replayBtnLbl().text(), c.text) << c.state;
    // Active speaks of the replay only: a round in progress with a channel answers the tap by
    // going live and is still not active.
    EXPECT_EQ(cell.replayBtnActive(), c.active) << c.state;
    EXPECT_EQ(replays, c.replays) << c.state;
    EXPECT_EQ(lives, c.lives) << c.state;
  }
  // In progress without colour names: both sides in the lighter text colour.
  auto playing = matchRound(KWTournamentMatchRoundStateInProgress, matchSide(5, 1, "", true),
                            matchSide(5, 1, "", false));
  cell.setMatch(std::make_shared<const KWTournamentMatchDetailInfo>(detailMatch({playing})), 0, playing, 0);
  EXPECT_EQ(cell.rightStats().color(), currentAppTheme()->common()->primaryLighterTextColor());
  EXPECT_EQ(cell.leftStats().color(), currentAppTheme()->common()->primaryLighterTextColor());
  // The element measures once per width through the sizing cell.
  auto element = std::make_shared<KWTournamentMatchRoundElement>(
      std::make_shared<const KWTournamentMatchDetailInfo>(m), bans, 0);
  // The element reaches the same height as the cell did above, for the same round, and keeps it
  // together with the width it was measured for.
  EXPECT_DOUBLE_EQ(element->requiredHeightForWidth(375), full);
  EXPECT_EQ(element->cachedSize()->first, 375);
}

// Shows hero a and then hero b in one cell, and afterwards delivers pictures for both. Only those
// whose URL belongs to what the slot shows now may appear.
TEST_F(KWTournamentMatchTest, HeroRowShowsStatsAndDropsLateIcons) {
  auto held = RZElementCell::make<KWTournamentMatchCharacterElementCell>(
      platform::ui::TableViewCellStyle::Value1, "h");
  auto& cell = *held;
  cell.setFrame({0, 0, 375, 75});
  auto a = matchHero("a", 8);
  a.isMVP = true;
  // Zero is a value to show, unlike no value at all: the column appears with "0" here and is
  // missing for hero b below.
  a.stats->creepsCount = 0;
  cell.setHero(a, false);
  cell.layoutIfNeeded();
  EXPECT_TRUE(cell.showCreeps());
  EXPECT_EQ(cell.creepsView().statLbl().text(), "0");
  // The rightmost column ends 10 points inside the 375-point cell, and the coins end 12 points
  // before the creeps begin. Without creeps the coins move out to that same edge.
  EXPECT_DOUBLE_EQ(cell.creepsView().frame().maxX(), 365);
  EXPECT_DOUBLE_EQ(cell.coinsView().frame().maxX(), cell.creepsView().frame().minX() - 12);
  EXPECT_EQ(cell.coinsView().statLbl().text(), "12.5k");
  EXPECT_FALSE(cell.mvpView().isHidden());
  // False in setHero stood for the losing side, so the MVP mark is the one for a lost round.
  EXPECT_EQ(cell.mvpView().image(), platform::ui::ImageAssets::shared().named("tournament_VQ_lossmvp_ic"));
  EXPECT_DOUBLE_EQ(cell.itemsViewCntr().frame().width(), 155);
  auto b = matchHero("b", 3);
  cell.setHero(b, true);
  cell.layoutIfNeeded();
  EXPECT_FALSE(cell.showCreeps());
  EXPECT_TRUE(cell.creepsView().isHidden());
  EXPECT_DOUBLE_EQ(cell.coinsView().frame().maxX(), 365);
  EXPECT_TRUE(cell.mvpView().isHidden());
  auto image = platform::ui::ImageAssets::shared().named("tournament_nav_ic_default_team");
  using Icon = KWTournamentMatchCharacterElementCell::Icon;
  cell.didLoadIcon(Icon::hero, 0, a.iconURL, image);
  // Hero b has three items, so slot 5 has nothing to show now, and an old load for it must not
  // bring a picture back.
  cell.didLoadIcon(Icon::item, 5, a.items->at(5).iconURL, image);
  EXPECT_FALSE(cell.avatar().image());
  EXPECT_FALSE(cell.itemSlot(5).image());
  cell.didLoadIcon(Icon::hero, 0, b.iconURL, image);
  cell.didLoadIcon(Icon::item, 2, b.items->at(2).iconURL, image);
  cell.didLoadIcon(Icon::spell, 0, b.spells->at(0).iconURL, image);
  EXPECT_TRUE(cell.avatar().image());
  EXPECT_TRUE(cell.itemSlot(2).image());
  EXPECT_TRUE(cell.spellSlot(0).image());
  // Hero b has one spell and got its picture for slot 0; the second slot stays empty.
  EXPECT_FALSE(cell.spellSlot(1).image());
}

// The round number shows only while the last round of the list is in progress, and it is the
// length of that list: three rounds with the last one running give "Round 3". A running round
// followed by another gives the plain "Live".
TEST_F(KWTournamentMatchTest, LiveHeaderIndicatorText) {
  auto round = [](KWTournamentMatchRoundState s) {
    return matchRound(s, matchSide(1, 0, "", false), matchSide(1, 0, "", false));
  };
  const auto done = round(KWTournamentMatchRoundStateFinished);
  struct Case {
    std::vector<KWTournamentMatchRound> rounds;
    std::string text;
  };
  const Case cases[] = {
      {{}, "Live"},
      {{done, done, round(KWTournamentMatchRoundStateInProgress)}, "Live - Round 3"},
      {{done, done, round(KWTournamentMatchRoundStateInProgressShowDetail)}, "Live - Round 3"},
      {{done, round(KWTournamentMatchRoundStateInProgress), done}, "Live"},
      {{done, done, round(KWTournamentMatchRoundStateVisible)}, "Live"},
      {{done, done, round(KWTournamentMatchRoundStateFinishedNoDetail)}, "Live"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KWTournamentMatchLiveHeader::indicatorTextForMatch(detailMatch(c.rounds),
                                                                 *KWLanguage::sharedInstance()),
              c.text);
  // 320 / 1.6 = 200 for the picture plus the 81 points below it.
  EXPECT_EQ(KWTournamentMatchLiveHeader::requiredHeightForWidth(320), 281);
  // A phrase with printf specifiers is not a format.
  EXPECT_EQ(formatPhrase("%@ - %@", {"%s%n", "x"}), "%s%n - x");
  // The banner shows only the newest picture.
  KWTournamentLiveBanner banner;
  auto image = platform::ui::ImageAssets::shared().named("tournament_nav_ic_default_team");
  banner.setThumbURL("https://pics.test/one.png");
  // The second address replaces the first before either has loaded, so the answer for the first
  // arrives late and is dropped.
  banner.setThumbURL("https://pics.test/two.png");
  banner.didLoadThumb("https://pics.test/one.png", image);
  EXPECT_FALSE(banner.videoThumb().image());
  banner.didLoadThumb("https://pics.test/two.png", image);
  EXPECT_TRUE(banner.videoThumb().image());
}

// Checks the same request by three ways in: the round's delegate method, the cell's tap handler,
// and a touch sent through the window. The running count of plays shows that each makes exactly
// one request.
TEST_F(KWTournamentMatchTest, RoundButtonPlaysTheReplayWithComments) {
  auto screen = open(TournamentService::kEndedMatchID);
  ASSERT_TRUE(runUntil([&] { return screen->sectionsVC() != nullptr; }));
  settle();
  auto round = selectedRound(*screen);
  ASSERT_TRUE(round);
  round->matchDatasourceDidTapVideoReplayFromView(*round->datasource(), *round->view());
  ASSERT_EQ(plays_.size(), 1u);
  auto forum = std::dynamic_pointer_cast<const KWTVForumViewPlayObject>(plays_[0]);
  ASSERT_TRUE(forum);
  EXPECT_NE(forum->video->streamURL->find("/vod/r9003_1/720.m3u8"), std::string::npos);
  EXPECT_EQ(forum->commentObjectID, "sg_0_tournament_9003");
  EXPECT_EQ(KWTournamentPIPViewingRecord::matchOf(*forum), TournamentService::kEndedMatchID);
  round->matchDatasourceDidTapTarpoFromView(*round->datasource(), *round->view());
  ASSERT_EQ(plays_.size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<const KWTVChannelPlayObject>(plays_[1]));
  // A finger on the summary row's button.
  KWTournamentMatchRoundElementCell* summary = nullptr;
  // The summary is the round's first row and the table has not been scrolled, so its cell is among
  // the visible ones.
  for (const auto& cell : round->tableView()->visibleCells())
    if (auto* own = dynamic_cast<KWTournamentMatchRoundElementCell*>(cell.get())) summary = own;
  ASSERT_TRUE(summary);
  platform::ui::InputDriver driver(window_);
  summary->didTapReplay();
  ASSERT_EQ(plays_.size(), 3u) << "direct";
  // Unlike the direct call, this also needs the button to be on screen and reachable by a touch,
  // with nothing lying over it.
  ASSERT_TRUE(driver.tap(summary->replayBtn()));
  settle();
  ASSERT_EQ(plays_.size(), 4u);
  EXPECT_TRUE(std::dynamic_pointer_cast<const KWTVForumViewPlayObject>(plays_[2]));
}

// One child gives no tab bar and the whole height to the content; two give a bar of 41 points with
// one divider between the titles. The view of an unselected child is taken out of the hierarchy
// rather than hidden.
TEST_F(KWTournamentMatchTest, SectionSwitcher) {
  auto a = KWViewController::make<KWViewController>(), b = KWViewController::make<KWViewController>();
  a->setTitle("One");
  auto one = KWTournamentSectionViewController::initWithChildren({a});
  one->view()->setFrame({0, 0, 375, 400});
  one->view()->layoutIfNeeded();
  EXPECT_TRUE(one->headerView()->isHidden());
  EXPECT_EQ(one->contentView().frame().minY(), 0);
  auto two = KWTournamentSectionViewController::initWithChildren({a, b});
  two->view()->setFrame({0, 0, 375, 400});
  two->view()->layoutIfNeeded();
  EXPECT_EQ(two->headerView()->frame().height(), 41);
  EXPECT_EQ(two->headerView()->dividers().size(), 1u);
  EXPECT_EQ(two->selectedVC(), a);
  // The second controller has no title, so what remains is the 20 points of room that the button
  // adds around its text.
  EXPECT_EQ(two->headerView()->titleBtns()[1]->intrinsicContentSize().width, 20);
  EXPECT_EQ(two->headerView()->titleBtns()[0]->lbl().textColor(), platform::ui::Color::fromRGBHex(0xeb3737));
  two->headerView()->setSelectedIndex(1);
  EXPECT_EQ(two->selectedVC(), b);
  EXPECT_TRUE(b->view()->isDescendantOf(&two->contentView()));
  EXPECT_FALSE(a->view()->superview());
  // A controller that is not one of the children is refused, and the selection stays where it was.
  two->setSelectedVC(KWViewController::make<KWViewController>());
  EXPECT_EQ(two->selectedVC(), b);
}

TEST_F(KWTournamentMatchTest, BannerRowTitleRowAndScoreTile) {
  struct Recorder : KWTournamentLiveBannerElementDelegate {
    int taps = 0;
    // Counts the taps that reach the delegate, so the test can follow one from the cell through
    // the element to here.
    void liveBannerElemDidTapView(KWTournamentLiveBannerElement&, KWTournamentLiveBanner&) override {
      ++taps;
    }
  };
  auto recorder = std::make_shared<Recorder>();
  KWTournamentMatchLiveStream stream;
  stream.thumbURL = "https://pics.test/live.png";
  auto banner = std::make_shared<KWTournamentLiveBannerElement>(stream, "Live - Round 2");
  banner->setDelegate(recorder);
  auto title = std::make_shared<KWTournamentSectionHeaderElement>("Introduction");
  EXPECT_EQ(banner->requiredHeightForWidth(320), 200);
  EXPECT_EQ(title->requiredHeightForWidth(500), 39);
  auto table = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 667},
                                                         platform::ui::TableViewStyle::Plain);
  auto ds = RZElementsDatasource::create(table, [&](RZRootElement& root) {
    root.setSections({RZSectionElement::create({banner, title})});
  });
  // The elements have cells to look at only once the table has been filled and laid out, so both
  // steps come before cell() is read.
  ds->refresh();
  table->layoutIfNeeded();
  auto* cell = dynamic_cast<KWTournamentLiveBannerElementCell*>(banner->cell().get());
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->banner().thumbURL(), "https://pics.test/live.png");
  EXPECT_EQ(cell->banner().indicatorText(), "Live - Round 2");
  cell->onTapBanner();
  EXPECT_EQ(recorder->taps, 1);
  auto* titleCell = dynamic_cast<KWTournamentSectionHeaderElementCell*>(title->cell().get());
  ASSERT_TRUE(titleCell);
  EXPECT_EQ(titleCell->lblTitle().text(), "Introduction");
  EXPECT_EQ(titleCell->indicator().frame().height(), 19);
  KWTournamentScoreNumberView tile;
  tile.setScore("2");
  const auto label = tile.scoreLbl().intrinsicContentSize();
  // The tile adds 10 points to the score's width and 2 to its height.
  EXPECT_EQ(tile.intrinsicContentSize().width, label.width + 10);
  EXPECT_EQ(tile.intrinsicContentSize().height, label.height + 2);
}

// Takes each screen in both themes. The theme is set before the screen opens, and each picture
// waits for the load, the images and the fading indicator, so that no half-finished state gets
// drawn.
TEST_F(KWTournamentMatchTest, GalleryOfTheMatchScreens) {
  auto pictures = std::make_shared<GamePicturesByID>();
  pictures->urls[0] = "https://tournament-sg.devserver.test/pic/net_error.png";
  hub_->ports().provide<KWGameContentPictures>(pictures);
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    ui_->themes->setCurrentThemeType(type);
    GalleryFonts fonts;
    for (auto [id, name] : {std::pair{TournamentService::kEndedMatchID, "tournament_match_ended"},
                            std::pair{TournamentService::kLiveMatchID, "tournament_match_live"},
                            std::pair{TournamentService::kVisibleMatchID, "tournament_match_no_rounds"}}) {
      auto screen = open(id);
      ASSERT_TRUE(runUntil([&] { return screen->fetchMode() == 1u; }));
      waitForPictures();
      advance(std::chrono::seconds(1));  // the loading indicator fades out
      settle();
      writeGalleryPicture(*window_, name);
      if (id == TournamentService::kEndedMatchID) {
        // 300 is well past the 120 points between the two header heights, so the picture shows the
        // compact bar with the rows scrolled beneath it.
        selectedRound(*screen)->tableView()->setContentOffset({0, 300});
        settle();
        writeGalleryPicture(*window_, "tournament_match_ended_collapsed");
      }
    }
    auto failed = open(123456);
    ASSERT_TRUE(runUntil([&] { return failed->fetchMode() == 2u; }));
    // The general wait for pictures cannot be relied on to know that this icon is still to come,
    // so the icon is awaited by itself first.
    ASSERT_TRUE(runUntil([&] { return failed->emptyView()->icon()->image() != nullptr; }));
    waitForPictures();
    advance(std::chrono::seconds(1));
    settle();
    writeGalleryPicture(*window_, "tournament_match_net_error");
  }
}

}  // namespace
}  // namespace tolvan::testing
