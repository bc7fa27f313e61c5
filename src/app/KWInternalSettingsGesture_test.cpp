// The testers' gesture through the launched app: turning the device face
// down and up again within half a second opens the testers' screen over the
// root, and only in the tester configuration.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWApplicationHost.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/DeviceMotion.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "shell/KWUIManager.h"
#include "util/KWInternalSettings.h"

namespace tolvan {
namespace {

class KWInternalSettingsGestureTest : public platform::testing::PlatformTest {
 protected:
  void TearDown() override {
    delegate.reset();
    hub.reset();
    KWInternalSettings::resetSharedInstance();
    PlatformTest::TearDown();
  }
  void launch() {
    hub = KWClientStream::create();
    delegate = std::make_shared<KWAppDelegate>(std::make_shared<KWApplicationHost>(),
                                               [this]() -> KWClientStream& { return *hub; });
    delegate->applicationDidFinishLaunchingWithOptions(nlohmann::json::object());
  }
  void turnOverAndBack() {
    platform::DeviceMotionSensor::shared().deliver(0.05, 3.1);
    advance(std::chrono::milliseconds(300));
    platform::DeviceMotionSensor::shared().deliver(0.05, 0.05);
    runUntilIdle();
  }
  std::string frontScreen() {
    auto* front = hub->manager<KWUIManager>()->frontMostPresentedViewController();
    if (auto* nav = dynamic_cast<platform::ui::NavigationController*>(front))
      front = nav->topViewController();
    return front ? front->className() : std::string();
  }
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWAppDelegate> delegate;
};

TEST_F(KWInternalSettingsGestureTest, TheShippedAppOpensNothing) {
  launch();
  const auto before = frontScreen();
  turnOverAndBack();
  EXPECT_EQ(frontScreen(), before);
  EXPECT_EQ(KWInternalSettings::presentInternalSettingViewController(), nullptr);
}

TEST_F(KWInternalSettingsGestureTest, TheTesterConfigurationOpensTheTestersScreen) {
  KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
  launch();
  ASSERT_NE(frontScreen(), "KWInternalSettingsViewController");
  turnOverAndBack();
  EXPECT_EQ(frontScreen(), "KWInternalSettingsViewController");
}

}  // namespace
}  // namespace tolvan
