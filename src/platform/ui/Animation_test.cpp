// Layer animations on the manual clock.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace platform::ui {
namespace {

using namespace std::chrono_literals;

// Gives each test its own layer and a clock that moves only when the test calls advance(), so
// values partway through an animation can be compared exactly. Most checks pair the presentation
// value, what the layer shows at that moment, with the completions received so far.
class AnimationTest : public testing::PlatformTest {
 protected:
  // The finish-immediately switch is static, so a test that turns it on would leak into the tests
  // after it if it were not cleared here.
  void TearDown() override {
    Animation::setFinishImmediately(false);
    PlatformTest::TearDown();
  }
  std::shared_ptr<Layer> layer = std::make_shared<Layer>();
};

// Builds an opacity fade whose completion appends its finished flag to `done`. The vector's size
// thus counts the calls and its contents show how each one ended, which a single bool could not.
// `done` is held as a raw pointer and must outlive the completion.
std::shared_ptr<BasicAnimation> fade(std::vector<bool>* done, double from = 0, double to = 1,
                                     double d = 0.5) {
  auto a = std::make_shared<BasicAnimation>("opacity");
  a->fromValue = from;
  a->toValue = to;
  a->setDuration(d);
  a->setCompletion([done](bool finished) { done->push_back(finished); });
  return a;
}

TEST_F(AnimationTest, CompletesWhenTheClockPassesItsDuration) {
  std::vector<bool> done;
  layer->addAnimation(fade(&done), "fade");
  // The starting value shows as soon as the animation is added, before the clock has moved.
  EXPECT_DOUBLE_EQ(layer->presentationOpacity(), 0);
  advance(250ms);
  // 250 ms of a 500 ms fade from 0 to 1 is half the way, 0.5.
  EXPECT_DOUBLE_EQ(layer->presentationOpacity(), 0.5);
  EXPECT_TRUE(done.empty());
  advance(250ms);
  EXPECT_EQ(done, (std::vector<bool>{true}));
  EXPECT_FALSE(layer->hasAnimations());               // removed on completion
  EXPECT_DOUBLE_EQ(layer->presentationOpacity(), 1);  // the model value again
}

TEST_F(AnimationTest, RemovedOrReplacedEarlyReportsNotFinished) {
  std::vector<bool> first, second;
  layer->addAnimation(fade(&first), "fade");
  advance(100ms);
  layer->addAnimation(fade(&second), "fade");  // same key: replaces
  // Checked with no advance() in between: the replaced animation has reported by the time
  // addAnimation returns.
  EXPECT_EQ(first, (std::vector<bool>{false}));
  advance(100ms);
  layer->removeAnimation("fade");
  EXPECT_EQ(second, (std::vector<bool>{false}));
  // One second is past the 500 ms at which either fade would have ended by itself, so a late
  // second report would show up in the sizes.
  advance(1s);
  EXPECT_EQ(first.size(), 1u);  // nothing more arrives
  EXPECT_EQ(second.size(), 1u);

  std::vector<bool> all;
  // Two keys on the same property do not replace each other; removing both gives one false for
  // each.
  layer->addAnimation(fade(&all), "a");
  layer->addAnimation(fade(&all), "b");
  layer->removeAllAnimations();
  EXPECT_EQ(all, (std::vector<bool>{false, false}));
}

TEST_F(AnimationTest, RepeatsAutoreverseAndCumulativeSpin) {
  std::vector<bool> done;
  // One pass lasts 1 s and autoreversing makes a cycle of 2 s, so two repeats take 4 s. The checks
  // fall at 1.5 s, 2.5 s and 4 s.
  auto a = fade(&done, 0, 1, 1);
  a->setRepeatCount(2);
  a->setAutoreverses(true);
  layer->addAnimation(a, "pulse");
  advance(1500ms);
  EXPECT_DOUBLE_EQ(layer->presentationOpacity(), 0.5);  // on the way back
  advance(1000ms);
  EXPECT_DOUBLE_EQ(layer->presentationOpacity(), 0.5);  // second cycle, going up
  advance(1500ms);
  EXPECT_EQ(done, (std::vector<bool>{true}));

  auto spin = std::make_shared<BasicAnimation>("transform.rotation.z");
  spin->fromValue = 0.0;
  spin->toValue = M_PI;
  spin->setDuration(1);
  spin->setCumulative(true);
  spin->setRepeatCount(Animation::kRepeatForever);
  bool finished = false;
  spin->setCompletion([&](bool f) { finished = f; });
  layer->addAnimation(spin, "spin");
  advance(2500ms);
  double angle = std::get<double>(*layer->presentationValue("transform.rotation.z"));
  // Cumulative repeats start where the last one ended: two full passes of pi plus half a pass give
  // 2.5 pi. Without accumulation the angle would be 0.5 pi.
  EXPECT_NEAR(angle, 2.5 * M_PI, 1e-9);
  advance(std::chrono::hours(1));
  EXPECT_TRUE(layer->hasAnimations());  // forever
  EXPECT_FALSE(finished);
}

TEST_F(AnimationTest, KeyframesSpringsAndDelays) {
  auto k = std::make_shared<KeyframeAnimation>("position");
  k->values = {Point{0, 0}, Point{100, 0}, Point{100, 100}};
  k->keyTimes = {0, 0.25, 1};
  k->setDuration(1);
  // The begin time delays the start by 0.5 s from when the animation is added, so the keyframes
  // run from 0.5 s to 1.5 s.
  k->setBeginTime(0.5);
  k->setRemovedOnCompletion(false);
  // A model position that matches none of the keyframes, so the first check can tell "not started"
  // from "showing the first keyframe".
  layer->setPosition({7, 7});
  layer->addAnimation(k, "path");
  EXPECT_EQ(std::get<Point>(*layer->presentationValue("position")), (Point{7, 7}));  // not started
  advance(750ms);
  // 750 ms less the 500 ms delay is 0.25 of the 1 s path, exactly the second key time, hence the
  // second point.
  EXPECT_EQ(std::get<Point>(*layer->presentationValue("position")), (Point{100, 0}));
  advance(2s);
  // Kept at its end value.
  EXPECT_TRUE(layer->hasAnimations());
  EXPECT_EQ(std::get<Point>(*layer->presentationValue("position")), (Point{100, 100}));

  // A damping ratio of 0.7 over 0.5 s; the completion is expected after two steps of 250 ms.
  auto spring = SpringAnimation::withDampingRatio("transform.scale", 0.7, 0.5);
  spring->fromValue = 0.7;
  spring->toValue = 1.0;
  std::vector<bool> done;
  spring->setCompletion([&](bool f) { done.push_back(f); });
  layer->addAnimation(spring, "pop");
  advance(250ms);
  double mid = std::get<double>(*layer->presentationValue("transform.scale"));
  // From 0.7 to 1.0, passing 0.9 means more than two thirds of the distance is covered.
  EXPECT_GT(mid, 0.9);  // most of the way after half the time
  advance(250ms);
  EXPECT_EQ(done, (std::vector<bool>{true}));
  EXPECT_DOUBLE_EQ(SpringAnimation().springProgress(0), 0);
}

TEST_F(AnimationTest, FinishImmediatelyCompletesThroughTheMainLoop) {
  Animation::setFinishImmediately(true);
  std::vector<bool> done;
  // The fade is given 10 s and the clock is never advanced, so only the switch can account for its
  // completion.
  layer->addAnimation(fade(&done, 0, 1, 10), "fade");
  EXPECT_TRUE(done.empty());  // not from inside addAnimation
  runUntilIdle();
  EXPECT_EQ(done, (std::vector<bool>{true}));
}

TEST_F(AnimationTest, ALayerGoingAwayReportsItsAnimationsUnfinishedOnce) {
  std::vector<bool> done;
  layer->addAnimation(fade(&done), "fade");
  // Drops the fixture's reference to the layer while the fade is still running.
  layer.reset();
  EXPECT_TRUE(done.empty());  // not from inside the destructor
  advance(1s);
  // The second that passed is longer than the fade, yet the report is false, and there is just
  // one.
  EXPECT_EQ(done, (std::vector<bool>{false}));
}

TEST_F(AnimationTest, ViewAnimationBlocks) {
  auto v = std::make_shared<View>(Rect{0, 0, 100, 100});
  std::vector<bool> done;
  // Two properties change in one block but share one completion. The last argument, 3, picks the
  // linear curve, so the values halfway are plain averages.
  View::animate(
      1.0,
      [&] {
        v->setAlpha(0);
        v->setCenter({150, 50});
      },
      [&](bool f) { done.push_back(f); }, 0, 3);
  EXPECT_EQ(v->alpha(), 0);  // the model changes at once
  advance(500ms);
  EXPECT_DOUBLE_EQ(v->layer()->presentationOpacity(), 0.5);
  // The centre starts at (50, 50) and goes to (150, 50), so halfway it is at (100, 50).
  EXPECT_EQ(std::get<Point>(*v->layer()->presentationValue("position")), (Point{100, 50}));
  EXPECT_TRUE(done.empty());
  advance(500ms);
  EXPECT_EQ(done, (std::vector<bool>{true}));

  // Interrupted: not finished.
  View::animateWithSpring(
      0.5, 0, 0.7, 0, [&] { v->setAlpha(1); }, [&](bool f) { done.push_back(f); });
  advance(100ms);
  // Only 100 ms of the 500 ms spring have passed, so its completion gets false.
  v->layer()->removeAllAnimations();
  runUntilIdle();
  EXPECT_EQ(done, (std::vector<bool>{true, false}));

  // Nothing to animate: completes on the next turn of the loop, finished.
  View::animate(
      0.3, [] {}, [&](bool f) { done.push_back(f); });
  EXPECT_EQ(done.size(), 2u);
  runUntilIdle();
  EXPECT_EQ(done, (std::vector<bool>{true, false, true}));

  // The inner block wins over the animate call around it: the alpha is set with no animation
  // added.
  View::animate(0.3, [&] { View::performWithoutAnimation([&] { v->setAlpha(0.2); }); });
  EXPECT_FALSE(v->layer()->hasAnimations());
}

// The keyboard announces its own curve (7), beyond the four plain ones:
// every animation given such a curve eases in and out.
TEST_F(AnimationTest, ACurveBeyondThePlainFourEasesInAndOut) {
  // Fades a new view from 1 to 0 over 1 s and returns the opacity seen at 250 ms. The further 750
  // ms let the fade end before the view goes out of scope.
  auto opacityAtAQuarter = [&](int curve) {
    auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
    View::animate(
        1.0, [&] { v->setAlpha(0); }, {}, 0, curve);
    advance(250ms);
    const double seen = v->layer()->presentationOpacity();
    advance(750ms);
    return seen;
  };
  const double easing = opacityAtAQuarter(0);
  // A linear fade would show 0.75 at a quarter of the time; curve 0 must differ from it, or the
  // two comparisons below would prove little.
  EXPECT_NE(easing, opacityAtAQuarter(3));  // not linear
  EXPECT_DOUBLE_EQ(opacityAtAQuarter(7), easing);
  EXPECT_DOUBLE_EQ(opacityAtAQuarter(-1), easing);
}

}  // namespace
}  // namespace platform::ui
