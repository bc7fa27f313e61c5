// The configuration managers as the assembly makes them on a whole hub: the
// version alert keeps its cool-down in the settings manager's store of the
// session, and both managers follow the root UI manager as the app's
// navigation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/KWAlertConfigManager.h"
#include "config/KWLandingViewManager.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "settings/KWSettingsManager.h"
#include "shell/KWUIManager.h"

namespace tolvan {
namespace {

class KWConfigPortsHubTest : public testing::KWHubDevserverTest {};

TEST_F(KWConfigPortsHubTest, TheVersionAlertsCoolDownIsKeptInTheSessionsSettings) {
  auto hub = KWClientStream::create();
  hub->setSession(std::make_shared<KWSessionUser>(7));
  auto alerts = hub->manager<KWAlertConfigManager>();
  auto settings = hub->manager<KWSettingsManager>();
  ASSERT_TRUE(alerts && settings && hub->manager<KWLandingViewManager>() && hub->manager<KWUIManager>());

  KWAlertConfigItem item;
  item.enabled = true;
  item.coolDownTime = 24;
  item.latestVersion = KWAlertConfigVersionItem{};
  item.latestVersion->bundleVersion = "9999.0";
  EXPECT_TRUE(alerts->buildNewUpdateNotif(item));
  EXPECT_TRUE(settings->objectForKeyedSubscript(kKWLastVersionAlertKey).is_number());
  // Within the cool-down the same session builds no second prompt.
  EXPECT_FALSE(alerts->buildNewUpdateNotif(item));

  // A new session's alert manager reads the new session's store.
  hub->setSession(std::make_shared<KWSessionUser>(8));
  ASSERT_NE(hub->manager<KWSettingsManager>(), settings);
  EXPECT_TRUE(hub->manager<KWAlertConfigManager>()->buildNewUpdateNotif(item));
}

}  // namespace
}  // namespace tolvan
