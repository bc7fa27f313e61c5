/*
 * Pins down the behaviour of the Forum V2 tabs: titles, equality, hashing, the change of category
 * and the options per sort order. A second test covers the length limits of titles, contents and
 * vote options, which count characters as a reader sees them. The title checks depend on a phrase
 * lookup that is installed first and taken out again right after them, so any new title check
 * belongs between those two calls.
 */
#include "forumv2/ForumV2ViewType.h"

#include <string>
#include <unordered_map>

#include <gtest/gtest.h>

#include "forumv2/ForumV2ThreadConstants.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

TEST(ForumV2ViewTypeTest, TitlesEqualityAndHash) {
  // An identity lookup turns each title into its phrase key, so the expectations don't depend on
  // any real phrases.
  setPhraseLookup([](std::string_view key) { return std::string(key); });
  using V = ForumV2ViewType;
  EXPECT_EQ(ForumV2ViewTypeTitle(V::threadList(ForumV2SortBy::postTime, 0)), "ky_latest_threads_v2");
  EXPECT_EQ(ForumV2ViewTypeTitle(V::threadList(ForumV2SortBy::commentTime, 9)), "ky_latest_threads_v2");
  EXPECT_EQ(ForumV2ViewTypeTitle(V::threadList(ForumV2SortBy::pureRecommend, 0)),
            "ky_recommended_threads_v2");
  EXPECT_EQ(ForumV2ViewTypeTitle(V::threadList(ForumV2SortBy::recommendWithFollow, 0)),
            "ky_recommended_threads_v2");
  EXPECT_EQ(ForumV2ViewTypeTitle(V::threadList(ForumV2SortBy::trend, 0)), "ky_trending_threads");
  EXPECT_EQ(ForumV2ViewTypeTitle(V::myThreads()), "ky_my_threads");
  EXPECT_EQ(ForumV2ViewTypeTitle(V::followedUserList()), "ky_following_users");
  EXPECT_EQ(ForumV2ViewTypeTitle(V::search()), "ky_label_search");
  setPhraseLookup(nullptr);

  EXPECT_NE(V::threadList(ForumV2SortBy::postTime, 0), V::threadList(ForumV2SortBy::commentTime, 0));
  EXPECT_EQ(V::threadList(ForumV2SortBy::trend, 3), V::threadList(ForumV2SortBy::trend, 3));
  EXPECT_NE(V::threadList(ForumV2SortBy::trend, 3), V::threadList(ForumV2SortBy::trend, 4));
  EXPECT_NE(V::myThreads(), V::search());
  EXPECT_EQ(ForumV2ViewTypeHash()(V::myThreads()), 1u);
  EXPECT_EQ(ForumV2ViewTypeHash()(V::search()), 3u);

  std::unordered_map<V, int, ForumV2ViewTypeHash> vcByType;
  // The two trending keys differ in category alone, so equality has to keep them apart even if
  // they land in the same bucket.
  vcByType[V::threadList(ForumV2SortBy::trend, 3)] = 1;
  vcByType[V::threadList(ForumV2SortBy::trend, 4)] = 2;
  vcByType[V::search()] = 3;
  EXPECT_EQ(vcByType.size(), 3u);
  EXPECT_EQ(vcByType[V::threadList(ForumV2SortBy::trend, 3)], 1);

  EXPECT_EQ(ForumV2ViewTypeWithCategoryID(5, V::search()), V::search());
  EXPECT_EQ(ForumV2ViewTypeWithCategoryID(5, V::threadList(ForumV2SortBy::trend, 3)),
            V::threadList(ForumV2SortBy::trend, 5));
  // 31 is 1 + 2 + 4 + 8 + 16; 19 is 1 + 2 + 16, which leaves out stickies (4) and topic (8).
  EXPECT_EQ(ForumV2ThreadListOptionsForSortBy(ForumV2SortBy::postTime), 31u);
  EXPECT_EQ(ForumV2ThreadListOptionsForSortBy(ForumV2SortBy::commentTime), 31u);
  EXPECT_EQ(ForumV2ThreadListOptionsForSortBy(ForumV2SortBy::pureRecommend), 19u);
  EXPECT_EQ(ForumV2ThreadListOptionsForSortBy(ForumV2SortBy::trend), 19u);
}

std::string repeat(const std::string& unit, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += unit;
  return out;
}

TEST(ForumV2ThreadConstantsTest, LimitsCountUserPerceivedCharacters) {
  // Both ends of a range are inclusive: 6 and 40 pass, 5 and 41 fail.
  EXPECT_TRUE(isThreadTitleLengthValid(repeat("a", 40)));
  EXPECT_FALSE(isThreadTitleLengthValid(repeat("a", 41)));
  EXPECT_TRUE(isThreadTitleLengthValid(repeat("a", 6)));
  EXPECT_FALSE(isThreadTitleLengthValid(repeat("a", 5)));
  EXPECT_TRUE(isThreadContentLengthValid(repeat("a", 6000)));
  EXPECT_FALSE(isThreadContentLengthValid(repeat("a", 6001)));
  EXPECT_TRUE(isThreadContentLengthValid(repeat("a", 5)));
  EXPECT_FALSE(isThreadContentLengthValid(repeat("a", 4)));
  // A family emoji (7 code points, 25 bytes) and an accented letter count once each.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
  // 40 families are 280 code points and 1000 bytes, so a count of either would reject this title.
  EXPECT_TRUE(isThreadTitleLengthValid(repeat(family, 40)));
  EXPECT_FALSE(isThreadTitleLengthValid(repeat(family, 41)));
  // Each unit is a letter and a combining mark: 30 of them are 60 code points but 30 characters.
  EXPECT_TRUE(isVoteOptionLengthValid(repeat("e\u0301", 30)));
  EXPECT_FALSE(isVoteOptionLengthValid(repeat("e\u0301", 31)));
  // Checked while compiling, so a changed constant stops the build.
  static_assert(threadConstantsMaxImages == 9 && threadConstantsMaxLinks == 3);
  static_assert(threadConstantsVoteMinOptions == 2 && threadConstantsVoteMaxOptions == 6);
}

}  // namespace
}  // namespace tolvan
