// The script-UI lucky draw: the view model's configuration sequence, server
// choice, spin outcomes and count-down, and the component's property
// conversions, against a source the tests answer by hand and the manual
// clock.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "luckydraw/KWLuckyDrawError.h"
#include "luckydraw/screens/KWLuckyDrawScreenTestSupport.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawView.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawViewManager.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawViewModel.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawWrapperView.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCongratsAlertController.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawServerAlertController.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerButton.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

using testing::FakeLuckyDrawSource;
using testing::luckyDrawTestConfig;
using testing::LuckyDrawTestGame;

KWLuckyDrawServerObject rctServer(uint64_t id) {
  KWLuckyDrawServerObject server;
  server.appServerID = id;
  server.serverName = "Server " + std::to_string(id);
  server.roleID = 100 + id;
  server.roleName = "Hero";
  return server;
}

class KWRCTLuckyDrawTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The wheel turns until it is told where to stop: animations step with the clock.
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    root_ = std::make_shared<platform::ui::ViewController>();
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
    source_ = std::make_shared<FakeLuckyDrawSource>();
    wrapper_ =
        KWRCTLuckyDrawViewManager::view(testing::luckyDrawTestContext(source_, [this] { return front(); }));
    wrapper_->setFrame(root_->view()->bounds());
    root_->view()->addSubview(wrapper_);
    settle();
  }
  void TearDown() override {
    wrapper_.reset();
    window_->setRootViewController(nullptr);
    window_.reset();
    root_.reset();
    runUntilIdle();
    UITest::TearDown();
  }
  // Runs what is ready and lets presentations finish (0.6 s).
  void settle() {
    runUntilIdle();
    window_->layoutIfNeeded();
    advance(std::chrono::milliseconds(600));
    window_->layoutIfNeeded();
  }
  platform::ui::ViewController* front() {
    platform::ui::ViewController* vc = root_.get();
    while (vc->presentedViewController()) vc = vc->presentedViewController().get();
    return vc;
  }
  KWRCTLuckyDrawView& view() { return *wrapper_->luckyDrawView(); }
  KWRCTLuckyDrawViewModel& model() { return *view().viewModel(); }
  KWRCTSpinnerView& wheel() { return *view().spinnerView(); }
  // Game 7 set, both configuration requests answered with `config`.
  void load(const std::shared_ptr<KWLuckyDrawConfigObject>& config) {
    KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "exclusiveGameID", 7);
    ASSERT_EQ(source_->configCalls, (std::vector<bool>{true, false}));
    source_->configs[0].answer(config);
    source_->configs[1].answer(config);
    settle();
  }
  void tapSpin() {
    wheel().didTapSpinButton();
    settle();
  }
  void runToRest() {
    for (int i = 0; i < 100 && wheel().state() == KWRCTSpinnerView::StateSpinning; ++i)
      advance(std::chrono::milliseconds(200));
    settle();
  }
  bool shows(const std::string& text) {
    return platform::ui::InputDriver(window_).findByText(text) != nullptr;
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::ViewController> root_;
  std::shared_ptr<FakeLuckyDrawSource> source_;
  std::shared_ptr<KWRCTLuckyDrawWrapperView> wrapper_;
};

TEST_F(KWRCTLuckyDrawTest, PropertiesConvertScriptValuesOrKeepTheirValue) {
  // Without a game the placeholder wedges show and nothing is asked.
  EXPECT_EQ(wheel().slices().size(), 6u);
  EXPECT_TRUE(source_->configCalls.empty());
  struct Case {
    const char* name;
    nlohmann::json value;
    uint32_t gameID;
  };
  const Case ids[] = {
      {"12.7", 12.7, 12},
      {"a string", "7", 12},
      {"null", nullptr, 12},
      {"negative", -1, 12},
      {"2^32", 4294967296.0, 12},
      {"not finite", 1e300, 12},
      {"2^32 - 1", 4294967295u, 4294967295u},
      {"zero", 0, 0},
  };
  for (const auto& c : ids) {
    SCOPED_TRACE(c.name);
    KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "exclusiveGameID", c.value);
    EXPECT_EQ(view().gameID(), c.gameID);
  }
  // Each accepted id starts the pipelines again: three ids, two requests each.
  EXPECT_EQ(source_->configCalls.size(), 6u);

  KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "fontColor", "#abc");
  ASSERT_TRUE(view().fontColor());
  EXPECT_EQ(view().fontColor()->hex(), platform::ui::Color::fromRGBHex(0xaabbcc).hex());
  KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "fontColor", 12);
  EXPECT_TRUE(view().fontColor());
  KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "fontColor", "abcde");
  EXPECT_FALSE(view().fontColor());
  KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "bgImageURL", "https://cdn.devserver.test/bg.png");
  EXPECT_EQ(view().bgImageURL(), std::optional<std::string>("https://cdn.devserver.test/bg.png"));
  KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "bgImageURL", 3);
  EXPECT_TRUE(view().bgImageURL());
  EXPECT_FALSE(KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "other", 1));
}

