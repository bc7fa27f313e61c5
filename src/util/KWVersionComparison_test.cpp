/*
 * Runs each version pair in both directions, so a row also checks that swapping the arguments
 * flips the sign. "1.02" equals "1.2" because 02 and 2 have the same value.
 */
#include "util/KWVersionComparison.h"

#include <gtest/gtest.h>

namespace tolvan {
namespace {

TEST(KWVersionComparisonTest, RunsOfDigitsCompareByValue) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {{"2.10.0", "2.9.5", 1}, {"2.3.0", "2.3.0", 0}, {"2.2.9", "2.3.0", -1}, {"1.02", "1.2", 0},
               {"2.3", "2.3.0", -1},   {"10", "9", 1},        {"WTF", "1.0", 1},      {"", "0", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(kw_compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(kw_compareVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
  }
}

}  // namespace
}  // namespace tolvan
