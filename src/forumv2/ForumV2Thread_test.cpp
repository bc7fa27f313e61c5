/*
 * Checks the record of a single thread: its JSON form, which keys may be missing or null, identity
 * and hash, the title and attachment helpers, and the conversion to the older thread. Tests on
 * recorded data take a thread through recordedThread, alter a copy and look at the outcome, so
 * each failure case differs from a readable thread in one place. The remaining tests build a
 * thread by hand, setting just the field under test.
 */
#include "forumv2/ForumV2Thread.h"

#include <unordered_set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"
#include "forumv2/ForumV2ThreadList.h"

namespace tolvan::testing {
namespace {

// Returns by value because the indexing refers into a temporary that dies at the end of the
// statement. Entries 0 and 2 are readable threads, the latter with a poll; entry 1 is the one a
// list drops.
json recordedThread(size_t i) {
  return testing::forumV2TestData("thread_list.json")["threads"][i];
}

TEST(ForumV2ThreadTest, RecordedThreadBothWays) {
  auto thread = decodeAs<ForumV2Thread>(recordedThread(0));
  ASSERT_TRUE(thread.ok()) << thread.error().describe();
  const ForumV2Thread& t = thread.value();
  // The recorded thread has no forum_id, so the field stays 0 and is not written back. A caller
  // that needs the forum has to fill it in after decoding.
  EXPECT_EQ(t.forumID, 0u);
  EXPECT_EQ(t.threadID, 9001u);
  EXPECT_EQ(t.author.name, "Rowan");
  EXPECT_EQ(t.author.avatar, "https://cdn.example.test/a/501.png");
  EXPECT_EQ(t.author.tagID, 3);
  EXPECT_EQ(t.author.followed, true);
  EXPECT_EQ(t.author.followerCount, 12);
  EXPECT_EQ(t.attachments.size(), 3u);
  EXPECT_EQ(t.createTime, testing::secondsSince1970(1700000000));
  // The half second must survive, so times can't be cut to whole seconds while reading.
  EXPECT_EQ(t.updateTime, testing::secondsSince1970(1700000100.5));
  EXPECT_TRUE(t.stats.liked);
  EXPECT_EQ(t.stats.score, 40u);
  EXPECT_FALSE(t.voteResult);

  json expected = recordedThread(0);
  // An unknown key is ignored on reading and not stored, so it has to go from the expected value
  // before comparing.
  expected.erase("extra_key_from_a_newer_server");
  json written = encoded(t);
  EXPECT_EQ(written, expected);
  EXPECT_FALSE(written.contains("vote_result"));
  EXPECT_FALSE(written.contains("forum_id"));

  auto poll = decodeAs<ForumV2Thread>(recordedThread(2));
  ASSERT_TRUE(poll.ok()) << poll.error().describe();
  ASSERT_TRUE(poll.value().voteResult);
  EXPECT_EQ(poll.value().voteResult->optionStats.size(), 2u);
  json pollExpected = recordedThread(2);
  pollExpected["author"].erase("avatar");  // nulls read as absent and are not written
  pollExpected["author"].erase("tag_id");
  EXPECT_EQ(encoded(poll.value()), pollExpected);
}

TEST(ForumV2ThreadTest, OptionalAndRequiredKeys) {
  json t = recordedThread(0);
  json noVote = t;
  EXPECT_TRUE(decodeAs<ForumV2Thread>(noVote).ok());
  // A missing vote_result means no poll, but an explicit null is an error. The author's optional
  // keys below are looser and accept both forms.
  noVote["vote_result"] = nullptr;
  EXPECT_FALSE(decodeAs<ForumV2Thread>(noVote).ok());

  for (const char* key : {"avatar", "tag_id", "followed", "follower_count"}) {
    json a = t;
    a["author"].erase(key);
    auto ok = decodeAs<ForumV2Thread>(a);
    ASSERT_TRUE(ok.ok()) << key;
    a["author"][key] = nullptr;
    EXPECT_TRUE(decodeAs<ForumV2Thread>(a).ok()) << key;
  }
  json emptyAvatar = t;
  // An avatar may be absent or null, yet an empty string is refused and does not count as absent.
  emptyAvatar["author"]["avatar"] = "";
  EXPECT_FALSE(decodeAs<ForumV2Thread>(emptyAvatar).ok());

  for (const char* key :
       {"thread_id", "author", "attachments", "create_time", "update_time", "title", "content", "stats"}) {
    json missing = t;
    missing.erase(key);
    EXPECT_FALSE(decodeAs<ForumV2Thread>(missing).ok()) << key;
    // For these keys null is tested apart from missing, since a reader could easily treat the two
    // alike.
    json null = t;
    null[key] = nullptr;
    EXPECT_FALSE(decodeAs<ForumV2Thread>(null).ok()) << key;
  }
  json wrongStat = t;
  // The number 1 is not taken for true; flags must be JSON booleans.
  wrongStat["stats"]["liked"] = 1;
  EXPECT_FALSE(decodeAs<ForumV2Thread>(wrongStat).ok());
  json hugeID = t;
  // 1e30 is a floating number far beyond 64 bits. Converting it to an integer is undefined in C++,
  // so it has to be refused before any cast.
  hugeID["thread_id"] = 1e30;
  EXPECT_FALSE(decodeAs<ForumV2Thread>(hugeID).ok());
}

TEST(ForumV2ThreadTest, IdentityIsForumAndThreadID) {
  auto a = decodeAs<ForumV2Thread>(recordedThread(0)).value();
  auto b = a;
  // Content and counters may change between two loads of the same thread, and neither may affect
  // equality or the hash.
  b.title = "changed";
  b.stats.likeCount = 99;
  EXPECT_EQ(a, b);
  EXPECT_EQ(ForumV2ThreadHash()(a), ForumV2ThreadHash()(b));
  b.forumID = 7;
  EXPECT_NE(a, b);
  a.forumID = 7;
  a.threadID = 7;
  // This pins the exact hash: forum 7 with thread 7 gives 0, as an exclusive or of two equal
  // numbers does.
  EXPECT_EQ(ForumV2ThreadHash()(a), 0u);

  std::unordered_set<ForumV2Thread, ForumV2ThreadHash> seen{a};
  auto newer = a;
  newer.stats.postCount = 100;
  // insert keeps the element already in the set and discards the newer copy. To refresh a thread's
  // counters in such a set, the old entry must be erased first.
  EXPECT_FALSE(seen.insert(newer).second);

  // b was given forum 7 above and still has its recorded thread ID, so the pair expected is 7 and
  // 9001.
  auto id = ForumV2ThreadIDFromPair(b);
  EXPECT_EQ(id->forumID(), 7u);
  EXPECT_EQ(id->threadID(), 9001u);
  EXPECT_NE(ForumV2ThreadIDInit(1, 2), ForumV2ThreadIDInit(1, 2));  // identity by object
}

TEST(ForumV2ThreadTest, SingleLineTitle) {
  ForumV2Thread t;
  // Breaks are removed and not replaced with a space, hence "TopNews". The fourth input is split
  // into pieces because a hex escape swallows every hex digit after it: unsplit, \x0b followed by
  // e would be read as one longer escape.
  const std::pair<const char*, const char*> cases[] = {
      {"Top\nNews", "TopNews"},
      {"\nA\r\nB\n", "AB"},
      {"\n\r\n", ""},
      {"a\u2028b\u2029c\u0085d\x0b"
       "e\x0c"
       "f",
       "abcdef"},
      {"plain", "plain"},
  };
  for (const auto& [in, out] : cases) {
    t.title = in;
    EXPECT_EQ(ForumV2ThreadSingleLineTitle(t), out) << in;
  }
}

TEST(ForumV2ThreadTest, AttachmentMarks) {
  ForumV2Thread t;
  t.attachments = {ForumV2Attachment::media(ForumV2Media::albumImage("A/1"))};
  EXPECT_TRUE(ForumV2ThreadHasImageAttachment(t));
  EXPECT_FALSE(ForumV2ThreadHasLinkAttachment(t));
  EXPECT_FALSE(ForumV2ThreadHasVoteAttachment(t));
  // A default vote is enough, as the mark depends on the kind of attachment and not on what the
  // vote contains. Both marks can be set on one thread.
  t.attachments = {ForumV2Attachment::link("https://x.test"), ForumV2Attachment::vote({})};
  EXPECT_FALSE(ForumV2ThreadHasImageAttachment(t));
  EXPECT_TRUE(ForumV2ThreadHasLinkAttachment(t));
  EXPECT_TRUE(ForumV2ThreadHasVoteAttachment(t));
}

TEST(ForumV2ThreadTest, ConvertsToTheOlderThread) {
  auto t = decodeAs<ForumV2Thread>(recordedThread(0)).value();
  // Set by hand since the recorded thread brings no forum, and the older object ID is made from
  // forum and thread together.
  t.forumID = 44;
  // Chosen far later than the thread's own times, so the time checks below would fail if the
  // conversion used now for either of them.
  const auto now = testing::secondsSince1970(1800000000);
  KWForumThread old = kwForumThreadFromForumV2Thread(t, now);
  EXPECT_EQ(old.threadObjectID(), KWForumThreadObjectID(44, 9001, false));
  EXPECT_EQ(old.title(), t.title);
  EXPECT_EQ(old.content(), t.content);
  ASSERT_EQ(old.attachments()->size(), 2u);  // image and link; the tag is left out
  EXPECT_EQ(old.ownerUserID(), 501u);
  EXPECT_EQ(old.ownerUsername(), "Rowan");
  EXPECT_EQ(old.ownerAvatar(), "https://cdn.example.test/a/501.png");
  EXPECT_EQ(old.ownerTagID(), 3);
  EXPECT_TRUE(old.liked());
  EXPECT_EQ(old.likeCount(), 8u);
  EXPECT_EQ(old.commentCount(), 5u);
  EXPECT_EQ(old.viewCount(), 120u);
  EXPECT_TRUE(old.isRecommended());
  EXPECT_FALSE(old.isFavourite());
  EXPECT_EQ(old.createTime(), t.createTime);
  EXPECT_EQ(old.updateTime(), t.updateTime);
  EXPECT_EQ(old.followerCount(), 12u);
  EXPECT_TRUE(old.isFollowed());

  // The new author has no avatar, tag or follow data. The conversion must fill in 0, 0 and false
  // for the last three while the avatar stays absent.
  t.author = ForumV2UserInit(1, "n", std::nullopt);
  t.attachments = {ForumV2Attachment::tag({1, "x"}), ForumV2Attachment::vote({})};
  old = kwForumThreadFromForumV2Thread(t, now);
  EXPECT_EQ(old.ownerTagID(), 0);
  EXPECT_EQ(old.followerCount(), 0u);
  EXPECT_FALSE(old.isFollowed());
  EXPECT_FALSE(old.ownerAvatar());
  // Neither attachment is carried over, but the older thread still gets a list, an empty one, and
  // not an absent one.
  ASSERT_TRUE(old.attachments());
  EXPECT_TRUE(old.attachments()->empty());
  // The older count is unsigned, so a negative number is held to 0 and does not wrap to a huge
  // one.
  t.author.followerCount = -5;
  EXPECT_EQ(kwForumThreadFromForumV2Thread(t, now).followerCount(), 0u);
}

}  // namespace
}  // namespace tolvan::testing