TEST_F(KWRCTLuckyDrawTest, TheCachedConfigurationShowsFirstAndAStaleOneNeverOverwritesTheFresh) {
  KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "exclusiveGameID", 7);
  source_->configs[1].answer(luckyDrawTestConfig({{7, "Puzzle Night", {1, 2, 3}}}));
  source_->configs[0].answer(luckyDrawTestConfig({{7, "Puzzle Night", {1, 2}}}));
  settle();
  EXPECT_EQ(wheel().slices().size(), 3u);
  EXPECT_EQ(wheel().slices()[0].name, "Prize 1");
  // A game the configuration lacks keeps the wedges; a spin tap then fails.
  KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "exclusiveGameID", 42);
  source_->configs[2].answer(luckyDrawTestConfig({{7, "Puzzle Night", {1}}}));
  source_->configs[3].fail(luckyDrawErrorOfCode(11));
  settle();
  EXPECT_EQ(wheel().slices().size(), 3u);
  EXPECT_FALSE(model().config());
  tapSpin();
  EXPECT_TRUE(source_->spins.empty());
  EXPECT_TRUE(shows(localizedPhraseForKey("ky_hud_fail_do_lucky_draw")));
}

TEST_F(KWRCTLuckyDrawTest, TheCountDownShowsTheTimeLeftToItsDeadline) {
  load(luckyDrawTestConfig({{7, "Puzzle Night", {1, 2}}}, 600));
  EXPECT_DOUBLE_EQ(model().countDownTime(), 600);
  EXPECT_EQ(wheel().state(), KWRCTSpinnerView::StateCountdown);
  advance(std::chrono::seconds(1));  // the first tick, one second after the start
  EXPECT_DOUBLE_EQ(model().countDownTime(), 599);
  // The main loop was held up for a minute: the next tick shows the real wait.
  clock().skip(std::chrono::seconds(60));
  advance(std::chrono::seconds(1));
  EXPECT_NEAR(model().countDownTime(), 538, 1);
  advance(std::chrono::seconds(538));
  EXPECT_DOUBLE_EQ(model().countDownTime(), 0);
  EXPECT_TRUE(model().isCountingDown());
  advance(std::chrono::seconds(1));  // the tick that finds 0 readies the wheel
  EXPECT_FALSE(model().isCountingDown());
  EXPECT_EQ(wheel().state(), KWRCTSpinnerView::StateReady);
}

TEST_F(KWRCTLuckyDrawTest, ServerChoiceByTheNumberOfServers) {
  load(luckyDrawTestConfig({{7, "Puzzle Night", {1, 2}, true, false, true}}));
  // None: spins without a server. One: with it.
  for (size_t n : {0u, 1u}) {
    SCOPED_TRACE(n);
    tapSpin();
    ASSERT_FALSE(source_->servers.empty());
    std::vector<KWLuckyDrawServerObject> list;
    if (n) list.push_back(rctServer(1));
    source_->servers.back().answer(list);
    settle();
    ASSERT_EQ(source_->spinServers.size(), n + 1);
    EXPECT_EQ(source_->spinServers.back().has_value(), n == 1);
    source_->spins.back().fail(luckyDrawErrorOfCode(30));
    settle();
    runToRest();
    advance(std::chrono::seconds(4));
  }
  // A failed fetch: without a server.
  tapSpin();
  source_->servers.back().fail(luckyDrawErrorOfCode(11));
  settle();
  ASSERT_EQ(source_->spinServers.size(), 3u);
  EXPECT_FALSE(source_->spinServers.back());
  source_->spins.back().fail(luckyDrawErrorOfCode(30));
  runToRest();
  advance(std::chrono::seconds(4));
  // Two: the chooser; a cancel ends the attempt quietly, the wheel ready.
  tapSpin();
  source_->servers.back().answer(std::vector<KWLuckyDrawServerObject>{rctServer(1), rctServer(2)});
  settle();
  auto chooser =
      std::dynamic_pointer_cast<KWRCTLuckyDrawServerAlertController>(root_->presentedViewController());
  ASSERT_TRUE(chooser);
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapAccessibilityId("KWRCTLuckyDrawServerListView.cancel"));
  settle();
  EXPECT_FALSE(root_->presentedViewController());
  EXPECT_EQ(source_->spinServers.size(), 3u);
  EXPECT_EQ(wheel().state(), KWRCTSpinnerView::StateReady);
  // Chosen and played: spins with the chosen one.
  tapSpin();
  source_->servers.back().answer(std::vector<KWLuckyDrawServerObject>{rctServer(1), rctServer(2)});
  settle();
  chooser = std::dynamic_pointer_cast<KWRCTLuckyDrawServerAlertController>(root_->presentedViewController());
  ASSERT_TRUE(chooser);
  ASSERT_TRUE(driver.tapAccessibilityId("KWRCTLuckyDrawServerListView.play"));
  settle();
  ASSERT_EQ(source_->spinServers.size(), 4u);
  ASSERT_TRUE(source_->spinServers.back());
  EXPECT_EQ(source_->spinServers.back()->appServerID, 1u);
}

