// The live-match carousel on the 375 x 667 test phone with the manual clock:
// the sequences of one, two and three matches turning every 4 s, the hidden
// row holding the match after the shown one, new options while rotating
// (also while the rows move), the banner's title, the tap's choices and its
// analytics, and the host's conversion of the script's properties.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/KWPorts.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tournaments/match/KWRCTLiveMatchView.h"
#include "tournaments/screens/KWTournamentPIPViewingRecord.h"
#include "tournaments/screens/KWTournamentScreenServicesTesting.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan::testing {
namespace {

KWRCTLiveMatch carouselMatch(const std::string& team, std::optional<uint64_t> channel = std::nullopt,
                             std::optional<uint64_t> match = std::nullopt, std::string link = "") {
  KWRCTLiveMatch m;
  m.title = team + " title";
  m.team1Name = team;
  m.team2Name = team + "'s rival";
  m.team1Score = 2;
  m.team2Score = 1;
  m.tournamentName = team + " Cup";
  m.tarpoChannelID = channel;
  m.matchID = match;
  m.tournamentID = 501;
  if (!link.empty()) m.linkURL = platform::URL::parse(link);
  return m;
}

KWRCTLiveMatchOpts carouselOpts(std::initializer_list<const char*> teams) {
  KWRCTLiveMatchOpts opts;
  for (const char* t : teams) opts.matches.push_back(carouselMatch(t));
  return opts;
}

class KWRCTLiveMatchViewTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ui_.emplace(tempDir());
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    services_->onPortalGameID = [] { return std::optional<uint32_t>(7); };
    services_->onLogTap = [this](const std::string& desc) { events_.push_back("tap " + desc); };
    services_->onLogAnalytics = [this](const KWAnalyticsModel& r) {
      events_.push_back(r.key() + " " + r.toJSON().dump());
    };
    services_->onPresentPIPStreamPlay = [this](std::shared_ptr<const KWTVStreamPlayObject> play) {
      auto channel = std::dynamic_pointer_cast<const KWTVChannelPlayObject>(play);
      events_.push_back("play " + std::to_string(channel->channelID) + " match " +
                        std::to_string(KWTournamentPIPViewingRecord::matchOf(*channel).value_or(0)));
      trigger_ = play->triggerRectInWindow;
    };
    services_->onOpenMatch = [this](uint64_t m, uint64_t t, uint32_t g) {
      events_.push_back("match " + std::to_string(m) + " " + std::to_string(t) + " " + std::to_string(g));
    };
    services_->onOpenWebPage = [this](const std::string& url) { events_.push_back("web " + url); };
    auto ports = std::make_shared<KWPorts>();
    ports->provide<KWTournamentScreenServices>(services_);
    context_ = KWScreenContext({}, ports);
    view_ = KWRCTLiveMatchView::create(context_);
    view_->setFrame({0, 100, 375, 96});
    window_->addSubview(view_);
    window_->layoutIfNeeded();
  }
  void TearDown() override {
    view_->removeFromSuperview();
    view_.reset();
    window_.reset();
    runUntilIdle();
    ui_.reset();
    PlatformTest::TearDown();
  }
  int front() const { return view_->isContainer1Foreground() ? 0 : 1; }
  std::string shown() const { return view_->team1(front()).text(); }
  std::string waiting() const { return view_->team1(1 - front()).text(); }
  std::string bannerTitle() const {
    return view_->isContainer1Foreground() ? view_->title1().text() : view_->title2().text();
  }
  // One turn of the rotation timer, and its animation to the end.
  void turn() {
    advance(std::chrono::seconds(4));
    runUntilIdle();
    advance(std::chrono::milliseconds(300));
    runUntilIdle();
    window_->layoutIfNeeded();
  }

  std::optional<UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWRCTLiveMatchView> view_;
  std::shared_ptr<KWTournamentScreenServicesStub> services_ =
      std::make_shared<KWTournamentScreenServicesStub>();
  KWScreenContext context_;
  std::vector<std::string> events_;
  platform::ui::Rect trigger_;
};

