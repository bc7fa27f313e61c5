// The native lucky-draw view and screen against a source the tests answer
// by hand, in a 375 × 667 window with the test font and the manual clock:
// the view states, the six refresh triggers, the wheel's state, every spin
// outcome, game selection, history, exclusive-game mode, and the red dot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "luckydraw/KWLuckyDrawError.h"
#include "luckydraw/screens/KWLuckyDrawScreenTestSupport.h"
#include "luckydraw/screens/KWLuckyDrawView.h"
#include "luckydraw/screens/KWLuckyDrawViewController.h"
#include "luckydraw/views/KWLuckyDrawDisclaimerView.h"
#include "luckydraw/views/KWLuckyDrawWindowTestFixture.h"
#include "luckydraw/views/KWThemeLuckyDraw.h"
#include "luckydraw/views/native/KWLuckyDrawCatInfoView.h"
#include "luckydraw/views/native/KWLuckyDrawCongratsView.h"
#include "luckydraw/views/native/KWLuckyDrawGameSelectModal.h"
#include "luckydraw/views/native/KWLuckyDrawHistoryView.h"
#include "luckydraw/views/native/KWLuckyDrawSelectedGameView.h"
#include "luckydraw/views/native/KWSpinnerView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertButton.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWComingSoonView.h"

namespace tolvan {
namespace {

using testing::FakeLuckyDrawSource;
using testing::luckyDrawTestConfig;
using testing::LuckyDrawTestGame;

// Game 7 has four categories and can be drawn. Game 8 has two and cannot be drawn, and game 9 is
// kept out of the chooser, which leaves it two entries.
const std::vector<LuckyDrawTestGame> kNativeGames{{7, "Puzzle Night", {11, 12, 13, 14}},
                                                  {8, "Star Racers", {21, 22}, false, false, false, true},
                                                  {9, "Hidden", {31}, true, true}};

// Requests to the fake source stay pending in configs, spins and histories until a test answers or
// fails them by hand, so a test picks the order of answers. The tests call settle() after an
// answer before checking the view.
class KWLuckyDrawViewTest : public testing::KWLuckyDrawWindowTest {
 protected:
  void SetUp() override {
    KWLuckyDrawWindowTest::SetUp();
    showRootInNavigation();
    source_ = std::make_shared<FakeLuckyDrawSource>();
    source_->defaultGameID = 7;
    settle();
  }
  void TearDown() override {
    screen_.reset();
    KWLuckyDrawWindowTest::TearDown();
  }
  // Follows the chain of presented controllers to its end, so a new alert goes on top of whatever
  // is already up; with nothing presented it is the navigation controller itself.
  platform::ui::ViewController* front() {
    platform::ui::ViewController* vc = nav_.get();
    while (vc->presentedViewController()) vc = vc->presentedViewController().get();
    return vc;
  }
  // The callback looks up the front controller at the time it is called, not when the context is
  // built. With facebook false, an undrawable game leads to the connect prompt instead of the
  // not-available alert.
  KWScreenContext context(bool facebook = true) {
    return testing::luckyDrawTestContext(
        source_, [this] { return front(); }, facebook);
  }
  // The screen pushed; the current login state's refresh is answered with `config`.
  KWLuckyDrawView& open(std::shared_ptr<KWLuckyDrawConfigObject> config, bool facebook = true) {
    // The previous screen may be released by this assignment, so a reference returned by an
    // earlier open() must not be used afterwards.
    screen_ = KWViewController::make<KWLuckyDrawViewController>(context(facebook));
    nav_->pushViewController(screen_, false);
    settle();
    // Answers only the newest request. Passing null leaves it pending, and a logged-out start has
    // made no request, so the list is checked before back().
    if (config && !source_->configs.empty()) source_->configs.back().answer(config);
    settle();
    return *screen_->luckyDrawView();
  }
  // Null both when nothing is presented and when the presented controller is of another type; it
  // looks only at the controller presented directly by the navigation controller.
  std::shared_ptr<KWAlertViewController> alert() {
    return std::dynamic_pointer_cast<KWAlertViewController>(nav_->presentedViewController());
  }
  void dismissAlert() {
    if (auto a = nav_->presentedViewController()) nav_->dismissViewController(false);
    settle();
  }
  bool shows(const std::string& text) {
    platform::ui::InputDriver driver(window_);
    return driver.findByText(text) != nullptr;
  }
  // Steps the manual clock one 16 ms frame at a time. The 2000 steps cap the wait at 32 s, so a
  // wheel that never stops fails the caller's checks instead of hanging the run.
  void spinToRest(KWLuckyDrawView& view) {
    for (int i = 0; i < 2000 && view.spinnerView()->state() == KWSpinnerStateSpinning; ++i)
      advance(std::chrono::milliseconds(16));
    settle();
  }

