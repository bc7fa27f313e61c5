// The lucky draw's row on the Me tab and in the choose-game list: when each
// shows (session, region, the region's configuration, a failed request),
// what its tap opens, and that the feature adds one to each place.
#include <gtest/gtest.h>

#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "luckydraw/module/KWLuckyDrawEntry.h"
#include "luckydraw/screens/KWLuckyDrawScreenTestSupport.h"
#include "platform/foundation/Error.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan::testing {
namespace {

// The hub gets a fake configuration source and a fake front through its ports, the same way the
// entry looks them up, so a test can answer or fail each request by hand.
class KWLuckyDrawEntryTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub_ = KWTestHub::create();
    hub_->ports().provide<KWLuckyDrawScreenSource>(source_);
    front_->provideTo(hub_->ports(), front_);
  }
  void TearDown() override {
    // The hub is released before the platform fixture is torn down.
    hub_.reset();
    PlatformTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<FakeLuckyDrawSource> source_ = std::make_shared<FakeLuckyDrawSource>();
  std::shared_ptr<KWLuckyDrawTestFront> front_ = std::make_shared<KWLuckyDrawTestFront>();
};

TEST_F(KWLuckyDrawEntryTest, ShowsByRegionSessionAndTheRegionsConfiguration) {
  // NotAsked also asserts that no request was made: session and region alone must settle those
  // cases. The others state how the one expected request ends.
  enum class Config { NotAsked, Games, NoGames, Fails };
  struct Case {
    const char* what;
    int session;
    const char* region;
    Config config;
    bool shown;
  } cases[] = {
      {"no session", KWSessionTypeNone, "SG", Config::NotAsked, false},
      {"a user in VN", KWSessionTypeUser, "VN", Config::NotAsked, false},
      {"a guest, without asking", KWSessionTypeGuest, "SG", Config::NotAsked, true},
      {"a user, games to draw", KWSessionTypeUser, "SG", Config::Games, true},
      {"a user, no game to draw", KWSessionTypeUser, "SG", Config::NoGames, false},
      {"a user, the request fails", KWSessionTypeUser, "SG", Config::Fails, true},
  };
  // The place must not affect the answer, so the six cases run for both places, twelve runs in
  // all.
  for (auto place : {KWFeatureEntry::Place::MeTab, KWFeatureEntry::Place::ChooseGame}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      if (c.session == KWSessionTypeUser)
        hub_->setUpSessionWithUserID(7);
      else
        hub_->setSession(c.session == KWSessionTypeNone ? nullptr
                                                        : std::make_shared<KWSession>(KWSessionTypeGuest));
      hub_->manuallySetRegion(c.region);
      // The fake source is shared by all the runs; clearing it makes configs[0] the request of
      // this run.
      source_->configs.clear();
      source_->configCalls.clear();
      KWLuckyDrawEntry entry(hub_, place);
      // Empty until the signal answers, so a signal that stays silent fails the last check instead
      // of passing for a hidden row.
      auto answer = std::make_shared<std::optional<bool>>();
      // Forced, which the entry turns into useCache = !true, the single false expected in
      // configCalls below.
      auto subscription = entry.shown(true).subscribeNext([answer](bool show) { *answer = show; });
      runUntilIdle();
      if (c.config == Config::NotAsked) {
        EXPECT_TRUE(source_->configCalls.empty());
      } else {
        // An assertion that ends the test, since configs[0] below needs the request to exist.
        ASSERT_EQ(source_->configCalls, std::vector<bool>{false});  // forced: not from the cache
        if (c.config == Config::Fails)
          source_->configs[0].fail(platform::Error("test", 1));
        else
          source_->configs[0].answer(luckyDrawTestConfig(
              c.config == Config::Games
                  ? std::vector<LuckyDrawTestGame>{{.gameID = 7, .name = "Star Racers", .catIDs = {1}}}
                  : std::vector<LuckyDrawTestGame>{}));
        // Lets the answer or the failure reach the subscriber before the result is compared.
        runUntilIdle();
      }
      EXPECT_EQ(*answer, std::optional<bool>(c.shown));
    }
  }
}

// The keys must differ between the two places, while both taps lead to the same route.
TEST_F(KWLuckyDrawEntryTest, ItsTapOpensTheLuckyDrawOfEveryGameAndOnlyTheMeRowHasARedDot) {
  KWLuckyDrawEntry me(hub_, KWFeatureEntry::Place::MeTab);
  KWLuckyDrawEntry chooser(hub_, KWFeatureEntry::Place::ChooseGame);
  me.open();
  chooser.open();
  runUntilIdle();
  // One route for each tap: the two entries do not share or swallow each other's.
  EXPECT_EQ(front_->opened, (std::vector<std::string>{"luckydraw", "luckydraw"}));
  EXPECT_EQ(me.redDotID(), KWLuckyDrawEntry::kRedDotID);
  EXPECT_EQ(chooser.redDotID(), "");
  EXPECT_NE(me.key(), chooser.key());
}

}  // namespace
}  // namespace tolvan::testing
