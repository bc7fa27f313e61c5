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

}  // namespace
}  // namespace tolvan
