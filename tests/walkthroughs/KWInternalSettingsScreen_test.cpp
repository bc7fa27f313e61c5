// The testers' screen in the signed-in app of the tester configuration:
// only the enable switch until it is on; then one expandable group per area;
// a change of the test servers logs the user out when the screen is left,
// and leaving without one keeps the session.
#include <algorithm>

#include <gtest/gtest.h>

#include "fixtures/KWInternalSettingsWalkthroughFixture.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan {
namespace {

class KWInternalSettingsScreenTest : public testing::KWInternalSettingsWalkthroughTest {};

TEST_F(KWInternalSettingsScreenTest, GroupsShowOnlyOnceEnabledAndExpandInPlace) {
  auto* screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "Custom Settings");
  ASSERT_EQ(screen->rootElement()->sections().size(), 1u);
  picture("internal_settings_closed");

  ASSERT_TRUE(flip("Enabled"));
  EXPECT_TRUE(shownOn("Enabled"));
  const auto& sections = screen->rootElement()->sections();
  // The screen's own groups in their order; the features' groups (none of
  // a feature left out of the app) sit among them.
  std::vector<std::string> groups;
  for (size_t i = 1; i < sections.size(); ++i) groups.push_back(title(*sections[i]->rows()[0]));
  const std::vector<std::string> own{
      "Server",      "Landing Config", "Ad Banners",    "FBConnect",        "Tab Config",  "Region",
      "Game Detail", "User Info",      "WebViews",      "Test transitions", "Test Alerts", "Sites Registry",
      "App Init",    "Debug",          "Mobile Signup", "Rebrand",          "Forum"};
  auto next = groups.begin();
  for (const auto& group : own) {
    next = std::find(next, groups.end(), group);
    ASSERT_NE(next, groups.end()) << group << " missing or out of order";
  }
  auto server = sections[1]->rows()[0];
  EXPECT_EQ(title(*server), "Server");
  std::vector<std::string> children;
  for (const auto& child : server->children()) children.push_back(title(*child));
  EXPECT_EQ(children, (std::vector<std::string>{"Test Environment?", "Use direct TCP", "UDP", "TCP"}));

  const auto rowsBefore = screen->tableView()->numberOfRows(1);
  tap("Server");
  EXPECT_EQ(screen->tableView()->numberOfRows(1), rowsBefore + 4);
  picture("internal_settings_server");
  tap("Server");
  EXPECT_EQ(screen->tableView()->numberOfRows(1), rowsBefore);
}

TEST_F(KWInternalSettingsScreenTest, LeavingAfterATestServerChangeLogsOutAndOtherwiseNot) {
  auto* screen = open();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(flip("Enabled"));
  tap("Cancel");
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<KWSettingsViewController*>(top()) != nullptr; }));
  settle();
  EXPECT_EQ(logouts(), 0);

  screen = open();
  ASSERT_TRUE(screen);
  tap("Server");
  // The live servers at first; the tester moves to the test ones.
  EXPECT_FALSE(shownOn("Test Environment?"));
  ASSERT_TRUE(flip("Test Environment?"));
  EXPECT_TRUE(shownOn("Test Environment?"));
  tap("Cancel");
  // The messenger hears the logout.
  EXPECT_TRUE(runUntil([&] { return logouts() == 1; }));
}

}  // namespace
}  // namespace tolvan
