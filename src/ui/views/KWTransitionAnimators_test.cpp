// The shared transitions' start and end: the transform animator's fade and
// scale both ways (finished whatever the animation says), and the swipe-back
// overlay's tracking and its 100-point line.
#include <gtest/gtest.h>

#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "ui/screens/KWNavigationAnimationView.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWTransformAnimator.h"

namespace tolvan {
namespace {

using platform::ui::Rect;
using platform::ui::View;

class KWTransitionAnimatorsTest : public testing::PopupTest {};

TEST_F(KWTransitionAnimatorsTest, TransformAnimatorGrowsInAndShrinksOut) {
  auto container = std::make_shared<View>(Rect{0, 0, 375, 667});
  window->addSubview(container);
  auto presented = std::make_shared<platform::ui::ViewController>();
  // Reaches past the container on the left, right and bottom, so that the cut made while
  // presenting can be seen.
  presented->view()->setFrame({-20, 0, 500, 700});
  auto box = std::make_shared<View>(Rect{50, 200, 275, 200});
  presented->view()->addSubview(box);
  auto animator = std::make_shared<KWTransformAnimator>();
  animator->setTransformView(box);
  // The duration does not depend on the context, so null will do here.
  EXPECT_DOUBLE_EQ(animator->transitionDuration(nullptr), 0.5);

  // A completion with true adds 1 and one with false adds 100, so the total shows both how often
  // and with what result the transitions completed.
  int finished = 0;
  animator->setIsPresenting(true);
  auto in = std::make_shared<platform::ui::TransitionContext>(container, root, presented, true,
                                                              [&](bool ok) { finished += ok ? 1 : 100; });
  animator->animateTransition(in);
  EXPECT_EQ(presented->view()->superview(), container.get());
  EXPECT_EQ(presented->view()->frame(), (Rect{0, 0, 375, 667}));  // cut to the container
  // The view's own alpha is already 1 at this point; the presentation value shows where the fade
  // starts on screen.
  EXPECT_NEAR(presented->view()->layer()->presentationOpacity(), 0, 1e-6);
  EXPECT_NEAR(box->layer()->presentationTransform().a, 0.7, 1e-6);
  settle();
  EXPECT_EQ(finished, 1);
  EXPECT_DOUBLE_EQ(presented->view()->alpha(), 1);
  EXPECT_DOUBLE_EQ(box->transform().a, 1);

  animator->setIsPresenting(false);
  auto out = std::make_shared<platform::ui::TransitionContext>(container, presented, root, true,
                                                               [&](bool ok) { finished += ok ? 1 : 100; });
  animator->animateTransition(out);
  // Cut short: still completes as finished.
  presented->view()->layer()->removeAllAnimations();
  // Removing the animations leaves the end values that the animation block had set, so alpha 0 and
  // scale 0.9 are still expected below.
  box->layer()->removeAllAnimations();
  settle();
  EXPECT_EQ(finished, 2);
  EXPECT_DOUBLE_EQ(presented->view()->alpha(), 0);
  EXPECT_DOUBLE_EQ(box->transform().a, 0.9);

  // Without animation both ends come at once.
  for (bool presenting : {true, false}) {
    animator->setIsPresenting(presenting);
    auto now = std::make_shared<platform::ui::TransitionContext>(container, presenting ? root : presented,
                                                                 presenting ? presented : root, false,
                                                                 [&](bool ok) { finished += ok ? 1 : 100; });
    // There is no settle() before the checks: completion has to come inside this call, taking the
    // count from 2 to 3 and then to 4.
    animator->animateTransition(now);
    EXPECT_EQ(finished, presenting ? 3 : 4);
    EXPECT_DOUBLE_EQ(presented->view()->layer()->presentationOpacity(), presenting ? 1 : 0);
  }
}

class KWNavigationAnimationViewTest : public testing::PopupTest {
 protected:
  // Each test begins with the overlay already tracking, in state 1, with both views the size of
  // the screen.
  void SetUp() override {
    PopupTest::SetUp();
    overlay = std::make_shared<KWNavigationAnimationView>();
    window->addSubview(overlay);
    current = std::make_shared<View>(Rect{0, 0, 375, 667});
    previous = std::make_shared<View>(Rect{0, 0, 375, 667});
    overlay->startWithCurrentView(current, previous);
  }
  std::shared_ptr<KWNavigationAnimationView> overlay;
  std::shared_ptr<View> current, previous;
};

TEST_F(KWNavigationAnimationViewTest, TrackingFollowsTheFingerAndGrowsThePreviousView) {
  EXPECT_EQ(overlay->state(), 1);
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_EQ(overlay->frame(), (Rect{0, 0, 375, 667}));
  ASSERT_EQ(overlay->subviews().size(), 2u);
  EXPECT_EQ(overlay->subviews()[1], current);  // above the previous one

  // The first offset after a start becomes the reference point, so x = 10 means a distance of 0
  // and later distances are x - 10.
  overlay->updateOffset({10, 300});  // the start
  EXPECT_DOUBLE_EQ(current->frame().minX(), 0);
  // The previous view starts 20 points in on every side: 375 - 40 = 335 wide and 667 - 40 = 627
  // high.
  EXPECT_EQ(previous->frame(), (Rect{20, 20, 335, 627}));
  EXPECT_DOUBLE_EQ(previous->alpha(), 0);
  // The distance would be -5 and is held at 0, so the current view never moves left of its place.
  overlay->updateOffset({5, 300});  // left of the start
  EXPECT_DOUBLE_EQ(current->frame().minX(), 0);
  // Half of the previous view's starting width of 335, so its alpha is 0.5, while the current view
  // moves by the full 167.5 points.
  overlay->updateOffset({10 + 167.5, 300});
  EXPECT_DOUBLE_EQ(current->frame().minX(), 167.5);
  EXPECT_NEAR(previous->alpha(), 167.5 / 335, 1e-9);  // c uses the previous view's width
  // A distance of 990 is held at the current view's width, 375, which puts it just off the right
  // edge.
  overlay->updateOffset({1000, 300});
  EXPECT_DOUBLE_EQ(current->frame().minX(), 375);

  // A second start while tracking is ignored.
  auto other = std::make_shared<View>(Rect{0, 0, 10, 10});
  overlay->startWithCurrentView(other, other);
  EXPECT_EQ(overlay->subviews()[1], current);
}

TEST_F(KWNavigationAnimationViewTest, HundredPointsCancelsAndMoreCompletes) {
  struct Case {
    double distance;
    bool through;
  };
  for (const Case& c : {Case{100, false}, Case{101, true}}) {
    SCOPED_TRACE(c.distance);
    // SetUp has already started the tracking for the first case; the second finds the overlay back
    // in state 0 and has to start it again.
    if (overlay->state() == 0) overlay->startWithCurrentView(current, previous);
    // Sets the reference point at x = 1, so the next offset lies exactly c.distance away from it.
    overlay->updateOffset({1, 300});
    overlay->updateOffset({1 + c.distance, 300});
    // Stays empty until the callback runs, which tells a callback that never came from one that
    // reported false.
    std::optional<bool> result;
    overlay->completeAnimation([&](bool done) { result = done; });
    EXPECT_EQ(overlay->state(), 2);
    overlay->startWithCurrentView(current, previous);  // ignored while finishing
    overlay->updateOffset({300, 300});                 // ignored too
    settle();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.through);
    EXPECT_EQ(overlay->state(), 0);
    EXPECT_TRUE(overlay->isHidden());
    // Going through leaves the current view one width to the right and the previous one at full
    // size; cancelling puts both back where tracking began.
    EXPECT_EQ(current->frame(), c.through ? Rect(375, 0, 375, 667) : Rect(0, 0, 375, 667));
    EXPECT_EQ(previous->frame(), c.through ? Rect(0, 0, 375, 667) : Rect(20, 20, 335, 627));
    EXPECT_DOUBLE_EQ(previous->alpha(), c.through ? 1 : 0);
  }
}

TEST_F(KWNavigationAnimationViewTest, StatesOnlyMoveToTheNextOne) {
  // Tracking (1) after the start: only 2 is accepted, then only 0, then 1.
  EXPECT_FALSE(overlay->transitToState(0));
  // A refused step must leave the state as it was, or the accepted step after it would fail.
  EXPECT_FALSE(overlay->transitToState(1));
  EXPECT_TRUE(overlay->transitToState(2));
  EXPECT_FALSE(overlay->transitToState(1));
  EXPECT_TRUE(overlay->transitToState(0));
  EXPECT_FALSE(overlay->transitToState(3));
  EXPECT_TRUE(overlay->transitToState(1));
  EXPECT_EQ(overlay->state(), 1);
}

}  // namespace
}  // namespace tolvan