  std::shared_ptr<FakeLuckyDrawSource> source_;
  std::shared_ptr<KWLuckyDrawViewController> screen_;
};

TEST_F(KWLuckyDrawViewTest, EachTupleShowsItsPartsOverItsBackground) {
  auto& view = open(nullptr);
  const auto theme = currentAppTheme();
  const auto lucky = theme->module<KWThemeLuckyDraw>()->colorBG();
  const auto common = theme->common()->bgColor();
  auto config = luckyDrawTestConfig(kNativeGames);
  struct Case {
    KWLuckyDrawViewStateConfigTuple tuple;
    bool wheel, comingSoon, noNetwork, notice;
    platform::ui::Color background;
  };
  // The order of the rows matters: the initial state sets no background, so the last row expects
  // the common colour only because the row before it set that. Offline has two faces: with a
  // configuration the wheel stays under a notice, without one the placeholder takes over.
  const Case cases[] = {
      {{config, KWLuckyDrawViewStateActive}, true, false, false, false, lucky},
      {{config, KWLuckyDrawViewStateComingSoon}, false, true, false, false, common},
      {{config, KWLuckyDrawViewStateOffline}, true, false, false, true, lucky},
      {{nullptr, KWLuckyDrawViewStateOffline}, false, false, true, false, common},
      {{nullptr, KWLuckyDrawViewStateInitial}, false, false, false, false, common},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tuple.state);
    view.setStateConfigTuple(c.tuple);
    EXPECT_EQ(!view.spinnerView()->isHidden(), c.wheel);
    EXPECT_EQ(!view.dropdownContainerView()->isHidden(), c.wheel);
    EXPECT_EQ(!view.btnInfo()->isHidden(), c.wheel);
    EXPECT_EQ(!view.comingSoon()->isHidden(), c.comingSoon);
    EXPECT_EQ(!view.noNetwork()->isHidden(), c.noNetwork);
    EXPECT_EQ(!view.networkErrorLabel()->isHidden(), c.notice);
    EXPECT_EQ(view.backgroundColor(), c.background);  // state 0 keeps the one before
  }
}

TEST_F(KWLuckyDrawViewTest, TheLoginReachingLoggedInRefreshesWithCacheAndShowsTheWheel) {
  // Set before the screen is made: the fake starts logged in, and the view reads the current login
  // value on creation, which would already cause a request.
  source_->loginState = 1;
  auto& view = open(nullptr);
  EXPECT_TRUE(source_->configCalls.empty());
  EXPECT_EQ(view.stateConfigTuple().state, KWLuckyDrawViewStateInitial);
  EXPECT_TRUE(view.spinnerView()->isHidden());
  source_->setLoginState(2);
  ASSERT_EQ(source_->configCalls, std::vector<bool>{true});
  source_->configs.back().answer(luckyDrawTestConfig(kNativeGames));
  settle();
  EXPECT_EQ(view.stateConfigTuple().state, KWLuckyDrawViewStateActive);
  EXPECT_FALSE(view.spinnerView()->isHidden());
  EXPECT_EQ(view.selectedGame()->name, "Puzzle Night");
  EXPECT_EQ(view.spinnerView()->totalCount(), 4u);
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateReady);
}

