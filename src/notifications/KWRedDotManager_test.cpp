#include "notifications/KWRedDotManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"

namespace tolvan {
namespace {

using std::chrono::seconds;

class KWRedDotManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
    hub->setUpSessionWithUserID(42);
  }
  void TearDown() override {
    KWInternalSettings::resetSharedInstance();
    PlatformTest::TearDown();
  }
  std::shared_ptr<KWRedDotManager> make() { return KWManager::make<KWRedDotManager>(*hub); }
  platform::WallTime at(int s) const {
    return platform::WallTime{} + std::chrono::hours(24 * 365 * 50) + seconds(s);
  }

  std::shared_ptr<KWClientStream> hub;
};

TEST_F(KWRedDotManagerTest, NewsShowsUntilSeenAndOnlyNewerNewsRaisesItAgain) {
  auto dots = make();
  const std::string id = KWRedDotManager::chatRedDotID();
  std::vector<std::string> updates;
  auto sub =
      dots->didUpdateRedDotWithIDs({id}).subscribeNext([&](const std::string& u) { updates.push_back(u); });

  EXPECT_FALSE(dots->shouldShowRedDotWithId(std::nullopt));
  EXPECT_FALSE(dots->shouldShowRedDotWithId(id));
  clock().setWallTime(at(10));
  dots->addRedDots({{id, at(5)}});
  EXPECT_TRUE(dots->shouldShowRedDotWithId(id));
  EXPECT_TRUE(dots->clearRedDotWithId(id, true));
  EXPECT_FALSE(dots->clearRedDotWithId(id, true));  // clearing again changes nothing
  EXPECT_EQ(dots->redDotLastSeen(id), at(10));
  EXPECT_FALSE(dots->shouldShowRedDotWithId(id));

  dots->addRedDots({{id, at(5)}});  // the same news
  EXPECT_FALSE(dots->shouldShowRedDotWithId(id));
  dots->addRedDots({{id, at(8)}});  // newer than the item, but seen after it was made
  EXPECT_FALSE(dots->shouldShowRedDotWithId(id));
  dots->addRedDots({{id, at(12)}});
  EXPECT_TRUE(dots->shouldShowRedDotWithId(id));
  EXPECT_EQ(dots->redDotLastSeen(id), std::nullopt);
  // The first add, both clears (each broadcast) and the last add.
  EXPECT_EQ(updates, (std::vector<std::string>{id, id, id, id}));
}

TEST_F(KWRedDotManagerTest, ClearingAnIdNeverRaisedHidesOlderNewsAndCallsReportEveryGivenId) {
  auto dots = make();
  const std::string game = KWRedDotManager::gameRedDotIDForGameID(42);
  EXPECT_EQ(game, "com.tolvan.reddot.game..42");
  EXPECT_TRUE(KWRedDotManager::gameRedDotFilter()(game));
  EXPECT_FALSE(KWRedDotManager::gameRedDotFilter()(KWRedDotManager::chatRedDotID()));

  clock().setWallTime(at(100));
  EXPECT_FALSE(dots->clearRedDotWithId(game, false));
  dots->addRedDots({{game, at(50)}});
  EXPECT_FALSE(dots->shouldShowRedDotWithId(game));

  std::vector<std::string> chatUpdates, gameUpdates, none;
  auto s1 = dots->didUpdateRedDotWithIDs({KWRedDotManager::chatRedDotID()})
                .subscribeNext([&](const std::string& u) { chatUpdates.push_back(u); });
  auto s2 = dots->didUpdateRedDotWithUnionOfFilters({KWRedDotManager::gameRedDotFilter()})
                .subscribeNext([&](const std::string& u) { gameUpdates.push_back(u); });
  auto s3 = dots->didUpdateRedDotWithUnionOfFilters({}).subscribeNext(
      [&](const std::string& u) { none.push_back(u); });
  // The older game item is skipped, but the call stored the chat item, so both ids go out.
  dots->addRedDots({{game, at(60)}, {KWRedDotManager::chatRedDotID(), at(60)}});
  EXPECT_FALSE(dots->shouldShowRedDotWithId(game));
  EXPECT_TRUE(dots->shouldShowRedDotWithIDs({game, KWRedDotManager::chatRedDotID()}));
  EXPECT_EQ(chatUpdates, (std::vector<std::string>{KWRedDotManager::chatRedDotID()}));
  EXPECT_EQ(gameUpdates, (std::vector<std::string>{game}));
  EXPECT_TRUE(none.empty());
  // A call that stores nothing announces nothing.
  dots->addRedDots({{game, at(70)}});
  EXPECT_EQ(gameUpdates.size(), 1u);
}

