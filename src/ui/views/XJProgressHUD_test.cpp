// The HUD boxes and the one-line operations on a 375 × 667 view: which box
// shows, for how long, and what a second operation does to the first.
#include "ui/views/XJProgressHUD.h"

#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeHud.h"
#include "ui/views/KWLoadingHUDView.h"
#include "ui/views/ViewHud.h"

namespace tolvan {
namespace {

using platform::ui::ProgressHUD;
using platform::ui::Rect;
using platform::ui::View;

// SetUp gives each test a fresh view of its own, so hudCount() starts at zero and no box can carry
// over from another test.
class XJProgressHUDTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    view_ = std::make_shared<View>(Rect{0, 0, 375, 667});
  }

  // Null both when the view holds no box and when the box found is not an XJProgressHUD, so tests
  // that dereference it directly rely on a show call just before.
  XJProgressHUD* top() { return dynamic_cast<XJProgressHUD*>(ProgressHUD::HUDForView(*view_)); }
  // Counts direct subviews only. A box that is still fading counts for as long as it stays in the
  // view, which is why tests add the fade time before they expect zero.
  size_t hudCount() {
    size_t n = 0;
    for (const auto& s : view_->subviews()) n += dynamic_cast<ProgressHUD*>(s.get()) != nullptr;
    return n;
  }
  // Runs the delayed hide and its fade to their end.
  void pass(double seconds) {
    // The cast is explicit because a duration in fractional seconds does not convert by itself to
    // one in whole ticks. runUntilIdle() then runs whatever the new time has made due.
    advance(std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(seconds)));
    runUntilIdle();
  }

  std::shared_ptr<View> view_;
};

// The second call must neither add a box nor restart the 20 s of the first.
TEST_F(XJProgressHUDTest, LoadingGuardKeepsTheFirstHudAndItsTimeOut) {
  hudShowLoadingInView(*view_);
  auto* first = top();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isLoadingHUD());
  EXPECT_EQ(first->label().text(), "Loading...");
  EXPECT_EQ(first->customView()->bounds().size, KWLoadingHUDView::commonSize());
  EXPECT_TRUE(first->isSquare());
  EXPECT_EQ(first->bezelView().frame().width(), first->bezelView().frame().height());

  pass(10);
  hudShowLoadingInView(*view_);
  EXPECT_EQ(top(), first);
  EXPECT_EQ(hudCount(), 1u);
  // 10 + 9.9 = 19.9 s after the first call the box is still up. Had the second call restarted the
  // delay, it would also survive the next step and stay until 30 s.
  pass(9.9);
  EXPECT_EQ(top(), first);
  pass(0.1 + ProgressHUD::kAnimationDuration);
  EXPECT_EQ(hudCount(), 0u) << "hidden 20 s after the first call, fade included";
}

TEST_F(XJProgressHUDTest, LoadingReplacesASuccessBoxAtOnce) {
  hudShowSuccessInView(*view_, "Saved");
  ASSERT_NE(top(), nullptr);
  EXPECT_FALSE(top()->isLoadingHUD());
  hudShowLoadingInView(*view_);
  // No time passes between the two calls, so a success box that merely began to fade would still
  // be counted here and give 2.
  EXPECT_EQ(hudCount(), 1u);
  EXPECT_TRUE(top()->isLoadingHUD());
}

TEST_F(XJProgressHUDTest, ShortMessagesAreMainTextLongOnesDetails) {
  hudShowSuccessInView(*view_, "Saved");
  EXPECT_EQ(top()->label().text(), "Saved");
  EXPECT_EQ(top()->detailsLabel().text(), "");
  EXPECT_EQ(top()->bezelView().frame().size.width, 140);
  EXPECT_GE(top()->bezelView().frame().size.height, 125);

  // The next line checks the precondition of this half: if 80 wide letters ever fitted on one
  // line, the test would point there and not at the label checks below.
  const std::string longText(80, 'w');
  EXPECT_FALSE(ableToFeedMessageInOneLine(longText));
  hudShowErrorInView(*view_, longText);
  EXPECT_EQ(hudCount(), 1u) << "an error box clears the success box";
  EXPECT_EQ(top()->label().text(), "");
  EXPECT_EQ(top()->detailsLabel().text(), longText);
  EXPECT_EQ(top()->customView()->bounds().size, (platform::ui::Size{45, 45}));
}

TEST_F(XJProgressHUDTest, HideDelaysOfEachBox) {
  struct Case {
    const char* name;
    std::function<void(View&)> show;
    // Seconds until the hide begins. The fade comes on top and is added in the loop.
    double staysFor;
  };
  const Case cases[] = {
      {"success", [](View& v) { XJProgressHUD::showSuccessHUD("ok", v); }, 1.3},
      {"error", [](View& v) { XJProgressHUD::showErrorHUD("no", v); }, 3},
      {"error 7 s", [](View& v) { XJProgressHUD::showErrorHUD("no", std::nullopt, v, 7); }, 7},
      {"loading", [](View& v) { XJProgressHUD::showLoadingHUDInView(v); }, 20},
      {"text-less loading", [](View& v) { XJProgressHUD::showLoadingHUDWithoutTextInView(v); }, 20},
  };
  for (const auto& c : cases) {
    // The cases share the same assertions, so a failure needs the name to tell which box it was.
    SCOPED_TRACE(c.name);
    c.show(*view_);
    // Brackets the delay from both sides: the success box is still there at 1.25 s and gone at 1.3
    // s plus the fade. Each case thus leaves the view empty for the next one.
    pass(c.staysFor - 0.05);
    EXPECT_EQ(hudCount(), 1u);
    pass(0.05 + ProgressHUD::kAnimationDuration);
    EXPECT_EQ(hudCount(), 0u);
  }
}

