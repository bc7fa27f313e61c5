/*
 * Checks the JSON forms of thread lists, queries, stickies, special users and topics, and the
 * conversions to the older types. Larger bodies come from recorded data and small ones are written
 * inline; each is decoded, compared field by field or encoded again. Together the cases mark the
 * border between the lenient thread list and the strict lists beside it. The topic test also
 * installs a phrase lookup, which it removes at its end.
 */
#include "forumv2/ForumV2ThreadList.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"
#include "util/PhraseLookup.h"

namespace tolvan::testing {
namespace {

TEST(ForumV2ThreadListTest, RecordedPageDropsTheUnreadableThread) {
  json page = testing::forumV2TestData("thread_list.json");
  auto list = decodeAs<ForumV2ThreadList>(page);
  // An ASSERT is used here because the lines below call value(), which needs a result that holds a
  // record; the streamed text shows the decoding error.
  ASSERT_TRUE(list.ok()) << list.error().describe();
  ASSERT_EQ(list.value().threads.size(), 2u);  // the second has a "video" attachment
  EXPECT_EQ(list.value().threads[0].threadID, 9001u);
  // The kept threads stay in order and close the gap, so the third recorded thread is found at
  // index 1.
  EXPECT_EQ(list.value().threads[1].threadID, 9003u);
  EXPECT_EQ(list.value().nextOffset, 20u);
  EXPECT_EQ(list.value().threadCount, 12u);

  // Written back: the threads that were read, in full.
  json written = encoded(list.value());
  // Encoding works from the record alone, so the dropped thread does not come back and the second
  // decode has nothing left to drop.
  ASSERT_EQ(written["threads"].size(), 2u);
  auto again = decodeAs<ForumV2ThreadList>(written);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.value().threads.size(), 2u);
  // Reaching into the poll shows that nested optional data survives both directions, not just the
  // thread count.
  EXPECT_EQ(again.value().threads[1].voteResult->votedUIDsCount, 4u);
}

TEST(ForumV2ThreadListTest, PageShapes) {
  auto empty = decodeText<ForumV2ThreadList>(R"({"threads":[],"next_offset":0})");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value().threads.empty());
  EXPECT_EQ(empty.value().nextOffset, 0u);
  EXPECT_FALSE(empty.value().threadCount);
  EXPECT_FALSE(encoded(empty.value()).contains("author_thread_count"));

  // Five elements and no readable thread: even {} fails, as it lacks the required keys. The page
  // itself still succeeds with an empty list.
  auto allBad = decodeText<ForumV2ThreadList>(R"({"threads":[1,"x",null,{},[]],"next_offset":0})");
  ASSERT_TRUE(allBad.ok());
  EXPECT_TRUE(allBad.value().threads.empty());

  auto nullCount =
      decodeText<ForumV2ThreadList>(R"({"threads":[],"next_offset":0,"author_thread_count":null})");
  ASSERT_TRUE(nullCount.ok());
  EXPECT_FALSE(nullCount.value().threadCount);

  // These fail the page as a whole. The count must be a whole number that fits 32 bits, so
  // 4294967296, one past the largest, is refused like -1, 1.5 and "3". The other bodies lack a
  // required key or have the wrong kind of container.
  for (const char* bad : {
           R"({"threads":[],"next_offset":0,"author_thread_count":-1})",
           R"({"threads":[],"next_offset":0,"author_thread_count":1.5})",
           R"({"threads":[],"next_offset":0,"author_thread_count":4294967296})",
           R"({"threads":[],"next_offset":0,"author_thread_count":"3"})",
           R"({"threads":[]})",
           R"({"threads":null,"next_offset":0})",
           R"({"threads":{},"next_offset":0})",
           R"({"next_offset":0})",
           R"([])",
       }) {
    EXPECT_FALSE(decodeText<ForumV2ThreadList>(bad).ok()) << bad;
  }
}

