// Content for guests, from the resource copies of the content info and the
// portal configurations: a tab or subtab without "requireLogin" opens it.
#include "games/KWGameContentWithoutLogin.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Resources.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

class KWGameContentWithoutLoginTest : public platform::testing::PlatformTest {
 protected:
  void write(const std::string& name, const std::string& text) { std::ofstream(dir() / name) << text; }
  std::filesystem::path dir() const { return tempDir(); }
};

TEST_F(KWGameContentWithoutLoginTest, ATabOrSubtabWithoutLoginOpensTheGameToGuests) {
  write("gamelist.ccms_info.SG.json", R"({"games":[{"gameID":5},{"gameID":"6"},{"gameID":7},{"gameID":8}]})");
  write("portal.SG.5.json", R"({"tabs":[{"requireLogin":true}]})");
  write("portal.SG.7.json", R"({"tabs":[{"requireLogin":true,"subtabs":[{"requireLogin":false}]}]})");
  write("portal.SG.8.json", R"({"tabs":[{"title":"no flag"}]})");
  write("gamelist.ccms_info.MY.json", R"({"games":[{"gameID":5},{"gameID":4294967296},{"gameID":1.5}]})");
  write("gamelist.ccms_info.TW.json", R"({"games":)");
  KWGameContentWithoutLogin content(dir());
  EXPECT_FALSE(content.hasGameContentWithoutLoginForGame("SG", 5));
  EXPECT_TRUE(content.hasGameContentWithoutLoginForGame("SG", 7));
  EXPECT_TRUE(content.hasGameContentWithoutLoginForGame("SG", 8));
  EXPECT_FALSE(content.hasGameContentWithoutLoginForGame("SG", 9));  // no file
  EXPECT_TRUE(content.hasGameContentWithoutLogin("SG"));
  EXPECT_FALSE(content.hasGameContentWithoutLogin("MY"));  // only locked or unreadable ids
  EXPECT_FALSE(content.hasGameContentWithoutLogin("TW"));  // malformed
  EXPECT_FALSE(content.hasGameContentWithoutLogin("VN"));  // none
  EXPECT_FALSE(content.hasGameContentWithoutLogin("../SG"));
}

TEST_F(KWGameContentWithoutLoginTest, TheShippedDemoGamesHaveContentForGuestsInEveryRegion) {
  KWGameContentWithoutLogin content(platform::resourcesDirectory());
  for (const char* region : {"SG", "MY", "TW", "TH", "VN", "ID", "PH"})
    EXPECT_TRUE(content.hasGameContentWithoutLogin(region)) << region;
}

}  // namespace
}  // namespace tolvan
