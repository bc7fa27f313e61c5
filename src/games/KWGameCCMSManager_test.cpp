#include "games/KWGameCCMSManager.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "devserver/GameCatalog.h"
#include "devserver/GamePortals.h"
#include "games/KWGamesTestFixture.h"
#include "games/testing/KWRegisteredGamePortalConfigs.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class KWGameCCMSManagerTest : public KWGamesTest {
 protected:
  void SetUp() override {
    KWGamesTest::SetUp();
    // The process id too: without address randomisation two runs of this
    // program place the fixture at one address.
    themeDir_ = std::filesystem::temp_directory_path() / ("ccms-theme-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(themeDir_);
    KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(themeDir_ / "theme"));
  }
  void TearDown() override {
    KWThemeManager::sharedInstance()->flush();
    KWThemeManager::setSharedInstance(nullptr);
    std::filesystem::remove_all(themeDir_);
    KWGamesTest::TearDown();
  }
  void setTheme(KWThemeType type) { KWThemeManager::sharedInstance()->setCurrentThemeType(type); }
  std::string configURL(uint32_t gameID) {
    auto url = ccms_->detailConfigURLForGameID(gameID);
    return url ? url->absoluteString() : "";
  }
  static constexpr const char* kInfoPath = "/zub/game_info/SG.json";
  std::filesystem::path themeDir_;
};

TEST_F(KWGameCCMSManagerTest, ThePortalOfTheCurrentThemeAndOfThisClientIsChosen) {
  auto portal = [](const char* theme, const char* client, const char* url) {
    json p = {{"theme", theme}, {"configURL", url}};
    if (client) p["clientType"] = client;
    return p;
  };
  json info = {{"games",
                {{{"gameID", 1},
                  {"detailConfigURLV2", "https://cdn.tolvan.test/v2.json"},
                  {"detailConfigURL", "https://cdn.tolvan.test/v1.json"},
                  {"portals",
                   {portal("dark", "iOS", "https://cdn.tolvan.test/dark.json"),
                    portal("light", "All", "https://cdn.tolvan.test/light.json")}}},
                 {{"gameID", 2},
                  {"detailConfigURLV2", "https://cdn.tolvan.test/v2.json"},
                  {"portals", {portal("dark", "Android", "https://cdn.tolvan.test/android.json")}}},
                 {{"gameID", 3},
                  {"detailConfigURL", "https://cdn.tolvan.test/v1.json"},
                  {"portals", {{{"theme", "dark"}}}}}}}};
  devserver::ContentFiles::of(server())->setFile(kInfoPath, info);
  ASSERT_FALSE(wait(ccms_->requestGameCCMSInfoIfNeededForce(false)).error);
  setTheme(KWThemeTypeDark);
  EXPECT_EQ(configURL(1), "https://cdn.tolvan.test/dark.json");
  EXPECT_EQ(configURL(2), "https://cdn.tolvan.test/v2.json");  // another platform's portal
  EXPECT_EQ(configURL(3), "https://cdn.tolvan.test/v1.json");  // a portal without an address
  EXPECT_EQ(configURL(4), "");
  setTheme(1);
  EXPECT_EQ(configURL(1), "https://cdn.tolvan.test/light.json");
}

