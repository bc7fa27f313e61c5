// Server patterns under limits: matching and capture groups as the sites
// registry uses them, refusal of what does not compile, and a pattern that
// backtracks without end stopped within a budget measured against a plain
// pattern on the same machine (no absolute times).
#include "util/PCREPattern.h"

#include <chrono>

#include <gtest/gtest.h>

namespace tolvan {
namespace {

using Clock = std::chrono::steady_clock;

TEST(PCREPatternTest, MatchesSearchesAndCaptures) {
  EXPECT_FALSE(PCREPattern::compile("(unclosed"));
  EXPECT_FALSE(PCREPattern::compile(""));
  EXPECT_FALSE(PCREPattern::compile("\xff("));

  auto p = PCREPattern::compile("/x/(\\d+)(/y)?");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->search("https://h.test/x/42"));
  EXPECT_FALSE(p->matchesFromStart("https://h.test/x/42"));
  EXPECT_TRUE(p->matchesFromStart("/x/1/y"));
  EXPECT_FALSE(p->search("https://h.test/x/"));
  const auto all = p->allMatches("/x/1 /x/22/y");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], (PCREPattern::Groups{"/x/1", "1", std::nullopt}));
  EXPECT_EQ(all[1], (PCREPattern::Groups{"/x/22/y", "22", "/y"}));

  // Empty matches move on rather than loop.
  EXPECT_EQ(PCREPattern::compile("a*")->allMatches("bab").size(), 4u);  // "", "a", "", ""
  // Text that is not UTF-8 matches nothing.
  EXPECT_FALSE(PCREPattern::compile("a")->search("a\xff"));
}

TEST(PCREPatternTest, ABacktrackingPatternStopsWithinABudgetAndIsRefusedFromThenOn) {
  // 40 characters: years without a limit (the "z"s keep the matcher from ruling it out at a glance).
  const std::string url = "https://" + std::string(30, 'a') + "zz";
  auto plain = PCREPattern::compile("^https://[a-z]+\\.zzz");
  auto hostile = PCREPattern::compile("^https://(.*)*\\.zzz");
  ASSERT_TRUE(plain && hostile);

  // The budget: the plain pattern's own time on this URL, many times over.
  constexpr int kPlainRuns = 2000;
  const auto plainStart = Clock::now();
  for (int i = 0; i < kPlainRuns; ++i) EXPECT_FALSE(plain->search(url));
  const auto plainTime = (Clock::now() - plainStart) / kPlainRuns;

  const auto hostileStart = Clock::now();
  EXPECT_FALSE(hostile->search(url));
  const auto hostileTime = Clock::now() - hostileStart;
  EXPECT_TRUE(hostile->isRefused());
  EXPECT_LT(hostileTime, plainTime * 200000)
      << "plain " << plainTime.count() << " hostile " << hostileTime.count();

  // Refused: nothing more is spent on it, and it matches nothing, not even what it would.
  const auto againStart = Clock::now();
  EXPECT_FALSE(hostile->search("https://a.zzz"));
  EXPECT_TRUE(hostile->allMatches("https://a.zzz").empty());
  EXPECT_LT(Clock::now() - againStart, plainTime * 1000);
  EXPECT_FALSE(plain->isRefused());
}

}  // namespace
}  // namespace tolvan