TEST_F(KWRCTLiveMatchViewTest, SequencesForOneTwoAndThreeMatches) {
  struct Case {
    KWRCTLiveMatchOpts opts;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {carouselOpts({"A"}), {"A", "A", "A", "A"}},
      {carouselOpts({"A", "B"}), {"A", "B", "A", "B"}},
      {carouselOpts({"A", "B", "C"}), {"A", "B", "C", "A"}},
  };
  for (const auto& c : cases) {
    view_->setOpts(c.opts);
    window_->layoutIfNeeded();
    EXPECT_EQ(view_->isRotating(), c.opts.matches.size() > 1);
    std::vector<std::string> seen{shown()};
    for (int i = 0; i < 3; ++i) {
      turn();
      seen.push_back(shown());
      const std::string name = seen.back();
      EXPECT_EQ(bannerTitle(), name + " Cup");
      if (c.opts.matches.size() > 1) {
        // The hidden row already holds the match after the shown one, waiting below.
        const size_t next = (view_->currentIndex() + 1) % c.opts.matches.size();
        EXPECT_EQ(waiting(), c.opts.matches[next].team1Name) << name;
        EXPECT_EQ(view_->isContainer1Foreground() ? view_->container2().alpha() : view_->container1().alpha(),
                  0);
        EXPECT_DOUBLE_EQ(
            (view_->isContainer1Foreground() ? view_->container2() : view_->container1()).frame().minY(), 48);
        EXPECT_EQ((view_->isContainer1Foreground() ? view_->title2() : view_->title1()).alpha(), 0);
      }
    }
    EXPECT_EQ(seen, c.shown);
    const auto& row = view_->isContainer1Foreground() ? view_->container1() : view_->container2();
    EXPECT_EQ(row.alpha(), 1);
    EXPECT_DOUBLE_EQ(row.frame().maxY(), 96);
  }
}

// The strip comes before its file of live matches: until a match is known,
// and again when the list empties, it draws no empty banner and no "live"
// pill over nothing.
// Behind another tab (a hidden view above it) or out of the window the
// carousel stands still; shown again, the next period turns it.
TEST_F(KWRCTLiveMatchViewTest, StandsStillWhereNobodySeesIt) {
  auto tab = std::make_shared<platform::ui::View>();
  tab->setFrame({0, 0, 375, 667});
  window_->addSubview(tab);
  tab->addSubview(view_);
  view_->setOpts(carouselOpts({"A", "B"}));
  window_->layoutIfNeeded();
  tab->setHidden(true);
  turn();
  EXPECT_EQ(shown(), "A");
  EXPECT_EQ(view_->currentIndex(), 0u);
  tab->setHidden(false);
  turn();
  EXPECT_EQ(shown(), "B");
  tab->removeFromSuperview();
  turn();
  EXPECT_EQ(view_->currentIndex(), 1u);
}

TEST_F(KWRCTLiveMatchViewTest, ShowsNothingUntilItHasAMatch) {
  platform::ui::InputDriver driver(window_);
  const auto pillShown = [&] { return driver.findByText(view_->lblLive().text()) != nullptr; };
  EXPECT_FALSE(pillShown());
  EXPECT_TRUE(driver.visibleRect(view_->bannerCenter()).isNull());
  view_->setOpts(carouselOpts({"A"}));
  window_->layoutIfNeeded();
  EXPECT_TRUE(pillShown());
  EXPECT_TRUE(driver.findByText("A"));
  EXPECT_FALSE(driver.visibleRect(view_->bannerCenter()).isNull());
  view_->setOpts(KWRCTLiveMatchOpts{});
  window_->layoutIfNeeded();
  EXPECT_FALSE(pillShown());
  EXPECT_FALSE(driver.findByText("A"));
}

TEST_F(KWRCTLiveMatchViewTest, NewOptsWhileRotating) {
  view_->setOpts(carouselOpts({"A", "B", "C"}));
  turn();
  ASSERT_EQ(shown(), "B");
  // New options stop the old timer and show their first match at once.
  view_->setOpts(carouselOpts({"X"}));
  EXPECT_EQ(shown(), "X");
  EXPECT_EQ(view_->currentIndex(), 0u);
  EXPECT_FALSE(view_->isRotating());
  turn();
  turn();
  EXPECT_EQ(shown(), "X");
  // New options that arrive while the rows move: the hidden row is filled from the new list.
  view_->setOpts(carouselOpts({"A", "B", "C"}));
  view_->rotateMatch();  // the rows move; the end of the move comes through the main loop
  view_->setOpts(carouselOpts({"P", "Q"}));
  advance(std::chrono::milliseconds(300));
  runUntilIdle();
  EXPECT_EQ(shown(), "P");
  EXPECT_EQ(waiting(), "Q");
  turn();
  EXPECT_EQ(shown(), "Q");
  // And a list emptied meanwhile leaves the rows as they are, with nothing to tap.
  view_->rotateMatch();
  view_->setOpts({});
  advance(std::chrono::milliseconds(300));
  runUntilIdle();
  EXPECT_EQ(shown(), "");
  events_.clear();
  view_->didTapMatch();
  EXPECT_TRUE(events_.empty());
}

