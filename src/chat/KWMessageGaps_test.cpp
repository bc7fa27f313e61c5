#include "chat/KWMessageGaps.h"

#include <gtest/gtest.h>

namespace tolvan {
namespace {

using Ranges = std::vector<KWMessageIDRange>;

TEST(KWMessageGapsTest, RangesOnlyBetweenIdsMoreThanOneApart) {
  EXPECT_EQ(kwRangeBetween(5, 9), (KWMessageIDRange{6, 8}));
  EXPECT_EQ(kwRangeBetween(5, 7), (KWMessageIDRange{6, 6}));
  for (auto [low, high] : std::vector<std::pair<uint64_t, uint64_t>>{
           {5, 6}, {5, 5}, {6, 5}, {0, 1}, {UINT64_MAX - 1, UINT64_MAX}})
    EXPECT_FALSE(kwRangeBetween(low, high)) << low << " " << high;
}

TEST(KWMessageGapsTest, PageHoles) {
  struct Case {
    uint64_t offset;
    std::vector<uint64_t> page;
    Ranges expected;
  } cases[] = {
      {31, {30, 29, 27, 26}, {{28, 28}}},
      {31, {25, 24}, {{26, 30}}},
      {31, {30, 0, 20}, {{21, 29}}},  // sorted first: 30, 20, then the pending one ends it
      {0, {10, 8}, {{9, 9}}},         // no offset id: no check against it
      {11, {10, 9, 8}, {}},
      {11, {10, 10, 9}, {}},  // a repeated id is no hole
      {31, {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(kwGapRanges(c.offset, c.page), c.expected) << c.offset;
}

TEST(KWMessageGapsTest, IdsTheNewestVerifiedMessageJumpedOver) {
  using IDs = std::vector<uint64_t>;
  struct Case {
    uint64_t before;
    IDs arrived;
    size_t max;
    IDs expected;
  } cases[] = {
      {10, {11, 12}, 100, {}},                            // in order: nothing skipped
      {10, {15}, 100, {14, 13, 12, 11}},                  // pushed while offline, newest first
      {10, {13, 11}, 100, {12}},                          // out of order within the batch
      {10, {12, 12, 14}, 100, {13, 11}},                  // repeats count once
      {10, {5, 9}, 100, {}},                              // history below the mark is the pager's
      {0, {40}, 100, {}},                                 // a chat new to this store: no mark
      {10, {0, 12}, 100, {11}},                           // a pending message (id 0) is no mark
      {10, {1'000'000}, 3, {999'999, 999'998, 999'997}},  // a huge jump: the newest only
  };
  for (const auto& c : cases)
    EXPECT_EQ(kwSkippedIDs(c.before, c.arrived, c.max), c.expected) << c.before << " " << c.arrived.size();
}

TEST(KWMessageGapsTest, IdsAsRangesOfBoundedLength) {
  EXPECT_EQ(kwRangesOfIDs({14, 11, 12, 13, 20}, 20), (Ranges{{11, 14}, {20, 20}}));
  EXPECT_EQ(kwRangesOfIDs({1, 2, 3, 4, 5}, 2), (Ranges{{1, 2}, {3, 4}, {5, 5}}));
  EXPECT_EQ(kwRangesOfIDs({3, 3, 4}, 0), (Ranges{{3, 3}, {4, 4}}));  // a limit below 1 counts as 1
  EXPECT_TRUE(kwRangesOfIDs({}, 5).empty());
}

}  // namespace
}  // namespace tolvan