TEST_F(KWLuckyDrawViewTest, TheAnswersBecomeTuples) {
  struct Case {
    const char* name;
    bool config, hasGames, loggedIn;
    int32_t state;
    bool keepsConfig;
  };
  const Case cases[] = {
      {"no configuration", false, true, true, KWLuckyDrawViewStateOffline, false},
      {"games", true, true, true, KWLuckyDrawViewStateActive, true},
      {"no games", true, false, true, KWLuckyDrawViewStateComingSoon, true},
      {"logged out", true, true, false, KWLuckyDrawViewStateOffline, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    source_ = std::make_shared<FakeLuckyDrawSource>();
    source_->defaultGameID = 7;
    auto& view = open(nullptr);
    // Changed after opening, so the login is already 1 when the answer arrives. In the last row
    // that turns a good configuration with games into offline and drops the configuration.
    source_->loginState = c.loggedIn ? 2 : 1;
    // The retry replaces the login's pending refresh, so the newest entry in configs is the one
    // whose answer counts.
    view.networkViewDidTapDone(*view.noNetwork());
    auto& pending = source_->configs.back();
    if (c.config)
      pending.answer(luckyDrawTestConfig(c.hasGames ? kNativeGames : std::vector<LuckyDrawTestGame>{}));
    else
      pending.fail(luckyDrawErrorOfCode(11));
    settle();
    EXPECT_EQ(view.stateConfigTuple().state, c.state);
    EXPECT_EQ(view.stateConfigTuple().luckyDrawConfig != nullptr, c.keepsConfig);
    nav_->popViewController(false);
    settle();
  }
}

// The count rises by one per trigger: 1 for the login at opening, 2 for the retry, 3 for the end
// of the count-down, 4 and 5 for two regions, 6 for the return to logged in, 7 for the wheel's
// button. The recorded flag is whether the cache may be used.
TEST_F(KWLuckyDrawViewTest, SixTriggersRefreshEachWithItsMode) {
  auto& view = open(luckyDrawTestConfig(kNativeGames));
  ASSERT_EQ(source_->configCalls.size(), 1u);  // the login's current "logged in", with cache
  EXPECT_TRUE(source_->configCalls[0]);
  auto last = [this] { return source_->configCalls.back(); };

  view.networkViewDidTapDone(*view.noNetwork());
  EXPECT_EQ(source_->configCalls.size(), 2u);
  EXPECT_FALSE(last());
  view.didStopCountDown();
  EXPECT_EQ(source_->configCalls.size(), 3u);
  EXPECT_TRUE(last());
  view.notifyDidChangeRegionTo("SG");
  view.notifyDidChangeRegionTo("SG");  // the same region twice: one refresh
  EXPECT_EQ(source_->configCalls.size(), 4u);
  EXPECT_FALSE(last());
  view.notifyDidChangeRegionTo("TW");
  EXPECT_EQ(source_->configCalls.size(), 5u);
  source_->setLoginState(1);
  EXPECT_EQ(source_->configCalls.size(), 5u);
  source_->setLoginState(2);
  EXPECT_EQ(source_->configCalls.size(), 6u);
  EXPECT_TRUE(last());
  // Only the newest answer applies.
  source_->configs[1].answer(luckyDrawTestConfig({}));
  // The answered request is the retry's, superseded by four later ones. Its empty game list would
  // give coming soon, so the state staying active shows that the answer was dropped.
  settle();
  EXPECT_EQ(view.stateConfigTuple().state, KWLuckyDrawViewStateActive);
  source_->configs.back().answer(luckyDrawTestConfig({}));
  settle();
  EXPECT_EQ(view.stateConfigTuple().state, KWLuckyDrawViewStateComingSoon);

  // Logged out: the wheel offers its refresh button, whose tap refreshes without cache.
  source_->loginState = 1;
  // Setting a tuple makes the wheel read the login again, so it offers a refresh even though the
  // tuple itself says active.
  view.setStateConfigTuple({luckyDrawTestConfig(kNativeGames), KWLuckyDrawViewStateActive});
  ASSERT_EQ(view.spinnerView()->state(), KWSpinnerStateRefresh);
  view.spinnerView()->didTapSpinButton();
  EXPECT_EQ(source_->configCalls.size(), 7u);
  EXPECT_FALSE(last());
  // A refused version is the sixth: covered with the spin outcomes.
}

// The wheel's state is worked out from several inputs, and the steps show which wins: logged out
// gives refresh even without a selected game, while no selected game gives disabled when logged
// in.
TEST_F(KWLuckyDrawViewTest, TheWheelStateFollowsLoginCooldownAndSelection) {
  auto& view = open(luckyDrawTestConfig(kNativeGames));
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateReady);
  view.setStateConfigTuple({luckyDrawTestConfig(kNativeGames, 600), KWLuckyDrawViewStateActive});
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateCountDown);
  // A cooldown in another state is no count-down.
  view.setStateConfigTuple({luckyDrawTestConfig(kNativeGames, 600), KWLuckyDrawViewStateOffline});
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateReady);
  // Without a default id there is no selected game, hence no categories to show, and the wheel
  // falls back to six placeholder slices.
  source_->defaultGameID.reset();
  view.setStateConfigTuple({luckyDrawTestConfig(kNativeGames), KWLuckyDrawViewStateActive});
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateDisabled);
  EXPECT_EQ(view.spinnerView()->totalCount(), 6u);  // the placeholder slices
  source_->loginState = 1;
  view.refreshSpinnerView();
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateRefresh);
}

