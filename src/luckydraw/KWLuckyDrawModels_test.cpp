/*
 * Checks the lucky draw's models from the server's JSON through to archived copies. Answers are
 * written as JSON, decoded by KWLuckyDrawReply into response items, and built into the config,
 * history and result objects, which are then asked for their values directly and after an archive
 * round trip. The cooldown checks depend on a manual clock that the fixture sets and the test
 * moves by hand, so the order of building, advancing and reading matters.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "luckydraw/KWLuckyDrawConfigObject.h"
#include "luckydraw/KWLuckyDrawHistoryListObject.h"
#include "luckydraw/KWLuckyDrawReply.h"
#include "luckydraw/KWLuckyDrawResultObject.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

using nlohmann::json;
using std::chrono::seconds;

// Shared ground for the tests: a fixed wall clock, registered archive classes, one rich
// configuration answer and two helpers, one decoding into an object and one sending an object
// through the archiver.
class KWLuckyDrawModelsTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Registration comes before any test body, because readBack unarchives by class name.
    KWLuckyDrawConfigObject::registerClass();
    KWLuckyDrawHistoryListObject::registerClass();
    KWLuckyDrawResultObject::registerClass();
    // Objects stamp themselves with this clock when built, so it must be set before the first one
    // is made.
    clock().setWallTime(platform::WallTime(seconds(1773576000)));
  }
  // A configuration answered by a server whose clock runs an hour ahead of the device's.
  static json configAnswer() {
    // The hour's skew shows up any mix of the two clocks: the expiry lies 7200 s after the
    // device's time but only 3600 s after the server's.
    const int64_t serverNow = 1773576000 + 3600;
    auto cat = [](int id) {
      return json{{"id", id}, {"name", "c" + std::to_string(id)}, {"bg_color", "#123456"}};
    };
    // The three games differ on purpose: "a" repeats category 5, "b" sends its id as a string and
    // carries a spin_filter, and "c" sends its version as a number.
    return {{"result",
             {{"server_time", serverNow},
              {"cooldown_expiry", serverNow + 3600},
              {"settings",
               {{{"code", "a"}, {"game_id", 1001}, {"prize_cats", {cat(5), cat(6), cat(5)}}},
                {{"code", "b"}, {"game_id", "1002"}, {"spin_filter", 1}},
                {{"code", "c"}, {"game_id", 1003}, {"mobile_game", true}, {"version", 3}}}}}}};
  }
  // Yields a config even when decoding fails, since the null item is accepted; the EXPECT still
  // marks the test failed. The item only has to outlive the constructor call here.
  static std::shared_ptr<KWLuckyDrawConfigObject> build(const json& answer) {
    auto item = KWLuckyDrawReply::decode<KWWebLuckyDrawConfigResponseItem>(answer);
    EXPECT_TRUE(item.ok());
    return std::make_shared<KWLuckyDrawConfigObject>("SG", item.ok() ? item->get() : nullptr);
  }
  // Archives the object and reads it back under T's own class name. A failed read gives null, so
  // callers assert the pointer before using it.
  template <class T>
  static std::shared_ptr<T> readBack(const T& object) {
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(object);
    EXPECT_TRUE(data.ok());
    auto back = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<T>(*data, T::kClassName);
    EXPECT_TRUE(back.ok());
    return back.ok() ? *back : nullptr;
  }
};

TEST_F(KWLuckyDrawModelsTest, TheCooldownCountsOnTheServersClockAndSurvivesAReadBack) {
  auto config = build(configAnswer());
  advance(seconds(100));
  // The server granted 3600 s from its own time, and 100 s have passed on the device since the
  // object was built: 3600 - 100 = 3500.
  EXPECT_DOUBLE_EQ(config->coolDownRemaining(), 3500);
  auto stored = readBack(*config);
  ASSERT_TRUE(stored);
  // The stored copy must keep the first build time. A fresh stamp taken on reading would restart
  // the countdown.
  EXPECT_EQ(stored->createdAt(), config->createdAt());
  advance(seconds(3900));
  // 4000 s have now passed since the build, so 3600 - 4000 = -400: an expired cooldown goes
  // negative and is not clamped to zero.
  EXPECT_DOUBLE_EQ(stored->coolDownRemaining(), -400);
  KWLuckyDrawConfigObject none("SG", nullptr);
  EXPECT_LE(none.coolDownRemaining(), 0);
  EXPECT_TRUE(none.allGames().empty());
}

TEST_F(KWLuckyDrawModelsTest, GamesOfferedTheGameCheckAndTheSliceOfAResult) {
  auto config = build(configAnswer());
  ASSERT_EQ(config->allGames().size(), 3u);
  // Game "b" is left out here but stays in allGames, which is why the two lists have different
  // sizes and indexes.
  auto offered = config->availableGames();
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0]->code, "a");
  EXPECT_EQ(offered[1]->code, "c");
  EXPECT_TRUE(config->allGames()[1]->hideInIndex);
  EXPECT_EQ(config->allGames()[1]->gameID, 1002);
  EXPECT_EQ(config->allGames()[2]->versionStr, "3");
  for (const auto& game : config->allGames()) EXPECT_FALSE(game->canDraw);

  // The second id is 4294968297, whose low 32 bits equal 1001. Ids are 64 bits wide, and neither
  // of the other two games may become drawable from this list.
  config->updateWithRecentGameList({1001, 1001 + (int64_t{1} << 32)});
  EXPECT_TRUE(config->allGames()[0]->canDraw);
  EXPECT_FALSE(config->allGames()[1]->canDraw);
  EXPECT_FALSE(config->allGames()[2]->canDraw);
  // Each call replaces the earlier outcome instead of adding to it: 1001 is no longer listed, so
  // the first game loses its permission.
  config->updateWithRecentGameList({1003});
  EXPECT_FALSE(config->allGames()[0]->canDraw);
  EXPECT_TRUE(config->allGames()[2]->canDraw);
  config->allowAllGames();
  for (const auto& game : config->allGames()) EXPECT_TRUE(game->canDraw);

  const auto& first = *config->allGames()[0];
  EXPECT_EQ(first.indexOfCategoryWithID(6), 1u);
  EXPECT_EQ(first.indexOfCategoryWithID(5), 0u);  // two categories share it: the first
  // An unknown id gives INT64_MAX, not -1 or the category count, so the result must be compared
  // with it before it is used as an index.
  EXPECT_EQ(first.indexOfCategoryWithID(42), static_cast<uint64_t>(INT64_MAX));
  auto stored = readBack(*config);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->allGames().size(), 3u);
  EXPECT_EQ(stored->allGames()[0]->categories.size(), 3u);
  EXPECT_EQ(stored->allGames()[0]->categories[0]->bgColor, "#123456");
  // Game "c" was opened by allowAllGames before archiving, so the flag itself has to be part of
  // the archive.
  EXPECT_TRUE(stored->allGames()[2]->canDraw);
}

TEST_F(KWLuckyDrawModelsTest, HistoriesKeepEveryEntryAndAResultAlwaysHasAPrize) {
  json entries = json::array();
  // The category id equals the entry's position, which lets later checks tell which entries remain
  // and in what order.
  for (int i = 0; i < 12; ++i)
    entries.push_back({{"prize_cat_id", i}, {"disp_title", "t" + std::to_string(i)}});
  entries[3]["item"] = {{"name", "Crystal"}, {"is_null", 0}, {"desc", "x"}};
  auto item =
      KWLuckyDrawReply::decode<KWWebLuckyDrawHistoriesResponseItem>({{"result", {{"history", entries}}}});
  ASSERT_TRUE(item.ok());
  // The 5 passed here does not cap the list: all 12 entries are kept.
  KWLuckyDrawHistoryListObject list("SG", item->get(), 5);
  ASSERT_EQ(list.histories().size(), 12u);
  EXPECT_EQ(list.histories()[11]->catID, 11);
  EXPECT_EQ(list.histories()[3]->prize->name, "Crystal");
  // This entry came without an "item", yet its prize is an object with an empty name, so readers
  // need no null check.
  EXPECT_EQ(list.histories()[0]->prize->name, "");
  EXPECT_EQ(readBack(list)->histories().size(), 12u);
  // "My prizes" lists what was won: an empty prize ("Try Again") is none.
  entries[5]["item"] = {{"name", "Try Again"}, {"is_null", true}};
  entries[7]["item"] = {{"name", "Try Again"}, {"is_null", true}};
  auto withEmpty =
      KWLuckyDrawReply::decode<KWWebLuckyDrawHistoriesResponseItem>({{"result", {{"history", entries}}}});
  ASSERT_TRUE(withEmpty.ok());
  KWLuckyDrawHistoryListObject mixed("SG", withEmpty->get(), 5);
  const auto won = mixed.wonPrizes();
  // 12 entries less the two empty prizes at 5 and 7 leave 10.
  ASSERT_EQ(won.size(), 10u);
  for (const auto& entry : won) EXPECT_NE(entry->prize->name, "Try Again");
  EXPECT_EQ(won[3]->prize->name, "Crystal");
  // Entry 5 was dropped, so entry 6 moves up into its slot, while indexes below 5 are unchanged.
  EXPECT_EQ(won[5]->catID, 6);  // the order stays
  EXPECT_EQ(mixed.histories().size(), 12u);

  // This spin names a category but has no item and no cooldown expiry. It must still produce a
  // prize, one that is not flagged as empty.
  auto spin = KWLuckyDrawReply::decode<KWWebDoLuckyDrawResultResponseItem>(
      {{"result", {{"prize", {{"prize_cat_id", 703}}}, {"server_time", 10}}}});
  ASSERT_TRUE(spin.ok());
  KWLuckyDrawResultObject result(spin->get());
  ASSERT_TRUE(result.history && result.history->prize);
  EXPECT_EQ(result.history->catID, 703);
  EXPECT_FALSE(result.history->prize->isNullPrize);
  EXPECT_LE(result.coolDownRemaining(), 0);
  // Without any item the history and its prize are still created.
  KWLuckyDrawResultObject empty(nullptr);
  ASSERT_TRUE(empty.history && empty.history->prize);
  auto back = readBack(result);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->createdAt(), result.createdAt());
  EXPECT_EQ(back->history->catID, 703);
}

}  // namespace
}  // namespace tolvan