TEST_F(XJProgressHUDTest, BoxesWithoutTimeOutStayUntilDismissed) {
  // The unary plus turns each lambda into a plain function pointer. Without it the elements would
  // have different types and the braced list could not be looped over. The first entry shows that
  // an error box with a time-out of 0 does not hide by itself.
  for (auto show : {+[](View& v) { XJProgressHUD::showErrorHUD("no", std::nullopt, v, 0); },
                    +[](View& v) { hudShowLoadingInViewWithoutTimeout(v); },
                    +[](View& v) { XJProgressHUD::showProgressLoadingHUDInView(v); },
                    +[](View& v) { XJProgressHUD::showRecordingHUDInView(v); }}) {
    show(*view_);
    // An hour is far beyond the longest delay in the table above, 20 s.
    pass(3600);
    EXPECT_EQ(hudCount(), 1u);
    hudHideInView(*view_);
    // The hide is animated, so the box leaves the view only once the fade has run.
    pass(ProgressHUD::kAnimationDuration);
    EXPECT_EQ(hudCount(), 0u);
  }
}

TEST_F(XJProgressHUDTest, TextlessLoadingShowsOnlyTheRing) {
  hudShowLoadingInViewWithoutText(*view_);
  auto* hud = top();
  EXPECT_TRUE(hud->isLoadingHUD());
  EXPECT_EQ(hud->label().text(), "");
  EXPECT_EQ(hud->bezelView().backgroundColor(), platform::ui::Color::clear());
  EXPECT_EQ(hud->backgroundView().backgroundColor(), platform::ui::Color::clear());
  // The box must stay clear while it is on screen, not just when it is built: a handler that
  // painted the theme's background on a switch would fill the bezel again.
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(hud->bezelView().backgroundColor(), platform::ui::Color::clear())
      << "a theme switch keeps it clear";
}

TEST_F(XJProgressHUDTest, FollowsTheHudTheme) {
  hudShowErrorInView(*view_, "no");
  auto* hud = top();
  // Going through both types ensures at least one real change, whichever theme was current at the
  // start.
  for (auto type : {KWThemeTypeDark, KWThemeTypeLight}) {
    themes().setCurrentThemeType(type);
    // Read again after each switch, so that the box is compared with the theme now in force.
    const auto theme = themes().app()->hud();
    EXPECT_EQ(hud->contentColor(), theme->colorText());
    EXPECT_EQ(hud->bezelView().backgroundColor(), theme->colorBG());
    EXPECT_EQ(hud->customView()->tintColor(), theme->colorIconTint());
  }
}

TEST_F(XJProgressHUDTest, RecordingIconsByType) {
  auto hud = XJProgressHUD::showRecordingHUDInView(*view_);
  EXPECT_EQ(hud->opacity(), 0.5);
  EXPECT_EQ(hud->minSize(), (platform::ui::Size{125, 125}));
  EXPECT_EQ(hud->label().text(), "Move up to cancel");
  // Kept so that the updates below can be told apart by identity: type 6 leaves this very view in
  // place, while type 3 puts another in its stead.
  const auto before = hud->customView();
  XJProgressHUD::updateCustomView(*hud, 6);
  EXPECT_EQ(hud->customView(), before);
  XJProgressHUD::updateCustomView(*hud, 3);
  EXPECT_NE(hud->customView(), before);
  // Swapping the property is not enough. The new icon has to hang under the bezel and the old one
  // has to leave it, or both would be drawn.
  EXPECT_TRUE(hud->customView()->isDescendantOf(&hud->bezelView()));
  EXPECT_FALSE(before->isDescendantOf(&hud->bezelView()));
}

TEST_F(XJProgressHUDTest, WindowLoadingHasNoGuard) {
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  // The window calls take no view argument, so this window is made key for the box to land in it.
  window->makeKeyAndVisible();
  hudShowLoadingInWindow();
  auto* first = ProgressHUD::HUDForView(*window);
  ASSERT_NE(first, nullptr);
  hudShowLoadingInWindow();
  // Unlike the guarded call on a view, a second call here brings a different box.
  EXPECT_NE(ProgressHUD::HUDForView(*window), first);
  hudHideInWindow();
  // Two shows but a single hide, after which no box may be left.
  pass(ProgressHUD::kAnimationDuration);
  EXPECT_EQ(ProgressHUD::HUDForView(*window), nullptr);
}

TEST_F(XJProgressHUDTest, ScreenOperationsActOnTheRootView) {
  auto controller = std::make_shared<platform::ui::ViewController>();
  // This overload takes the controller, and the box is looked for in the controller's own view.
  hudShowLoadingInView(*controller);
  EXPECT_NE(ProgressHUD::HUDForView(*controller->view()), nullptr);
  hudHideInView(*controller);
  pass(ProgressHUD::kAnimationDuration);
  EXPECT_EQ(ProgressHUD::HUDForView(*controller->view()), nullptr);
}

TEST_F(XJProgressHUDTest, DetachedLoadingHud) {
  auto hud = XJProgressHUD::loadingHUD();
  EXPECT_TRUE(hud->isLoadingHUD());
  EXPECT_EQ(hud->superview(), nullptr);
  // Whoever adds this box to a view only has to hide it, since it then takes itself out.
  EXPECT_TRUE(hud->removeFromSuperViewOnHide());
}

}  // namespace
}  // namespace tolvan
