// What the entry point sets up from the deployment configuration: the
// desktop's URL opener takes the configured calling apps and never the web's,
// a file's or this app's own scheme as one.
#include "app/KWApplicationMain.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "platform/ui/Application.h"

namespace tolvan {
namespace {

TEST(KWApplicationMainTest, TheDesktopOpensTheConfiguredCallersAndWebPagesOnly) {
  platform::Configuration config(nlohmann::json{
      {"desktop", {{"callerSchemes", {"puzzlenight", "https", "file", "tolvan", "bad scheme", 7}}}}});
  auto opener = KWMakeDesktopURLOpener(config);
  ASSERT_TRUE(opener);
  EXPECT_TRUE(opener->canOpenURL("puzzlenight://authorize"));
  EXPECT_TRUE(opener->canOpenURL("https://www.tolvan.test/"));
  EXPECT_FALSE(opener->canOpenURL("file:///etc/passwd"));
  EXPECT_FALSE(opener->canOpenURL("tolvan://authorize"));
  EXPECT_FALSE(opener->canOpenURL("otherapp://authorize"));

  // Without the setting no calling app is known.
  auto plain = KWMakeDesktopURLOpener(platform::Configuration(nlohmann::json::object()));
  EXPECT_FALSE(plain->canOpenURL("puzzlenight://authorize"));
}

}  // namespace
}  // namespace tolvan
