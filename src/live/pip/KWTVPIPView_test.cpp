// The picture-in-picture window with a stand-in provider on a 375 × 667
// screen: dragging between full and minimised, moving and flinging the small
// player, orientation, the back action, the non-Wi-Fi alert and dismissal.
#include "live/pip/KWTVPIPView.h"

#include <gtest/gtest.h>

#include "live/pip/KWTVPIPEnvironmentTestSupport.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

using Phase = platform::ui::GestureRecognizer::State;

struct FakeProvider : KWTVPipViewProvider {
  std::string kind() const override { return "FakeProvider"; }
  void startStream() override { ++starts; }
  void pauseStream() override { ++pauses; }
  bool playerIsPlaying() const override { return playing; }
  bool playerIsError() const override { return error; }
  double requiredPlayerViewHeightForWidth(double width) override { return width * 9 / 16; }
  rx::Signal<bool> shouldShow3GAlert() override { return rx::Signal<bool>::just(alert); }
  std::shared_ptr<platform::ui::View> playerView() const override { return player; }
  std::shared_ptr<platform::ui::View> bottomView() const override { return bottom; }
  void dismiss() override { ++dismissals; }
  std::shared_ptr<platform::ui::View> player = std::make_shared<platform::ui::View>();
  std::shared_ptr<platform::ui::View> bottom = std::make_shared<platform::ui::View>();
  bool playing = true, error = false, alert = true;
  int starts = 0, pauses = 0, dismissals = 0;
};

struct FakeHost : KWTVPIPViewDelegate {
  void tvPIPViewDidUpdateStatusBarState(KWTVPIPView&) override {}
  void tvPIPViewDidDismiss(KWTVPIPView&) override { ++dismissed; }
  platform::ui::View* fallbackViewForTouchesForPIPView(KWTVPIPView&) override { return fallback.get(); }
  int dismissed = 0;
  std::shared_ptr<platform::ui::View> fallback = std::make_shared<platform::ui::View>();
};

class KWTVPIPViewTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    reachability_ = std::make_shared<platform::net::ManualReachability>();
    platform::net::Reachability::setShared(reachability_);
    auto env = std::make_shared<testing::KWTVTestPIPEnvironment>();
    env->onUserAccept3GAlert = [this] { return accepted_; };
    env->onNotifyPIPVideoNeedsStatusBarHide = [this](int64_t v) { statusBar_.push_back(v); };
    env->onFrontMostPresentedViewController = [] { return nullptr; };
    env_ = std::move(env);
    host_->fallback->setFrame({{0, 0}, {375, 667}});
  }
  void TearDown() override {
    pip_.reset();
    platform::net::Reachability::setShared(nullptr);
    platform::ui::Animation::setFinishImmediately(false);
    UITest::TearDown();
  }
  KWTVPIPView& open(uint32_t type = 0) {
    pip_ = KWTVPIPView::create(provider_, host_, type, env_);
    pip_->setFrame({{0, 0}, {375, 667}});
    pip_->layoutIfNeeded();
    runUntilIdle();
    return *pip_;
  }
  void drag(KWTVPIPView& pip, double toY) {
    pip.didPan(Phase::Began, {180, 100}, {});
    pip.didPan(Phase::Changed, {180, toY}, {});
    pip.didPan(Phase::Ended, {180, toY}, {});
    runUntilIdle();
  }

  std::shared_ptr<FakeProvider> provider_ = std::make_shared<FakeProvider>();
  std::shared_ptr<FakeHost> host_ = std::make_shared<FakeHost>();
  std::shared_ptr<platform::net::ManualReachability> reachability_;
  std::shared_ptr<KWTVPIPView> pip_;
  std::shared_ptr<const KWTVPIPEnvironment> env_;
  bool accepted_ = false;
  std::vector<int64_t> statusBar_;
};

#if defined(TOLVAN_DEBUG_CHECKS)
// A window is made with its hub's environment: one made without stops a
// debug build, where it used to play on with nothing to ask.
TEST_F(KWTVPIPViewTest, AWindowMadeWithoutItsHubsEnvironmentStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(KWTVPIPView::create(provider_, host_, 0, nullptr), "KWTVPIPEnvironment");
}
#endif