TEST_F(KWRCTLiveMatchViewTest, TapOpensChannelElseMatchElseLink) {
  struct Case {
    KWRCTLiveMatch match;
    std::string opened;
  };
  const Case cases[] = {
      {carouselMatch("A", 1001, 9001), "play 1001 match 9001"},
      {carouselMatch("B", std::nullopt, 9002), "match 9002 501 7"},
      {carouselMatch("C", std::nullopt, std::nullopt, "https://www.tolvan.test/news"),
       "web https://www.tolvan.test/news"},
      // Channel 0 is no channel: no play request for it, the match or the link instead.
      {carouselMatch("E", 0, 9004), "match 9004 501 7"},
      {carouselMatch("F", 0, std::nullopt, "https://www.tolvan.test/news"),
       "web https://www.tolvan.test/news"},
  };
  for (const auto& c : cases) {
    events_.clear();
    KWRCTLiveMatchOpts opts;
    opts.matches = {c.match};
    view_->setOpts(opts);
    view_->didTapMatch();
    ASSERT_EQ(events_.size(), 3u) << c.opened;
    EXPECT_EQ(events_[0], "tap games_homepage_7_" + c.match.title);
    EXPECT_EQ(events_[1], "tournament_home_view {\"gameID\":7}");
    EXPECT_EQ(events_[2], c.opened);
  }
  // The player grows from the view's place in the window.
  view_->setOpts({{carouselMatch("A", 1001)}});
  view_->didTapMatch();
  EXPECT_EQ(trigger_, (platform::ui::Rect{0, 100, 375, 96}));
  // A match with neither a channel, a match nor a link opens nothing.
  events_.clear();
  view_->setOpts({{carouselMatch("D")}});
  view_->didTapMatch();
  EXPECT_EQ(events_.size(), 2u);
}

TEST_F(KWRCTLiveMatchViewTest, TitleFallsBackAndScoresShowAsNumbers) {
  auto m = carouselMatch("A");
  m.tournamentName.reset();
  m.team1Score = 12;
  view_->setOpts({{m}});
  EXPECT_EQ(view_->title1().text(), "A title");
  EXPECT_EQ(view_->team1Score(0).text(), "12");
  EXPECT_EQ(view_->team2Score(0).text(), "1");
  EXPECT_EQ(view_->lblLive().text(), "LIVE");
  view_->setOpts({});
  EXPECT_EQ(view_->title1().text(), "");
  EXPECT_EQ(view_->team1Score(0).text(), "0");
}

TEST_F(KWRCTLiveMatchViewTest, ScriptPropertiesConvertCheckedOrNotAtAll) {
  using nlohmann::json;
  const auto three = KWRCTLiveMatchOpts::fromScriptProps(json::parse(R"({"matches":[
      {"title":"S","tarpoChannelID":1001,"matchID":9001,"tournamentID":501,"team1Name":"R","team1Score":"1"},
      {"title":"N","matchID":9002},
      {"title":"F","linkURL":" https://www.tolvan.test/news "}]})"));
  ASSERT_EQ(three.matches.size(), 3u);
  EXPECT_EQ(three.matches[0].tarpoChannelID, 1001u);
  EXPECT_EQ(three.matches[0].team1Score, 1u);
  EXPECT_FALSE(three.matches[1].tarpoChannelID);
  EXPECT_EQ(three.matches[2].linkURL->absoluteString(), "https://www.tolvan.test/news");
  for (const char* bad :
       {R"({"matches":[{"title":"A"},{"tarpoChannelID":-1}]})", R"({"matches":[{"matchID":1.5}]})",
        R"({"matches":{"title":"A"}})", R"({"other":[]})", R"([1])"})
    EXPECT_TRUE(KWRCTLiveMatchOpts::fromScriptProps(json::parse(bad)).matches.empty()) << bad;
}

TEST_F(KWRCTLiveMatchViewTest, GalleryOfTheCarousel) {
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    ui_->themes->setCurrentThemeType(type);
    GalleryFonts fonts;
    auto board = galleryBoard(96);
    auto view = KWRCTLiveMatchView::create(context_);
    view->setFrame({0, 0, 375, 96});
    board->addSubview(view);
    view->setOpts(carouselOpts({"Red Foxes", "Blue Owls"}));
    // The side strips stretch from their caps to the view's edges.
    for (auto* strip : {&view->bannerLeft(), &view->bannerRight()}) {
      ASSERT_TRUE(strip->image());
      EXPECT_EQ(strip->image()->capInsets(), (platform::ui::EdgeInsets{0, 5, 29, 6}));
    }
    writeGalleryPicture(*board, "tournament_live_match_carousel");
  }
}

}  // namespace
}  // namespace tolvan::testing
