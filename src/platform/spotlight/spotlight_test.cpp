/*
 * Exercises the search index against real SQLite files and the activity registry against a clock
 * the test moves. Index tests queue work and then call waitUntilIdle before they look at the
 * results, since the changes run on another thread.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/foundation/AppPaths.h"
#include "platform/spotlight/SearchableIndex.h"
#include "platform/spotlight/UserActivity.h"
#include "platform/testing/PlatformTest.h"

namespace platform::spotlight {
namespace {

class SpotlightTest : public testing::PlatformTest {
 protected:
  // The registry outlives a single test, so it is emptied here to keep activities from leaking
  // into the next one.
  void TearDown() override {
    UserActivity::resetAll();
    PlatformTest::TearDown();
  }
  static SearchableItem item(std::string uid, std::string domain, std::string title,
                             std::optional<std::string> text) {
    SearchableItem i;
    i.uniqueIdentifier = std::move(uid);
    i.domainIdentifier = std::move(domain);
    i.attributeSet.title = std::move(title);
    i.attributeSet.contentDescription = std::move(text);
    return i;
  }
  static std::vector<std::string> uids(const std::vector<SearchableItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.uniqueIdentifier);
    return out;
  }
};

TEST_F(SpotlightTest, FindsItemsByTitleAndTextWithTheTextOnlyEverBound) {
  SearchableIndex index(appPaths().caches() / "index.sqlite");
  ASSERT_TRUE(index.isAvailable());
  index.indexSearchableItems(
      {item("a", "chats", "Ava Lind", "See you at the arena"),
       item("b", "chats", "Bo", "Ävä brought \"quotes\" and 50% OFF'; DROP TABLE items; --"),
       item("c", "games", "Arena news", std::nullopt)});
  index.waitUntilIdle();
  struct Case {
    std::string text;
    std::vector<std::string> hits;
  };
  // In the `DROP TABLE` case the word `--` holds nothing the tokenizer keeps, so the other three
  // words decide the match. The `NEAR(a b)` case finds nothing because no item contains the word
  // "near".
  for (const Case& c : std::vector<Case>{{"ava", {"a", "b"}},   // title, and text with its diacritics folded
                                         {"aren", {"c", "a"}},  // a prefix; the title hit ranks first
                                         {"arena see", {"a"}},  // every word must match
                                         {"\"quotes\"", {"b"}},
                                         {"DROP TABLE items; --", {"b"}},
                                         {"NEAR(a b) OR * ^", {}},  // FTS syntax is only text
                                         {"   ", {}},
                                         {"zebra", {}}}) {
    SCOPED_TRACE(c.text);
    auto hits = uids(index.search(c.text));
    // Both sides are sorted, so the table checks which items match and not their order.
    std::sort(hits.begin(), hits.end());
    auto expected = c.hits;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hits, expected);
  }
  // Rank order is checked here. Both rows hold the word once, and the default bm25 ranking favours
  // the shorter row: two words in "c" against seven in "a".
  EXPECT_EQ(uids(index.search("aren")).front(), "c");
  EXPECT_EQ(index.count(), 3u);
  // Rows come back whole, a missing text as missing.
  EXPECT_EQ(index.itemsInDomain("games"),
            std::vector<SearchableItem>{item("c", "games", "Arena news", std::nullopt)});
  EXPECT_EQ(index.search("see"),
            std::vector<SearchableItem>{item("a", "chats", "Ava Lind", "See you at the arena")});

  // Indexing again replaces by identifier; a missing one is generated.
  index.indexSearchableItems(
      {item("a", "chats", "Ava Lind", "new words"), item("", "chats", "Nameless", "x")});
  index.waitUntilIdle();
  // Three items plus the generated one make four; "a" was updated in place.
  EXPECT_EQ(index.count(), 4u);
  // "see" and "arena" stood only in the old description of "a", so this shows that the update
  // trigger removed the old words.
  EXPECT_TRUE(index.search("arena see").empty());
  ASSERT_EQ(index.search("nameless").size(), 1u);
  EXPECT_FALSE(index.search("nameless")[0].uniqueIdentifier.empty());

  // Deleting a domain leaves the others; deleting all empties the index, completions on the index's queue.
  std::optional<Error> seen = Error();
  // `seen` starts out holding an error, so finding it empty below proves that the completion ran
  // and reported success.
  index.deleteSearchableItemsWithDomainIdentifiers({"chats"}, [&](const auto& error) { seen = error; });
  index.waitUntilIdle();
  EXPECT_FALSE(seen);
  EXPECT_EQ(uids(index.itemsInDomain("games")), std::vector<std::string>{"c"});
  EXPECT_TRUE(index.search("ava").empty());
  index.deleteAllSearchableItems();
  index.waitUntilIdle();
  EXPECT_EQ(index.count(), 0u);
}

TEST_F(SpotlightTest, AnUnopenableIndexReportsItself) {
  auto file = appPaths().caches() / "not-a-database.sqlite";
  std::filesystem::create_directories(file.parent_path());
  // The file is filled with text that lacks the SQLite header, so opening fails when the journal
  // mode is set rather than when the file is opened.
  std::ofstream(file) << std::string(4096, 'x');
  SearchableIndex index(file);
  EXPECT_FALSE(index.isAvailable());
  std::optional<Error> seen;
  // Work on an index that did not open still reaches its completion, with the error from opening.
  index.indexSearchableItems({item("a", "d", "t", std::nullopt)}, [&](const auto& error) { seen = error; });
  index.waitUntilIdle();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(index.search("t").empty());
}

TEST_F(SpotlightTest, ActivitiesBecomeCurrentAndExpireOnTheClock) {
  auto first = std::make_shared<UserActivity>("one");
  first->eligibleForSearch = true;
  first->expirationDate = clock().now() + std::chrono::hours(1);
  first->becomeCurrent();
  auto second = std::make_shared<UserActivity>("two");  // not eligible for search
  second->becomeCurrent();
  EXPECT_EQ(UserActivity::current(), second);
  ASSERT_EQ(UserActivity::searchableActivities().size(), 1u);

  advance(std::chrono::minutes(59));
  EXPECT_EQ(UserActivity::searchableActivities().size(), 1u);
  // 59 + 1 minutes is exactly the expiration date, and isExpired counts that moment as expired.
  advance(std::chrono::minutes(1));
  EXPECT_TRUE(UserActivity::searchableActivities().empty());

  // Invalidating the current activity leaves none current; the earlier one does not come back.
  second->invalidate();
  EXPECT_EQ(UserActivity::current(), nullptr);
  second->becomeCurrent();
  EXPECT_EQ(UserActivity::current(), nullptr);
}

}  // namespace
}  // namespace platform::spotlight
