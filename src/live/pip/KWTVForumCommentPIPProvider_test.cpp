// The forum video with its comments in the window: the comments pane from
// its maker is the window's bottom view and colours the safe area under it;
// turning the window to landscape keeps the draft and hides the entry bar,
// turning it back shows the bar; the pane's pop-ups stand on the view of the
// window's view controller.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "live/pip/KWTVForumVideoPIPProvider.h"
#include "live/pip/KWTVPIPEnvironmentTestSupport.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPipViewingRecordTestSupport.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ViewController.h"
#include "ui/UITestFixture.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan {
namespace {

// Records the calls in order, so a test can check both what the provider asked of the pane and in
// which sequence.
struct CommentsPaneStandIn : KWTVForumCommentsPane {
  std::shared_ptr<platform::ui::View> view() const override { return view_; }
  platform::Color bottomBarColor() const override { return platform::Color::red(); }
  void dismissActiveInput() override { calls.push_back("dismiss"); }
  void setShowBottomBar(bool show) override { calls.push_back(show ? "show" : "hide"); }
  std::shared_ptr<platform::ui::View> view_ = std::make_shared<platform::ui::View>();
  std::vector<std::string> calls;
};

struct CommentsPaneMakerStandIn : KWTVForumCommentsPaneMaker {
  std::shared_ptr<KWTVForumCommentsPane> makeCommentsPane(
      const KWTVForumCommentsPaneRequest&, std::function<platform::ui::View*()> presenter) override {
    // The function is kept, not called, so a test can ask for the presenter view at different
    // moments and see the answer change.
    presenterView = std::move(presenter);
    return pane;
  }
  bool useV2Forum() const override { return false; }
  std::shared_ptr<CommentsPaneStandIn> pane = std::make_shared<CommentsPaneStandIn>();
  std::function<platform::ui::View*()> presenterView;
};

// Plays both delegate roles for one window. The window member is a raw pointer that open() fills
// in, and it is null until then.
struct CommentsWindowHost : KWTVPipViewProviderDelegate, KWTVPIPViewDelegate {
  platform::ui::ViewController* viewControllerContainingViewForPipProvider(KWTVPipViewProvider&) override {
    return controller.get();
  }
  KWTVPIPView* pipViewForProvider(KWTVPipViewProvider&) override { return window; }
  platform::ui::NavigationController* navigationControllerForPipProvider(KWTVPipViewProvider&) override {
    return nullptr;
  }
  // Portrait, matching the first orientation the tests expect.
  int64_t currentOrientationForProvider(KWTVPipViewProvider&) override { return 1; }
  void tvPIPViewDidUpdateStatusBarState(KWTVPIPView&) override {}
  void tvPIPViewDidDismiss(KWTVPIPView&) override {}
  platform::ui::View* fallbackViewForTouchesForPIPView(KWTVPIPView&) override { return nullptr; }
  std::shared_ptr<platform::ui::ViewController> controller = std::make_shared<platform::ui::ViewController>();
  KWTVPIPView* window = nullptr;
};

class KWTVForumCommentPIPProviderTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // With animations finishing at once, frames can be checked right after a layout or a turn.
    platform::ui::Animation::setFinishImmediately(true);
    platform::net::Reachability::setShared(std::make_shared<platform::net::ManualReachability>());
  }
  void TearDown() override {
    // The window goes first, while the shared reachability and the animation setting it ran under
    // are still in place; both are global and must be put back for other tests.
    window_.reset();
    platform::net::Reachability::setShared(nullptr);
    platform::ui::Animation::setFinishImmediately(false);
    UITest::TearDown();
  }
  // Opens the provider in a 375 by 667 portrait window and lets pending work run, so the first
  // orientation call has already reached the pane on return.
  KWTVPIPView& open(const std::shared_ptr<KWTVPipViewProvider>& provider) {
    auto env = std::make_shared<testing::KWTVTestPIPEnvironment>();
    env->onUserAccept3GAlert = [] { return true; };
    // Game 7 is what the viewing record reads through the window's environment.
    env->onPortalGameID = [] { return std::optional<uint32_t>(7); };
    window_ = KWTVPIPView::create(provider, host_, KWTVPIPTypeStandard, env);
    // The provider finds its window through the host, so this has to be set before layout and
    // before anything that calls window().
    host_->window = window_.get();
    window_->setFrame({{0, 0}, {375, 667}});
    window_->layoutIfNeeded();
    runUntilIdle();
    return *window_;
  }
  // Forum 101 is given, but neither a manager nor a player maker, so the provider runs without a
  // player. An empty player view stands in and its height is the width divided by 1.6.
  std::shared_ptr<KWTVForumCommentPIPProvider> provider(
      const std::shared_ptr<KWTVForumCommentsPaneMaker>& maker) {
    return KWTVForumCommentPIPProvider::initWithCommentObjectID(
        "sg_7_forum_1045", 101, KWForumVideo::videoWithURL("https://video.tolvan.test/v.m3u8"), host_,
        nullptr, nullptr, maker);
  }

  // The provider holds its delegate weakly, so the fixture must own the host for as long as the
  // window is used.
  std::shared_ptr<CommentsWindowHost> host_ = std::make_shared<CommentsWindowHost>();
  std::shared_ptr<KWTVPIPView> window_;
};

