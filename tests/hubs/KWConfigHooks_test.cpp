// The configuration managers' hooks as the assembly binds them on a whole
// hub: the version alert's cool-down is kept in the settings manager's store,
// and both managers present over the root UI manager's front-most screen.
#include "config/module/KWConfigBinding.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "settings/KWSettingsManager.h"
#include "shell/KWUIManager.h"

namespace tolvan {
namespace {

class KWConfigHooksTest : public testing::KWHubDevserverTest {};

TEST_F(KWConfigHooksTest, TheHubsSettingsAndFrontMostScreen) {
  auto hub = KWClientStream::create();
  ASSERT_TRUE(hub->manager<KWAlertConfigManager>());
  ASSERT_TRUE(hub->manager<KWLandingViewManager>());
  ASSERT_TRUE(hub->manager<KWSettingsManager>());
  ASSERT_TRUE(hub->manager<KWUIManager>());

  auto alerts = makeAlertConfigHooks(hub);
  alerts.saveUserSetting(kKWLastVersionAlertKey, 1234.5);
  EXPECT_EQ(hub->manager<KWSettingsManager>()->dictionary()[kKWLastVersionAlertKey], 1234.5);
  EXPECT_EQ(alerts.userSettings()[kKWLastVersionAlertKey], 1234.5);
  EXPECT_EQ(alerts.frontMostViewController(),
            hub->manager<KWUIManager>()->frontMostPresentedViewController());

  auto landing = makeLandingViewHooks(hub);
  EXPECT_EQ(landing.frontMostViewController(),
            hub->manager<KWUIManager>()->frontMostPresentedViewController());
  ASSERT_TRUE(landing.navigateToSetUsernamePassword);
}

}  // namespace
}  // namespace tolvan