TEST_F(KWTVPIPViewTest, ADragSpringsBackOrLandsMinimisedAtTheLowerRight) {
  auto& pip = open();
  EXPECT_EQ(pip.playerContainer()->frame(), (platform::ui::Rect{{0, 0}, {375, 375.0 * 9 / 16}}));
  drag(pip, 0.3 * (667 - 49));
  EXPECT_EQ(pip.state(), KWTVPIPViewStateFull);
  EXPECT_FALSE(provider_->overlayDisabled());

  drag(pip, 400);
  EXPECT_EQ(pip.state(), KWTVPIPViewStateMinimised);
  const auto c = pip.playerContainer()->frame();
  const double m = 0.6 * 375 - 6;
  EXPECT_DOUBLE_EQ(c.size.width, m);
  EXPECT_DOUBLE_EQ(c.size.height, m * 9 / 16 + 6);
  EXPECT_DOUBLE_EQ(c.maxX(), 375 - 10);
  EXPECT_DOUBLE_EQ(c.maxY(), 667 - 59);
  EXPECT_TRUE(provider_->isFullScreen());
  EXPECT_TRUE(provider_->overlayDisabled());
  EXPECT_DOUBLE_EQ(pip.playerContainer()->layer()->borderWidth(), 1);
  // Touches beside the small player reach the screens underneath.
  EXPECT_EQ(pip.hitTest({20, 20}), host_->fallback.get());

  // A tap expands only the small window.
  EXPECT_TRUE(pip.gestureRecognizerShouldBegin(*pip.tapToExpand()));
  pip.didExpand();
  EXPECT_EQ(pip.state(), KWTVPIPViewStateFull);
  EXPECT_FALSE(pip.gestureRecognizerShouldBegin(*pip.tapToExpand()));
}

TEST_F(KWTVPIPViewTest, TheSmallPlayerMovesWithinTheMarginsPerAxisAndFlingsOffTheScreen) {
  auto& pip = open();
  drag(pip, 400);
  const auto start = pip.playerContainer()->frame();
  // Right would cross the margin: only the vertical move is taken.
  pip.didPan(Phase::Began, {300, 500}, {});
  pip.didPan(Phase::Changed, {330, 450}, {});
  auto moved = pip.playerContainer()->frame();
  EXPECT_DOUBLE_EQ(moved.origin.x, start.origin.x);
  EXPECT_DOUBLE_EQ(moved.origin.y, start.origin.y - 50);
  pip.didPan(Phase::Ended, {330, 450}, {10, 10});  // slow: stays
  runUntilIdle();
  EXPECT_EQ(host_->dismissed, 0);

  // Straight left at 4 × W: just off the left edge at the same height, then closed.
  pip.didPan(Phase::Began, {300, 450}, {});
  pip.didPan(Phase::Ended, {300, 450}, {-4 * 375, 0});
  runUntilIdle();
  const auto gone = pip.playerContainer()->frame();
  EXPECT_DOUBLE_EQ(gone.maxX(), 0);
  EXPECT_DOUBLE_EQ(gone.origin.y, moved.origin.y);
  EXPECT_EQ(host_->dismissed, 1);
  EXPECT_EQ(provider_->dismissals, 1);
  EXPECT_EQ(std::count(statusBar_.begin(), statusBar_.end(), 0), 1);  // one reset
  pip.dismiss();
  EXPECT_EQ(host_->dismissed, 1);
}

TEST_F(KWTVPIPViewTest, TheSmallPlayerHasACloseButtonThatFollowsItAndClosesIt) {
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  window->makeKeyAndVisible();
  auto& pip = open();
  window->addSubview(pip_);
  platform::ui::InputDriver driver(window);
  // The full player shows no close button.
  EXPECT_EQ(driver.findByAccessibilityId(KWTVPIPView::kCloseButtonID), nullptr);
  drag(pip, 400);
  ASSERT_EQ(pip.state(), KWTVPIPViewStateMinimised);
  // Moved up by a drag: the button rides along in the player's top right corner.
  pip.didPan(Phase::Began, {300, 500}, {});
  pip.didPan(Phase::Changed, {300, 450}, {});
  pip.didPan(Phase::Ended, {300, 450}, {});
  runUntilIdle();
  auto* close = driver.findByAccessibilityId(KWTVPIPView::kCloseButtonID);
  ASSERT_NE(close, nullptr);
  const auto player = pip.playerContainer()->frame();
  const auto shown = driver.visibleRect(*close);
  EXPECT_GE(shown.width(), 44);
  EXPECT_GE(shown.height(), 44);
  EXPECT_DOUBLE_EQ(shown.maxX(), player.maxX());
  EXPECT_DOUBLE_EQ(shown.minY(), player.minY());
  // A tap on it closes the window.
  EXPECT_EQ(host_->dismissed, 0);
  ASSERT_TRUE(driver.tap(*close));
  EXPECT_EQ(host_->dismissed, 1);
  EXPECT_EQ(provider_->dismissals, 1);
  EXPECT_EQ(pip.state(), KWTVPIPViewStateMinimised);
  pip_->removeFromSuperview();
}