TEST_F(KWLuckyDrawViewTest, ASuccessfulSpinStopsOnTheWonSliceThenCongratulatesAndCountsDown) {
  auto& view = open(luckyDrawTestConfig(kNativeGames));
  view.spinnerView()->didTapSpinButton();
  ASSERT_EQ(source_->spins.size(), 1u);
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateSpinning);
  EXPECT_FALSE(view.historyBtn()->isUserInteractionEnabled());
  advance(std::chrono::milliseconds(500));
  source_->spins.back().answer(testing::luckyDrawTestResult(13, 3600));
  settle();
  // Category 13 is third among 11, 12, 13, 14, so the target index is 2.
  EXPECT_EQ(view.spinnerView()->targetIndex(), 2u);
  spinToRest(view);
  EXPECT_TRUE(view.historyBtn()->isUserInteractionEnabled());
  auto congrats = alert();
  ASSERT_TRUE(congrats);
  EXPECT_TRUE(shows("Prize 13"));
  // The configuration has no cooldown yet: the result's counts down.
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateCountDown);
  // The clock moved during the spin, at most 32 s in spinToRest, so the bound allows for less than
  // the full 3600.
  EXPECT_GT(view.coolDownRemaining(), 3500);
}

TEST_F(KWLuckyDrawViewTest, AWonCategoryOffTheWheelStopsAtOnceAndStillCongratulates) {
  auto& view = open(luckyDrawTestConfig(kNativeGames));
  view.spinnerView()->didTapSpinButton();
  // 99 is not among the four categories of game 7, so there is no slice to stop on. A single
  // settle() is enough for the wheel to leave its spinning state; no clock steps are needed.
  source_->spins.back().answer(testing::luckyDrawTestResult(99, 3600));
  settle();
  EXPECT_NE(view.spinnerView()->state(), KWSpinnerStateSpinning);
  ASSERT_TRUE(alert());
  EXPECT_TRUE(shows("Prize 99"));
}

