// The testers' gesture over the platform's motion sensor stand-in, on the
// manual clock: face down, then face up within half a second.
#include "util/RZForbiddenService.h"

#include <gtest/gtest.h>

#include "platform/foundation/DeviceMotion.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWInternalSettings.h"

namespace tolvan {
namespace {

using std::chrono::milliseconds;

// The settings object and its presenter are process-wide, so TearDown puts both back; otherwise
// the tester configuration installed by the last test would still hold for whichever test runs
// next. The three poses differ only in the second number delivered.
class RZForbiddenServiceTest : public platform::testing::PlatformTest {
 protected:
  void TearDown() override {
    // The presenter can be a lambda that refers to locals of the test body, which are gone by now,
    // so it is cleared first.
    KWInternalSettings::setInternalSettingPresenter(nullptr);
    KWInternalSettings::resetSharedInstance();
    PlatformTest::TearDown();
  }
  static void faceDown() { platform::DeviceMotionSensor::shared().deliver(0.1, 3.0); }
  static void faceUp() { platform::DeviceMotionSensor::shared().deliver(0.1, 0.1); }
  static void tilted() { platform::DeviceMotionSensor::shared().deliver(0.1, 1.5); }
};

// Times count from the face-down sample: face up at 400 ms is inside the 500 ms window and asks
// once, the repeat at 450 ms finds the screen held, and the one at 650 ms is too late.
TEST_F(RZForbiddenServiceTest, AQuickTurnAsksForTheScreenOnceAndASlowOneDoesNot) {
  int requests = 0;
  std::shared_ptr<int> screen;
  RZMotionService motion(makePlatformMotionManager());
  auto gesture = std::make_shared<RZForbiddenService>([&]() -> std::shared_ptr<void> {
    ++requests;
    screen = std::make_shared<int>(1);
    return screen;
  });
  gesture->start(motion);

  faceDown();
  advance(milliseconds(200));
  tilted();  // still turning: nothing yet
  advance(milliseconds(200));
  faceUp();
  runUntilIdle();
  EXPECT_EQ(requests, 1);
  advance(milliseconds(50));
  faceUp();  // the screen is still shown
  runUntilIdle();
  EXPECT_EQ(requests, 1);
  advance(milliseconds(200));
  faceUp();  // past the window: disarms
  runUntilIdle();
  EXPECT_FALSE(gesture->isArmed());

  // The test gives up its screen first, so that its own reference is not what keeps the count at 1
  // when the turn takes 600 ms.
  screen.reset();
  faceDown();
  advance(milliseconds(600));
  faceUp();
  runUntilIdle();
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(gesture->isArmed());
}

TEST_F(RZForbiddenServiceTest, SamplesAfterTheGestureIsGoneReachNothing) {
  int requests = 0;
  RZMotionService motion(makePlatformMotionManager());
  auto gesture = std::make_shared<RZForbiddenService>([&]() -> std::shared_ptr<void> {
    ++requests;
    return std::make_shared<int>(1);
  });
  gesture->start(motion);
  // The turn below takes 200 ms, quick enough to count, so a handler that kept the gesture alive
  // would show up as one request.
  gesture.reset();  // the motion service still holds its handler
  faceDown();
  advance(milliseconds(200));
  faceUp();
  runUntilIdle();
  EXPECT_EQ(requests, 0);
}

TEST_F(RZForbiddenServiceTest, OnlyTheTesterConfigurationListensAndShowsTheScreen) {
  int requests = 0;
  KWInternalSettings::setInternalSettingPresenter([&]() -> std::shared_ptr<void> {
    ++requests;
    return std::make_shared<int>(1);
  });
  // Shipped: no motion is taken and nothing opens the screen.
  EXPECT_EQ(RZMotionService::sharedInstance(), nullptr);
  EXPECT_EQ(RZForbiddenService::sharedInstance(), nullptr);
  EXPECT_EQ(KWInternalSettings::presentInternalSettingViewController(), nullptr);
  EXPECT_FALSE(platform::DeviceMotionSensor::shared().hasListeners());
  EXPECT_EQ(requests, 0);

  KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
  // The null answers above must not stick: the same accessor is asked again once the configuration
  // has changed.
  ASSERT_NE(RZForbiddenService::sharedInstance(), nullptr);
  faceDown();
  advance(milliseconds(300));
  faceUp();
  runUntilIdle();
  EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace tolvan