TEST_F(KWTVPIPViewTest, OrientationTurnsThePlayerAndTheBackActionFollowsTheRules) {
  auto& pip = open();
  // The device turning: face up is no orientation of the window; landscape is.
  auto& device = platform::ui::Device::current();
  device.setOrientation(platform::ui::DeviceOrientationFaceUp);
  EXPECT_EQ(pip.orientation(), 1);
  device.setOrientation(platform::ui::DeviceOrientationLandscapeLeft);
  EXPECT_EQ(pip.orientation(), 3);
  device.setOrientation(platform::ui::DeviceOrientationPortrait);
  EXPECT_EQ(pip.orientation(), 1);
  pip.toggleOrientation();
  EXPECT_EQ(pip.orientation(), 4);
  pip.layoutIfNeeded();
  EXPECT_TRUE(provider_->isFullScreen());
  EXPECT_FALSE(pip.gestureRecognizerShouldBegin(*pip.pan()));
  EXPECT_NEAR(pip.playerContainer()->transform().apply(pip.playerContainer()->bounds()).size.width, 375,
              1e-6);
  pip.goBack();  // landscape, no error: back to portrait
  EXPECT_EQ(pip.orientation(), 1);
  EXPECT_EQ(host_->dismissed, 0);
  device.setOrientation(platform::ui::DeviceOrientationPortraitUpsideDown);  // lays out as portrait
  pip.layoutIfNeeded();
  EXPECT_FALSE(provider_->isFullScreen());

  pip.setOrientation(3);
  provider_->error = true;
  pip.goBack();  // in error: closes even from landscape
  EXPECT_EQ(host_->dismissed, 1);
}

TEST_F(KWTVPIPViewTest, BackInPortraitMinimisesAPlayingStreamAndClosesOtherwise) {
  auto& pip = open();
  pip.goBack();
  runUntilIdle();  // the animation's end
  EXPECT_EQ(pip.state(), KWTVPIPViewStateMinimised);
  pip.didExpand();
  provider_->playing = false;
  pip.goBack();
  EXPECT_EQ(host_->dismissed, 1);
  EXPECT_EQ(provider_->pauses, 1);
}

TEST_F(KWTVPIPViewTest, TheNonWiFiAlertPausesOnlyWhenItAppliesAndTheUserHasNotAccepted) {
  reachability_->setStatus(platform::net::NetworkStatus::ReachableViaWWAN);
  open();
  EXPECT_TRUE(provider_->stopAutoLoad());
  EXPECT_EQ(provider_->pauses, 1);
  // Wi-Fi comes and goes while the alert is up: no second alert over it.
  reachability_->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
  reachability_->setStatus(platform::net::NetworkStatus::ReachableViaWWAN);
  EXPECT_EQ(provider_->pauses, 1);

  provider_ = std::make_shared<FakeProvider>();
  provider_->alert = false;  // an offline channel
  open();
  EXPECT_EQ(provider_->pauses, 0);

  provider_ = std::make_shared<FakeProvider>();
  accepted_ = true;
  open();
  reachability_->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
  reachability_->setStatus(platform::net::NetworkStatus::ReachableViaWWAN);
  EXPECT_EQ(provider_->pauses, 0);
}

TEST_F(KWTVPIPViewTest, ResizingOrDegenerateSizesNeverLoseTheWindow) {
  auto& pip = open();
  drag(pip, 500);
  // The window shrinks (a rotation of the host): the small player stays inside.
  pip.setFrame({{0, 0}, {320, 300}});
  pip.layoutIfNeeded();
  const auto c = pip.playerContainer()->frame();
  EXPECT_GE(c.origin.x, 10);
  EXPECT_GE(c.origin.y, 10);
  EXPECT_GT(c.size.width, 0);
  EXPECT_GT(c.size.height, 0);
  // A drag far beyond the window keeps the player on the screen.
  pip.setFrame({{0, 0}, {375, 667}});
  pip.didExpand();
  pip.didPan(Phase::Began, {100, 100}, {});
  pip.didPan(Phase::Changed, {100, 1e9}, {});
  const auto dragged = pip.playerContainer()->frame();
  EXPECT_GT(dragged.size.width, 0);
  EXPECT_GT(dragged.size.height, 0);
  EXPECT_TRUE(pip.bounds().contains(dragged));
}

}  // namespace
}  // namespace tolvan
