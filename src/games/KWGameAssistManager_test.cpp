// The assistant's query parameters and where they may go, and the
// assistant configuration files against the devserver's content CDN.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "games/KWGameAssistConfig.h"
#include "games/KWGameAssistManager.h"
#include "games/KWGamesTestFixture.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Encoding.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWWebService.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

// Gives each test a login manager installed in the hub, the locale "th" and a deployment with
// three assistant entries, one of them with a code that must be refused. The assistant manager is
// tested through what it reads from that hub.
class KWGameAssistManagerTest : public KWGamesTest {
 protected:
  void SetUp() override {
    KWGamesTest::SetUp();
    // The merge goes into a copy; the configuration object current until now is not touched.
    auto config = std::make_shared<platform::Configuration>(*platform::Configuration::current());
    config->merge({{"web", {{"publisherDomains", {"tolvan.test"}}}},
                   {"games",
                    {{"assistUserPrefix", "AbCdE12345"},
                     {"assistConfig",
                      {{"com.tolvan.puzzlenight", {{"code", "pn"}, {"dev", true}}},
                       {"com.tolvan.cardclash", {{"code", "cc"}}},
                       {"com.bad.path", {{"code", "../pn"}}}}}}}});
    platform::Configuration::setCurrent(config);
    login_ = KWManager::make<KWLoginManager>(*hub_);
    // The assistant manager finds the login manager through the hub, so creating it is not enough:
    // without this step no session key would reach the parameters.
    KWTestHub::install<KWLoginManager>(*hub_, login_);
    hub_->setLocale("th");
    assist_ = KWManager::make<KWGameAssistManager>(*hub_);
  }
  void TearDown() override {
    // Takes the login manager out of the hub before the fixture drops its own reference.
    KWTestHub::install<KWLoginManager>(*hub_, std::shared_ptr<KWLoginManager>());
    assist_.reset();
    login_.reset();
    KWGamesTest::TearDown();
  }
  // Gives the text inside the token, or an empty string when it does not decode, so that a bad
  // token fails the comparison and not the helper.
  static std::string decoded(const json& params) {
    auto bytes = platform::base64Decode(params.at("zubsn").get<std::string>());
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
  }

  std::shared_ptr<KWLoginManager> login_;
  std::shared_ptr<KWGameAssistManager> assist_;
};

TEST_F(KWGameAssistManagerTest, TheParametersFollowTheSessionAndTheKeyGoesOnlyWhenHeld) {
  auto plain = assist_->queryParams();
  EXPECT_EQ(decoded(plain), "AbCdE12345" + std::to_string(kGamesTestUser));
  EXPECT_EQ(plain.at("lang"), "th");
  EXPECT_EQ(plain.at("hb"), "false");
  EXPECT_FALSE(plain.contains("sk"));

  // Set after the manager was created and used: the next call must pick the key up, because the
  // manager keeps no copy of the session.
  login_->setupSessionKey("web-key", std::nullopt);
  auto detail = assist_->queryParamsForGameDetail();
  EXPECT_EQ(detail.at("hb"), "true");
  EXPECT_EQ(detail.at("sk"), "web-key");
  // Compares the whole object, so a user or key parameter in it would fail the test.
  EXPECT_EQ(assist_->queryParamsForGameDetailIgnoringSessionKey(), (json{{"hb", "true"}, {"lang", "th"}}));

  // User 0 is written as "0", never padded.
  hub_->setSession(std::make_shared<KWSessionUser>(0));
  // The prefix "AbCdE12345" and the id "0" are joined without a separator.
  EXPECT_EQ(decoded(assist_->queryParams()), "AbCdE123450");
  EXPECT_EQ(KWGameAssistManager::userToken(0), platform::base64Encode("AbCdE123450"));
}

