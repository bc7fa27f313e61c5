// A HUD ends once, whichever way it ends: early hide, delayed hide, a second
// hide, or its view dropped while it shows.
#include "platform/ui/ProgressHUD.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"

namespace platform::ui {
namespace {

// show gives a HUD that leaves its view on hiding and counts its completions. The counter is
// captured by reference, so it must outlive the HUD and any completion still posted to the main
// loop.
class ProgressHUDTest : public platform::testing::PlatformTest {
 protected:
  std::shared_ptr<ProgressHUD> show(View& view, int& completions) {
    auto hud = std::make_shared<ProgressHUD>();
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setCompletionBlock([&completions] { ++completions; });
    hud->showInView(view, true);
    return hud;
  }
};

TEST_F(ProgressHUDTest, EarlyHideWinsOverTheDelayedOneAndCompletesOnce) {
  auto view = std::make_shared<View>(Rect{0, 0, 320, 480});
  int completions = 0;
  auto hud = show(*view, completions);
  EXPECT_EQ(hud->frame(), view->bounds());
  hud->hideAnimated(true, 5);
  // Cancels the five-second hide and completes at once; the call after it finds the HUD finished
  // and does nothing.
  hud->hideAnimated(false);
  hud->hideAnimated(true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(hud->superview(), nullptr);
  // Goes well past the five seconds, so a timer left behind would show up as a second completion.
  advance(std::chrono::seconds(10));
  runUntilIdle();
  EXPECT_EQ(completions, 1);
}

TEST_F(ProgressHUDTest, DroppedViewStillCompletesOnceAndLeavesNoTimer) {
  int completions = 0;
  {
    auto view = std::make_shared<View>(Rect{0, 0, 320, 480});
    // The returned pointer dies with this statement, leaving the view as the HUD's owner; the end
    // of the block then destroys both while the delayed hide is pending.
    show(*view, completions)->hideAnimated(true, 5);
  }
  // The destructor posts the completion to the main loop, so the loop has to run before the count
  // is checked.
  runUntilIdle();
  EXPECT_EQ(completions, 1);
  advance(std::chrono::seconds(10));
  runUntilIdle();
  EXPECT_EQ(completions, 1);
}

TEST_F(ProgressHUDTest, FindsAndHidesTheTopmostThenAll) {
  auto view = std::make_shared<View>(Rect{0, 0, 320, 480});
  int a = 0, b = 0, c = 0;
  auto first = show(*view, a);
  auto second = show(*view, b);
  EXPECT_EQ(ProgressHUD::HUDForView(*view), second.get());
  EXPECT_TRUE(ProgressHUD::hideHUDForView(*view, false));
  EXPECT_EQ(ProgressHUD::HUDForView(*view), first.get());
  show(*view, c);
  // The first and the third HUD; the second has already left the view.
  EXPECT_EQ(ProgressHUD::hideAllHUDsForView(*view, false), 2u);
  EXPECT_EQ(view->subviews().size(), 0u);
  EXPECT_FALSE(ProgressHUD::hideHUDForView(*view, false));
  EXPECT_EQ(a + b + c, 3);
}

TEST_F(ProgressHUDTest, BoxFitsContentWithinMinimumAndSquare) {
  auto view = std::make_shared<View>(Rect{0, 0, 320, 480});
  int n = 0;
  auto hud = show(*view, n);
  hud->setMode(ProgressHUD::Mode::CustomView);
  hud->setCustomView(std::make_shared<View>(Rect{0, 0, 60, 20}));
  hud->layoutIfNeeded();
  // 60 by 20 plus a margin of 20 on each side is 100 by 60, centred at (320 - 100) / 2 = 110 and
  // (480 - 60) / 2 = 210.
  EXPECT_EQ(hud->bezelView().frame(), (Rect{110, 210, 100, 60}));
  hud->setMinSize({140, 125});
  hud->layoutIfNeeded();
  // The minimum wins in both directions, and the origin follows: (320 - 140) / 2 = 90 and (480 -
  // 125) / 2 = 177.5.
  EXPECT_EQ(hud->bezelView().frame(), (Rect{90, 177.5, 140, 125}));
  hud->setSquare(true);
  hud->layoutIfNeeded();
  // The longer side, 140, sets both.
  EXPECT_EQ(hud->bezelView().frame().size, (Size{140, 140}));
}

}  // namespace
}  // namespace platform::ui