TEST_F(KWRCTLuckyDrawTest, SpinOutcomes) {
  load(luckyDrawTestConfig({{7, "Puzzle Night", {1, 2, 3}}, {8, "Star Racers", {4}, false}}));
  // Won: the wheel stops on the slice, congratulates, counts down.
  tapSpin();
  EXPECT_EQ(wheel().state(), KWRCTSpinnerView::StateSpinning);
  source_->spins.back().answer(testing::luckyDrawTestResult(2, 3600));
  runToRest();
  EXPECT_EQ(wheel().stopAtIndex(), std::optional<uint64_t>(1));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<KWRCTLuckyDrawCongratsAlertController>(root_->presentedViewController()));
  EXPECT_EQ(wheel().state(), KWRCTSpinnerView::StateCountdown);
  EXPECT_NEAR(model().countDownTime(), 3600, 10);  // less the time the wheel took
  root_->dismissViewController(false);
  settle();
  // A category off the wheel: stopped at once, the prize shown all the same.
  model().setConfig(luckyDrawTestConfig({{7, "Puzzle Night", {1, 2, 3}}}));
  wheel().readyToSpin();
  tapSpin();
  source_->spins.back().answer(testing::luckyDrawTestResult(99, 3600));
  settle();
  EXPECT_NE(wheel().state(), KWRCTSpinnerView::StateSpinning);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<KWRCTLuckyDrawCongratsAlertController>(root_->presentedViewController()));
  root_->dismissViewController(false);
  settle();
  // Version error: the alert; the wheel ready again.
  wheel().readyToSpin();
  tapSpin();
  source_->spins.back().fail(luckyDrawErrorOfCode(kKWLuckyDrawErrorGameVersion));
  runToRest();
  EXPECT_TRUE(shows(localizedPhraseForKey("ky_alert_new_prize_available")));
  EXPECT_EQ(wheel().state(), KWRCTSpinnerView::StateReady);
  EXPECT_FALSE(model().lastAttempt());
}

TEST_F(KWRCTLuckyDrawTest, ASpinAfterTheChooserEndsWithItsCardThoughAConfigurationCameMidSpin) {
  // Only the cached configuration has come when the user spins.
  KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "exclusiveGameID", 7);
  source_->configs[0].answer(luckyDrawTestConfig({{7, "Puzzle Night", {1, 2, 3}, true, false, true}}));
  settle();
  tapSpin();
  source_->servers.back().answer(std::vector<KWLuckyDrawServerObject>{rctServer(1), rctServer(2)});
  settle();
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapAccessibilityId("KWRCTLuckyDrawServerListView.play"));
  // The spin waits for the chooser to have gone, so its card can show.
  runUntilIdle();
  EXPECT_TRUE(source_->spins.empty());
  settle();
  ASSERT_EQ(source_->spins.size(), 1u);
  EXPECT_FALSE(root_->presentedViewController());
  EXPECT_EQ(wheel().state(), KWRCTSpinnerView::StateSpinning);
  // The fresh configuration comes mid-spin (four prizes now): the wheel
  // keeps turning and takes the new slices once it rests.
  source_->configs[1].answer(luckyDrawTestConfig({{7, "Puzzle Night", {1, 2, 3, 4}, true, false, true}}));
  settle();
  EXPECT_EQ(wheel().state(), KWRCTSpinnerView::StateSpinning);
  EXPECT_EQ(wheel().slices().size(), 3u);
  source_->spins.back().answer(testing::luckyDrawTestResult(3, 600));
  runToRest();
  EXPECT_TRUE(
      std::dynamic_pointer_cast<KWRCTLuckyDrawCongratsAlertController>(root_->presentedViewController()));
  EXPECT_EQ(wheel().slices().size(), 4u);
  EXPECT_EQ(wheel().state(), KWRCTSpinnerView::StateCountdown);
  EXPECT_NEAR(model().countDownTime(), 600, 10);
  EXPECT_TRUE(wheel().spinButton()->isEnabled());
}

TEST_F(KWRCTLuckyDrawTest, AGameThatCannotBeDrawnGoesToTheUnavailableHandler) {
  KWRCTLuckyDrawViewManager::setProperty(*wrapper_, "exclusiveGameID", 8);
  auto config = luckyDrawTestConfig({{8, "Star Racers", {4}, false}});
  source_->configs[0].answer(config);
  source_->configs[1].answer(config);
  settle();
  tapSpin();
  EXPECT_TRUE(source_->spins.empty());
  EXPECT_TRUE(shows(localizedPhraseForKey("ky_hud_lucky_draw_game_not_available")));
}

}  // namespace
}  // namespace tolvan