TEST_F(KWGameCCMSManagerTest, TheInfoIsKeptFiveMinutesAndAFailedFetchServesTheKeptOne) {
  // Before any download the shipped copy answers.
  EXPECT_FALSE(ccms_->gameCCMSInfo());
  EXPECT_NE(configURL(devserver::kDemoGameID), "");
  auto first = wait(ccms_->requestGameCCMSInfoIfNeededForce(false));
  ASSERT_FALSE(first.error) << first.error->describe();
  EXPECT_EQ(first.values.at(0).games.size(), 2u);
  advance(299s);
  EXPECT_FALSE(wait(ccms_->requestGameCCMSInfoIfNeededForce(false)).error);
  EXPECT_EQ(requestsTo(kInfoPath), 1u);
  // Forced with the CDN down: the stored info.
  server().faults().set("GET", kInfoPath, devserver::Fault::withStatus(500));
  auto forced = wait(ccms_->requestGameCCMSInfoIfNeededForce(true));
  ASSERT_FALSE(forced.error);
  EXPECT_EQ(forced.values.at(0), first.values.at(0));
  EXPECT_EQ(requestsTo(kInfoPath), 2u);
  // Another region has its own entry and its own shipped file (none for TH)
  // and its own download (TH names Puzzle Night alone); an unknown code
  // makes no address at all.
  hub_->manuallySetRegion("TH");
  EXPECT_FALSE(ccms_->gameCCMSInfo());
  EXPECT_FALSE(ccms_->detailConfigURLForGameID(devserver::kDemoGameID));
  EXPECT_FALSE(KWGameCCMSManager::gameCCMSInfoURLWithRegion("../x"));
  auto thai = wait(ccms_->requestGameCCMSInfoIfNeededForce(false));
  ASSERT_FALSE(thai.error) << thai.error->describe();
  ASSERT_EQ(thai.values.size(), 1u);
  EXPECT_EQ(thai.values[0].games.size(), 1u);
  EXPECT_EQ(requestsTo("/zub/game_info/TH.json"), 1u);
  hub_->manuallySetRegion("SG");
  EXPECT_TRUE(ccms_->gameCCMSInfo());
}

TEST_F(KWGameCCMSManagerTest, ContentWithoutLoginComesFromTabsSubTabsOrAWebMenu) {
  auto tab = [](const char* type, std::optional<bool> login) {
    json t = {{"type", type}};
    if (login) t["requireLogin"] = *login;
    return t;
  };
  std::map<uint32_t, json> registered = {
      {1,
       {{"tabs",
         {tab("Web", true),
          {{"type", "Tabs"}, {"requireLogin", true}, {"subtabs", {tab("Web", std::nullopt)}}}}}}},
      {2, {{"tabs", {tab("Web", true), tab("ForumV2", true)}}}},
  };
  // The script host's configurations, as registered at run time.
  auto configs = std::make_shared<KWRegisteredGamePortalConfigs>();
  for (const auto& [id, document] : registered) configs->registerGameConfig(document, id);
  makeManagers(configs);
  EXPECT_TRUE(ccms_->hasGameContentWithoutLoginForGame(1));
  EXPECT_FALSE(ccms_->hasGameContentWithoutLoginForGame(2));
  // Not registered: the shipped portal files (Puzzle Night's every tab behind
  // a login, Star Racers' news open to everyone).
  EXPECT_FALSE(ccms_->hasGameContentWithoutLoginForGame(devserver::kDemoGameID));
  EXPECT_TRUE(ccms_->hasGameContentWithoutLoginForGame(devserver::kDemoSecondGameID));
  EXPECT_FALSE(ccms_->hasGameContentWithoutLoginForGame(4242));
  EXPECT_TRUE(ccms_->hasGameContentWithoutLogin());
  // A registered configuration holds over the shipped file.
  configs->registerGameConfig({{"tabs", {tab("Web", true)}}}, devserver::kDemoSecondGameID);
  EXPECT_FALSE(ccms_->hasGameContentWithoutLogin());
  // A game whose menu is a web page needs no login either.
  KWGameObject web;
  web.gameID = 4242;
  web.name = "Web game";
  web.menuURL = platform::URL::parse("https://games.tolvan.test/4242");
  games_->updatedGameObject(web);
  EXPECT_TRUE(ccms_->hasGameContentWithoutLoginForGame(4242));
  // Some game of the content info with a tab for everyone.
  configs->registerGameConfig({{"tabs", {tab("Web", false)}}}, devserver::kDemoSecondGameID);
  EXPECT_TRUE(ccms_->hasGameContentWithoutLogin());
}

TEST_F(KWGameCCMSManagerTest, OnlyGamesWithAPortalConfigurationAreListedWithPortals) {
  ASSERT_FALSE(wait(games_->updatedGameIDArrForceUpdate(false)).error);
  std::vector<uint32_t> ids;
  for (const auto& game : games_->gamesWithPortal()) ids.push_back(game->gameID);
  EXPECT_EQ(ids, (std::vector<uint32_t>{7, 8}));
  EXPECT_EQ(games_->gamesWithPortalForNewUser().size(), 2u);
  EXPECT_EQ(games_->portalTypeForGame(*games_->gameObjectForGameID(devserver::kLiveAppGameID)), 1);
}

}  // namespace
}  // namespace tolvan::testing