TEST(ForumV2ThreadListTest, QueryKeys) {
  ForumV2ThreadListParams p(5, 0, 20);
  p.orderBy = ForumV2SortBy::trend;
  p.categoryID = 3;
  // Objects compare without regard to key order, but an extra key with a null value would break
  // equality, so this also proves that unset optionals are not written.
  EXPECT_EQ(encoded(p), json::parse(R"({"forum_id":5,"offset":0,"limit":20,"sort_by":4,"category":3})"));
  ForumV2ThreadListParams fav(5, 40, 20);
  fav.filter = ForumV2Filter::favorite;
  fav.sessionKey = "k";
  EXPECT_EQ(encoded(fav),
            json::parse(R"({"forum_id":5,"offset":40,"limit":20,"filter":2,"session_key":"k"})"));
  auto back = decodeAs<ForumV2ThreadListParams>(encoded(fav));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value().filter, ForumV2Filter::favorite);
  EXPECT_FALSE(back.value().orderBy);

  // 5 is one past trend. An unknown order must give an error and not read as unset, which would
  // quietly change the list asked for.
  EXPECT_FALSE(
      decodeText<ForumV2ThreadListParams>(R"({"forum_id":5,"offset":0,"limit":20,"sort_by":5})").ok());
  EXPECT_FALSE(
      decodeText<ForumV2ThreadListParams>(R"({"forum_id":5,"offset":0,"limit":20,"filter":1})").ok());
  EXPECT_FALSE(forumV2SortByFromRawValue(-1));
  EXPECT_EQ(forumV2SortByFromRawValue(3), ForumV2SortBy::recommendWithFollow);

  EXPECT_EQ(encoded(ForumV2TopicPrams(9, std::nullopt)), json::parse(R"({"forum_id":9})"));
  auto topicParams = decodeText<ForumV2TopicPrams>(R"({"forum_id":9,"session_key":null})");
  ASSERT_TRUE(topicParams.ok());
  EXPECT_FALSE(topicParams.value().sessionKey);
}

TEST(ForumV2ThreadListTest, StickiesAndSpecialUsersAreStrictLists) {
  auto ok = decodeText<ForumV2StickyList>(
      R"({"sticky_threads":[{"link_url":"https://f.test/1","title":"Rules"}]})");
  ASSERT_TRUE(ok.ok());
  KWForumSticky old = kwForumStickyFromForumV2Sticky(ok.value().stickyThreads[0]);
  EXPECT_EQ(old.url, "https://f.test/1");
  EXPECT_EQ(old.title, "Rules");
  // The first sticky is good and the second has an empty link; the good one is not kept on its
  // own.
  EXPECT_FALSE(
      decodeText<ForumV2StickyList>(
          R"({"sticky_threads":[{"link_url":"https://f.test/1","title":"a"},{"link_url":"","title":"b"}]})")
          .ok());
  // The last ID is the largest unsigned 64-bit value, which a detour through a signed or floating
  // type would not preserve.
  auto special = decodeText<ForumV2SpecialUser>(R"({"uids":[1,2,18446744073709551615]})");
  ASSERT_TRUE(special.ok());
  EXPECT_EQ(special.value().userIDs.back(), UINT64_MAX);
  EXPECT_FALSE(decodeText<ForumV2SpecialUser>(R"({"uids":[1,-2]})").ok());
}

TEST(ForumV2ThreadListTest, TopicConvertsToTheOlderCard) {
  // The lookup answers for the image tag alone and gives an empty string for other keys. The
  // "[Image]" expected further down comes from here.
  setPhraseLookup(
      [](std::string_view key) { return key == "ky_image_tag" ? std::string("Image") : std::string(); });
  auto topic = decodeAs<ForumV2Topic>(testing::forumV2TestData("topic.json"));
  ASSERT_TRUE(topic.ok()) << topic.error().describe();
  // Comparing with the full recorded body catches a key that is lost, added or renamed on the way.
  EXPECT_EQ(encoded(topic.value()), testing::forumV2TestData("topic.json"));
  KWForumTopic old = kwForumTopicFromForumV2Topic(topic.value());
  EXPECT_EQ(old.linkURL, "https://forum.example.test/topic/4");
  EXPECT_EQ(old.imageURL, "https://cdn.example.test/t/4.jpg");
  EXPECT_EQ(old.title, "Weekly topic");
  EXPECT_EQ(old.commentCount, 3u);
  ASSERT_EQ(old.commentArr.size(), 2u);
  EXPECT_EQ(old.commentArr[0].username, "Ada");
  EXPECT_EQ(old.commentArr[0].content, "[Image] look");
  EXPECT_EQ(old.commentArr[1].content, "line one line two");

  ForumV2Topic odd = topic.value();
  // A plain cast to 32 bits would turn -4 into 4294967292, so zero shows that the lower clamp
  // works.
  odd.postCount = -4;
  EXPECT_EQ(kwForumTopicFromForumV2Topic(odd).commentCount, 0u);
  // The low 32 bits of this value are all zero. Without the upper clamp the count would come out
  // as 0 and not as the maximum.
  odd.postCount = int64_t(1) << 40;
  EXPECT_EQ(kwForumTopicFromForumV2Topic(odd).commentCount, UINT32_MAX);

  json badPost = testing::forumV2TestData("topic.json");
  // Only the second post is spoiled, with an unknown attachment type, and the whole topic must
  // fail.
  badPost["post_list"][1]["attachments"] = json::array({json::object({{"type", "gif"}})});
  EXPECT_FALSE(decodeAs<ForumV2Topic>(badPost).ok());
  // Clears the lookup so that tests run later in the same process don't see this one's phrases.
  setPhraseLookup(nullptr);
}

}  // namespace
}  // namespace tolvan::testing