TEST_F(KWLuckyDrawViewTest, FailedSpinsAlertOrReportAndTurnTheWheelBack) {
  {
    auto& view = open(luckyDrawTestConfig(kNativeGames));
    view.spinnerView()->didTapSpinButton();
    // Counted after the tap and before the failure, so the check below measures only the refresh
    // that the failure causes.
    const size_t before = source_->configCalls.size();
    source_->spins.back().fail(luckyDrawErrorOfCode(kKWLuckyDrawErrorGameVersion));
    settle();
    ASSERT_TRUE(alert());
    EXPECT_TRUE(shows(localizedPhraseForKey("ky_alert_new_prize_available")));
    ASSERT_EQ(source_->configCalls.size(), before + 1);  // refreshed with HUD, no cache
    EXPECT_FALSE(source_->configCalls.back());
    // At rest the wheel's state is set again (the refresh sets it once more).
    EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateReady);
    // The wheel is turned back to its start angle, not left wherever it was when the request
    // failed.
    EXPECT_DOUBLE_EQ(view.spinnerView()->currentAngle(), 0);
    EXPECT_FALSE(view.lastAttempt());
    dismissAlert();
  }
  nav_->popViewController(false);
  settle();
  {
    auto& view = open(luckyDrawTestConfig(kNativeGames));
    view.spinnerView()->didTapSpinButton();
    source_->spins.back().fail(luckyDrawErrorOfCode(30));
    settle();
    EXPECT_FALSE(alert());
    EXPECT_TRUE(shows(localizedPhraseForKey("ky_hud_fail_do_lucky_draw")));
    EXPECT_EQ(view.stateConfigTuple().state, KWLuckyDrawViewStateOffline);
    // The configuration survives this failure, so the wheel stays visible under the notice;
    // dropping it would bring up the no-network placeholder.
    EXPECT_TRUE(view.stateConfigTuple().luckyDrawConfig);
    EXPECT_FALSE(view.networkErrorLabel()->isHidden());
    EXPECT_NE(view.spinnerView()->state(), KWSpinnerStateSpinning);
  }
}

TEST_F(KWLuckyDrawViewTest, SpinsWithoutADrawableGameDoNotStart) {
  source_->defaultGameID.reset();
  auto& view = open(luckyDrawTestConfig(kNativeGames));
  // Disabled wheel: a tap does nothing.
  view.spinnerView()->didTapSpinButton();
  EXPECT_TRUE(source_->spins.empty());
  EXPECT_FALSE(alert());
  // Ready without a game (the exclusive game of another region): the alert.
  view.spinnerView()->showSpinIsDisabled(false);
  view.spinnerView()->didTapSpinButton();
  settle();
  ASSERT_TRUE(alert());
  EXPECT_TRUE(shows(localizedPhraseForKey("ky_alert_error_select_game")));
  dismissAlert();
  // A game that cannot be drawn: the game-unavailable handler (Facebook linked: the alert).
  source_->defaultGameID = 8;
  // The tuple is set again so that the view takes up the new default, game 8. Its wheel accepts
  // the tap, but no spin request goes out.
  view.setStateConfigTuple({luckyDrawTestConfig(kNativeGames), KWLuckyDrawViewStateActive});
  view.spinnerView()->didTapSpinButton();
  settle();
  EXPECT_TRUE(source_->spins.empty());
  EXPECT_TRUE(shows(localizedPhraseForKey("ky_hud_lucky_draw_game_not_available")));
}

TEST_F(KWLuckyDrawViewTest, PickingAGameStoresItLogsItAndHandsAnUndrawableOneOn) {
  auto& view = open(luckyDrawTestConfig(kNativeGames), false);
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapAccessibilityId(KWLuckyDrawView::kSelectedGameID));
  settle();
  ASSERT_TRUE(view.gameSelectModal()->showing());
  EXPECT_EQ(view.gameSelectModal()->games().size(), 2u);  // the hidden game is not offered
  ASSERT_TRUE(driver.tapText("Star Racers"));
  settle();
  EXPECT_FALSE(view.gameSelectModal()->showing());
  EXPECT_EQ(source_->defaultsChanged, std::vector<int64_t>{8});
  EXPECT_EQ(source_->logged, std::vector<std::string>{"luckydraw:select_game_Star Racers"});
  // The wheel already has the two slices of game 8, 21 and 22, without a new configuration.
  EXPECT_EQ(view.spinnerView()->totalCount(), 2u);
  // A mobile game, Facebook not linked: the connect prompt.
  ASSERT_TRUE(alert());
  EXPECT_TRUE(shows(localizedPhraseForKey("ky_lucky_draw_redirect_fb_connect")));
}