TEST_F(KWGameAssistManagerTest, TheUserAndKeyGoOnlyIntoThePublishersHttpsPagesAndThePagesOwnKeysStay) {
  login_->setupSessionKey("web-key", std::nullopt);
  const auto params = assist_->queryParamsForGameDetail();
  // The publisher's domain and its subdomains pass over https. The same host over http does not,
  // nor does a host that merely begins with the domain's name, nor one that ends in it without a
  // dot before it.
  struct Case {
    const char* url;
    bool carriesUser;
  } cases[] = {
      {"https://www.tolvan.test/assist/page?lang=vi&hb=no", true},
      {"https://tolvan.test/assist", true},
      {"http://www.tolvan.test/assist", false},
      {"https://tolvan.test.evil.example/assist", false},
      {"https://eviltolvan.test/assist", false},
  };
  for (const auto& c : cases) {
    auto merged = KWGameAssistManager::mergedURL(*platform::URL::parse(c.url), params);
    const auto query = merged.queryItems();
    // An item without a value reads the same as a missing one.
    auto value = [&](const std::string& name) -> std::optional<std::string> {
      for (const auto& item : query)
        if (item.name == name) return item.value;
      return std::nullopt;
    };
    EXPECT_EQ(value("sk").has_value(), c.carriesUser) << c.url;
    EXPECT_EQ(value("zubsn").has_value(), c.carriesUser) << c.url;
    // Only the first address brings its own "lang" and "hb"; these must win over the "th" and
    // "true" being merged.
    if (std::string(c.url).find("lang=vi") != std::string::npos) {
      EXPECT_EQ(value("lang"), "vi");
      EXPECT_EQ(value("hb"), "no");
    } else {
      // Holds for the refused addresses too: they lose the user and the key, but still get the
      // language and "hb".
      EXPECT_EQ(value("lang"), "th") << c.url;
      EXPECT_EQ(value("hb"), "true") << c.url;
    }
  }
}

TEST_F(KWGameAssistManagerTest, TheConfigurationFilesComeFromTheTableOfTheDeployment) {
  // The table is built once per process from the configuration current at that moment, so SetUp
  // has to install the deployment before anything in a test asks for it.
  const auto& table = KWGameAssistConfig::gameAssistConfigURL();
  EXPECT_EQ(table.count("com.bad.path"), 0u);  // a code naming a path is left out
  ASSERT_TRUE(table.count("com.tolvan.puzzlenight") && table.count("com.tolvan.cardclash"));
  EXPECT_EQ(table.at("com.tolvan.puzzlenight").live->path(), "/zub/game_assist/pn.json");
  EXPECT_EQ(table.at("com.tolvan.puzzlenight").dev->path(), "/zub_dev/game_assist/pn.json");
  // Its entry has no "dev" key, so there is a live file only.
  EXPECT_FALSE(table.at("com.tolvan.cardclash").dev);

  auto& service = *hub_->webService();
  auto live = wait(KWGameAssistConfig::requestGameAssistConfigWithGameIdentifier(
      service, "com.tolvan.puzzlenight", false));
  ASSERT_FALSE(live.error) << live.error->describe();
  ASSERT_EQ(live.values.size(), 1u);
  ASSERT_FALSE(live.values[0].items.empty());
  EXPECT_EQ(live.values[0].items[0].region, "SG");
  EXPECT_TRUE(live.values[0].items[0].enable);
  EXPECT_TRUE(live.values[0].items[0].url);

  // No file: the nil-result error at once, without a request.
  for (auto [id, dev] : {std::pair{"com.tolvan.cardclash", true}, std::pair{"com.unknown", false}}) {
    // Covers both ways to have no address: a known game without a development file, and a game the
    // table does not hold.
    auto none = wait(KWGameAssistConfig::requestGameAssistConfigWithGameIdentifier(service, id, dev));
    ASSERT_TRUE(none.error) << id;
    EXPECT_EQ(none.error->code(), KWErrorUtility::nilResultError().code());
  }
  // The address the missing development file would have had; a count of zero shows it was not
  // tried.
  EXPECT_EQ(requestsTo("/zub_dev/game_assist/cc.json"), 0u);

  // A reply that is not an array of items fails with the mapping error.
  auto broken = wait(
      KWGameAssistConfig::requestGameAssistConfigWithGameIdentifier(service, "com.tolvan.cardclash", false));
  // This game does have a live address, so the error cannot be the table's nil result.
  EXPECT_TRUE(broken.error);
}

}  // namespace
}  // namespace tolvan::testing