TEST_F(KWTVForumCommentPIPProviderTest, TheCommentsPaneFillsTheWindowAndFollowsItsOrientation) {
  auto maker = std::make_shared<CommentsPaneMakerStandIn>();
  auto comments = provider(maker);
  ASSERT_EQ(comments->commentsPane(), maker->pane);
  auto& window = open(comments);
  EXPECT_EQ(comments->bottomView(), maker->pane->view_);
  EXPECT_EQ(maker->pane->view_->superview(), &window);
  // Without a player the top takes 375 / 1.6 = 234.375 points, which leaves up to about 432 of 667
  // for the pane; 300 is a loose lower bound.
  EXPECT_GT(maker->pane->view_->frame().height(), 300);
  EXPECT_EQ(comments->colorBottomSafeArea(), platform::Color::red());
  ASSERT_TRUE(maker->presenterView);
  EXPECT_EQ(maker->presenterView(), host_->controller->view().get());
  // The window's first orientation (portrait) shows the bar.
  EXPECT_EQ(maker->pane->calls, (std::vector<std::string>{"show"}));

  // Clearing before each turn makes the next check cover that turn's calls alone.
  maker->pane->calls.clear();
  window.setOrientation(3);
  // The order matters: the input is closed, keeping its draft, before the bar is hidden.
  EXPECT_EQ(maker->pane->calls, (std::vector<std::string>{"dismiss", "hide"}));
  maker->pane->calls.clear();
  window.setOrientation(1);
  EXPECT_EQ(maker->pane->calls, (std::vector<std::string>{"show"}));
  maker->pane->calls.clear();
  window.setOrientation(4);
  EXPECT_EQ(maker->pane->calls, (std::vector<std::string>{"dismiss", "hide"}));
  maker->pane->calls.clear();
  window.setOrientation(2);  // upside down counts as portrait
  EXPECT_EQ(maker->pane->calls, (std::vector<std::string>{"show"}));

  // Once the host has no window controller, the pane gets no view for its pop-ups.
  host_->controller.reset();
  // The presenter looks the controller up on each call, so the change shows without making the
  // pane again.
  EXPECT_EQ(maker->presenterView(), nullptr);
}

TEST_F(KWTVForumCommentPIPProviderTest, WithoutAPaneTheWindowKeepsItsStripUnderThePlayer) {
  // A null maker leaves the provider without a pane, so bottomView() falls back to the inherited
  // strip.
  auto comments = provider(nullptr);
  auto& window = open(comments);
  ASSERT_TRUE(comments->bottomView());
  EXPECT_EQ(comments->bottomView()->superview(), &window);
  EXPECT_FALSE(comments->colorBottomSafeArea());
  window.setOrientation(3);  // nothing to hide
  window.setOrientation(1);
  // A forum id alone is not enough for mode 2: with no maker to ask about the newer forum, the
  // mode stays 1.
  EXPECT_EQ(comments->commentsRequest().entryBarMode, 1u);
}

TEST_F(KWTVForumCommentPIPProviderTest, AClipOpenedWithAViewingRecordLogsItsSpanInThePortalsGame) {
  auto comments = provider(nullptr);
  open(comments);
  // The helper moves time through the fixture's advance(), so no real waiting takes place.
  testing::expectClipViewAfter30Seconds(*comments, [this](std::chrono::seconds s) { advance(s); });
}

}  // namespace
}  // namespace tolvan
