// The bounds of the statistics store: age first, then the newest by count;
// a date in the future counts as now.
#include "comments/KWCommentCacheBounds.h"

#include <gtest/gtest.h>

namespace tolvan {
namespace {

TEST(KWCommentCacheBoundsTest, TheStoreKeepsTheNewestEntriesWithinTheAge) {
  // A fixed time far from the epoch, so the cases do not depend on the real clock.
  const platform::WallTime now{std::chrono::hours(24 * 20000)};
  // One day of age and three entries; the final 0 is the file bound, which the store's trimming
  // does not read.
  const KWCommentCacheBounds bounds{std::chrono::hours(24), 3, 0};
  using std::chrono::hours;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, platform::WallTime>> entries;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"within the bounds", {{"a", now}, {"b", now - hours(2)}}, {"a", "b"}},
      {"past the age", {{"a", now - hours(23)}, {"b", now - hours(25)}}, {"a"}},
      {"past the count: the newest",
       {{"a", now - hours(4)}, {"b", now - hours(1)}, {"c", now - hours(3)}, {"d", now - hours(2)}},
       {"b", "c", "d"}},
      {"a future date is as new as now",
       {{"a", now + hours(500)}, {"b", now - hours(1)}, {"c", now - hours(2)}, {"d", now - hours(3)}},
       {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KWCommentStatsStore store;
    for (const auto& [id, at] : c.entries) store[id] = {std::make_shared<KWCommentThreadStats>(), at};
    // The expected result comes from the case itself: true exactly when some entry should go.
    EXPECT_EQ(kwBoundCommentStats(store, now, bounds), c.kept.size() != c.entries.size());
    std::vector<std::string> ids;
    for (const auto& [id, entry] : store) {
      ids.push_back(id);
      // The kept entries are moved into a new store, so this checks that their statistics came
      // along.
      EXPECT_TRUE(entry.stats);
    }
    // Ids are compared in the store's iteration order, so `kept` is written alphabetically: the
    // third case lists b, c, d although d is newer than c.
    EXPECT_EQ(ids, c.kept);
  }
}

}  // namespace
}  // namespace tolvan