TEST_F(KWLuckyDrawViewTest, TheHistoryShowsTheListAnEmptyNoteOrAnError) {
  open(luckyDrawTestConfig(kNativeGames));
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapAccessibilityId(KWLuckyDrawView::kHistoryButtonID));
  source_->histories.back().answer(testing::luckyDrawTestHistory(2));
  settle();
  auto list = alert();
  ASSERT_TRUE(list);
  EXPECT_TRUE(shows("Prize 1"));
  EXPECT_EQ(list->buttons().size(), 1u);
  // alert() returns whatever is presented, so each alert goes before the next step; a leftover one
  // could satisfy a later check.
  dismissAlert();
  driver.tapAccessibilityId(KWLuckyDrawView::kHistoryButtonID);
  source_->histories.back().answer(testing::luckyDrawTestHistory(0));
  settle();
  ASSERT_TRUE(alert());
  EXPECT_TRUE(shows(localizedPhraseForKey("ky_alert_empty_luckydraw_history")));
  dismissAlert();
  driver.tapAccessibilityId(KWLuckyDrawView::kHistoryButtonID);
  source_->histories.back().fail(luckyDrawErrorOfCode(11));
  settle();
  EXPECT_FALSE(alert());
  EXPECT_TRUE(shows(localizedPhraseForKey("ky_hud_lucky_draw_history_fail")));
  // The rules, with their one OK (once the error HUD has gone).
  advance(std::chrono::seconds(4));
  settle();
  ASSERT_TRUE(driver.tapAccessibilityId(KWLuckyDrawView::kInfoButtonID));
  settle();
  auto rules = alert();
  ASSERT_TRUE(rules);
  ASSERT_EQ(rules->buttons().size(), 1u);
  EXPECT_EQ(rules->buttons()[0]->title(platform::ui::ControlStateNormal).value_or(""),
            localizedPhraseForKey("ky_bt_ok"));
}

TEST_F(KWLuckyDrawViewTest, ExclusiveModeOffersItsGameAloneWhateverTheState) {
  screen_ = KWViewController::make<KWLuckyDrawViewController>(context());
  screen_->luckyDrawView()->setUpExclusivelyForGameID(8);
  nav_->pushViewController(screen_, false);
  settle();
  auto& view = *screen_->luckyDrawView();
  // The login's refresh first, then the exclusive game's configuration.
  ASSERT_EQ(source_->configCalls.size(), 2u);
  // Both requests are live at once: the exclusive one does not replace the login's, so entry 1 can
  // be answered before entry 0.
  source_->configs[1].answer(luckyDrawTestConfig(kNativeGames));
  settle();
  ASSERT_TRUE(view.exclusiveGame());
  // The stored default is still 7, so getting 8 shows that the exclusive game takes precedence.
  EXPECT_EQ(view.selectedGame()->gameID, 8);
  EXPECT_EQ(view.stateConfigTuple().state, KWLuckyDrawViewStateActive);
  // The regular refresh keeps the exclusive game, and the button opens nothing.
  source_->configs[0].answer(luckyDrawTestConfig(kNativeGames));
  settle();
  EXPECT_EQ(view.selectedGame()->gameID, 8);
  platform::ui::InputDriver(window_).tapAccessibilityId(KWLuckyDrawView::kSelectedGameID);
  settle();
  EXPECT_FALSE(view.gameSelectModal()->showing());

  // An id no game has: the stored default applies, state 1 all the same.
  nav_->popViewController(false);
  screen_ = KWViewController::make<KWLuckyDrawViewController>(context());
  screen_->luckyDrawView()->setUpExclusivelyForGameID(42);
  nav_->pushViewController(screen_, false);
  settle();
  // The newest request is the exclusive one. An empty list would mean coming soon for a regular
  // refresh; here the state is active and no exclusive game is kept.
  source_->configs.back().answer(luckyDrawTestConfig({}));
  settle();
  EXPECT_FALSE(screen_->luckyDrawView()->exclusiveGame());
  EXPECT_EQ(screen_->luckyDrawView()->stateConfigTuple().state, KWLuckyDrawViewStateActive);
}