TEST_F(KWRedDotManagerTest, TheTestServersGiveGameDotsTheirOwnIds) {
  KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
  KWInternalSettings::sharedInstance().setImServerUseTest(true);
  EXPECT_EQ(KWRedDotManager::gameRedDotIDForGameID(123), "com.tolvan.reddot.game..test.123");
}

TEST_F(KWRedDotManagerTest, DotsAreKeptPerUserAcrossManagersAndAnUnreadableStoreIsSetAside) {
  const std::string id = KWRedDotManager::accountStatusRedDotID();
  clock().setWallTime(at(10));
  {
    auto dots = make();
    dots->addRedDots({{id, at(1)}, {"seen", at(1)}});
    (void)dots->clearRedDotWithId(std::string("seen"), false);
  }
  auto again = make();
  EXPECT_TRUE(again->shouldShowRedDotWithId(id));
  EXPECT_EQ(again->redDotLastSeen("seen"), at(10));

  // Another user sees nothing of it, and a manager of the ended session
  // writes nothing into the new user's folder.
  hub->setUpSessionWithUserID(43);
  again->endSession();
  again->addRedDots({{"late", at(2)}});
  EXPECT_FALSE(again->shouldShowRedDotWithId(std::string("late")));
  auto other = make();
  EXPECT_FALSE(other->shouldShowRedDotWithId(id));
  EXPECT_FALSE(other->shouldShowRedDotWithId(std::string("late")));
  hub->setUpSessionWithUserID(42);
  EXPECT_FALSE(make()->shouldShowRedDotWithId(std::string("late")));

  const auto path = hub->managerFile()->rootPath() / "42" / KWRedDotManager::kStoreFileName;
  ASSERT_TRUE(platform::writeFileAtomically(path, std::string_view("not an archive")).ok());
  auto damaged = make();
  EXPECT_FALSE(damaged->shouldShowRedDotWithId(id));
  EXPECT_TRUE(std::filesystem::exists(path.string() + ".corrupt"));
  // An empty store (a write cut short) reads as no dots too.
  ASSERT_TRUE(platform::writeFileAtomically(path, std::string_view()).ok());
  EXPECT_FALSE(make()->shouldShowRedDotWithId(id));
  EXPECT_TRUE(std::filesystem::exists(path.string() + ".corrupt.1"));
}

// A listener's closure may hold the manager (a screen that listens and keeps
// the manager): once the session ends the manager raises nothing, lets its
// listeners go, and is gone when its last other holder lets go.
TEST_F(KWRedDotManagerTest, NothingIsRaisedAfterTheSessionEndsAndTheManagerIsReleased) {
  const std::string id = KWRedDotManager::chatRedDotID();
  clock().setWallTime(at(10));
  auto dots = make();
  std::weak_ptr<KWRedDotManager> released = dots;
  int raised = 0;
  bool completed = false;
  auto sub = dots->didUpdateRedDotWithIDs({id}).subscribe(
      [&raised, holder = dots](const std::string&) { ++raised; }, {}, [&] { completed = true; });
  dots->addRedDots({{id, at(5)}});
  runUntilIdle();
  ASSERT_EQ(raised, 1);

  dots->endSession();
  EXPECT_TRUE(completed);
  dots->addRedDots({{id, at(20)}, {"other", at(20)}});
  EXPECT_FALSE(dots->clearRedDotWithId(id, true));
  runUntilIdle();
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(dots->shouldShowRedDotWithId(std::string("other")));
  // A listener that comes late hears the end at once.
  bool lateCompleted = false;
  auto late = dots->didUpdateRedDotWithIDs({id}).subscribeCompleted([&] { lateCompleted = true; });
  EXPECT_TRUE(lateCompleted);

  dots.reset();
  EXPECT_TRUE(released.expired());
}

}  // namespace
}  // namespace tolvan