TEST_F(KWLuckyDrawViewTest, TheCategoryBubblePopsWaitsAndFadesAndAnyTouchHidesIt) {
  auto& view = open(luckyDrawTestConfig(kNativeGames));
  // Animations must run over the manual clock here instead of finishing at once. The switch is
  // static and outlives the test, so the last line sets it back to true.
  platform::ui::Animation::setFinishImmediately(false);
  auto& bubble = *view.infoView();
  view.spinnerDidTapAtIndex(*view.spinnerView(), 1);
  EXPECT_FALSE(bubble.isHidden());
  EXPECT_EQ(bubble.alpha(), 1);
  EXPECT_EQ(bubble.text(), "Prize 12");
  // The pop: scale 0 → 0.885 → 1.275 → 1 over 0.2 s, linear between its key times.
  auto pop = std::dynamic_pointer_cast<const platform::ui::KeyframeAnimation>(
      bubble.layer()->animationForKey(KWLuckyDrawView::kBubblePopKey));
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->keyPath(), "transform.scale");
  // The key times are fractions of the 0.2 s duration: the largest scale, 1.275, comes at 0.32,
  // which is 64 ms in.
  EXPECT_EQ(pop->keyTimes, (std::vector<double>{0, 0.175, 0.32, 1}));
  ASSERT_EQ(pop->values.size(), 4u);
  EXPECT_EQ(std::get<double>(pop->values[2]), 1.275);
  EXPECT_DOUBLE_EQ(pop->duration(), 0.2);
  // It stands a second after the pop, then fades out in 0.28 s and hides:
  // stepped by 20 ms, the first faded step and the hiding come in time.
  int fadingFrom = -1, hiddenAt = -1;
  for (int ms = 20; ms <= 2000 && hiddenAt < 0; ms += 20) {
    advance(std::chrono::milliseconds(20));
    settle();
    if (fadingFrom < 0 && bubble.layer()->presentationOpacity() < 1) fadingFrom = ms;
    if (bubble.isHidden()) hiddenAt = ms;
    if (ms == 400) EXPECT_FALSE(bubble.layer()->animationForKey(KWLuckyDrawView::kBubblePopKey));
  }
  // 0.2 s of pop and 1 s of standing put the first faded step at 1200 ms or later, and 0.28 s of
  // fade puts the hiding at 1480 or later. The upper bounds leave 100 and 120 ms for the 20 ms
  // steps and for settling.
  EXPECT_GE(fadingFrom, 1200);
  EXPECT_LE(fadingFrom, 1300);
  EXPECT_GE(hiddenAt, 1480);
  EXPECT_LE(hiddenAt, 1600);

  // The next touch anywhere hides it at once, mid-pop; nothing fades later.
  view.spinnerDidTapAtIndex(*view.spinnerView(), 2);
  ASSERT_FALSE(bubble.isHidden());
  // The hit test itself hides the bubble, so the touch need not land on it or on any control.
  view.hitTest({10, 10});
  EXPECT_TRUE(bubble.isHidden());
  EXPECT_TRUE(bubble.layer()->animationKeys().empty());
  // Two seconds outlast the 1480 ms a full show takes, so a fade still pending would have run by
  // now.
  advance(std::chrono::seconds(2));
  settle();
  EXPECT_TRUE(bubble.isHidden());

  // A spin hides a shown bubble, and a slice tapped while it spins shows none.
  view.spinnerDidTapAtIndex(*view.spinnerView(), 0);
  ASSERT_FALSE(bubble.isHidden());
  view.spinnerView()->didTapSpinButton();
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateSpinning);
  EXPECT_TRUE(bubble.isHidden());
  // The wheel is still turning because its request is unanswered, so the tap on the slice is
  // ignored.
  view.spinnerDidTapAtIndex(*view.spinnerView(), 0);
  EXPECT_TRUE(bubble.isHidden());
  platform::ui::Animation::setFinishImmediately(true);
}

// Clearing hangs on the appearance, not on loading: popping the other screen makes this one appear
// a second time without a new load.
TEST_F(KWLuckyDrawViewTest, EveryAppearanceClearsTheRedDot) {
  open(luckyDrawTestConfig(kNativeGames));
  EXPECT_EQ(source_->redDotsCleared, 1);
  EXPECT_EQ(screen_->title(), "Lucky Draw");
  auto other = std::make_shared<platform::ui::ViewController>();
  nav_->pushViewController(other, false);
  settle();
  nav_->popViewController(false);
  settle();
  EXPECT_EQ(source_->redDotsCleared, 2);
}

}  // namespace
}  // namespace tolvan
