/*
 * Checks which JSON keys and values the request parameters produce, and how reply strings turn
 * into errors. Plain parameter structs go through paramsJSON(), while create and update parameters
 * use their own parametersJSON(), which can fail. Other cases follow an identity from a builder,
 * directly or through a thread, into the parameters made from it.
 */
#include "forum/KWForumRequestParams.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forum/KWForumError.h"
#include "forum/KWForumThread.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

using nlohmann::json;

template <KWJSONModelType P>
json paramsJSON(const P& p) {
  json out;
  KWJSONAdaptor::JSONDictionaryFromModel(p, out);
  return out;
}

TEST(KWForumRequestParams, KeyMaps) {
  KWForumThreadListParams list;
  list.forumID = 12;
  list.start = 20;
  list.limit = 20;
  list.sortBy = 2;
  list.region = "SG";
  list.sessionKey = "secret";
  // Whole objects are compared, so an extra key fails like a missing one: region and session key
  // are set above and must not show up, and the unset filter, keyword and author send nothing.
  EXPECT_EQ(paramsJSON(list), (json{{"forum_id", 12}, {"offset", 20}, {"limit", 20}, {"sort_by", 2}}));
  EXPECT_FALSE(list.draft());
  list.filter = 2;
  list.keyword = "heroes";
  list.authorUserID = 501;
  EXPECT_EQ(paramsJSON(list), (json{{"forum_id", 12},
                                    {"offset", 20},
                                    {"limit", 20},
                                    {"sort_by", 2},
                                    {"filter", 2},
                                    {"keyword", "heroes"},
                                    {"author_uid", 501}}));

  KWForumThreadListByTagParams byTag;
  byTag.forumID = 12;
  byTag.gameID = 3;
  byTag.tagDisplayID = 44;
  byTag.type = 2;
  byTag.start = 40;
  byTag.size = 20;
  EXPECT_EQ(paramsJSON(byTag), (json{{"forum_id", 12},
                                     {"game_id", 3},
                                     {"tag_display_id", 44},
                                     {"tag_type", 2},
                                     {"offset", 40},
                                     {"limit", 20}}));

  KWForumSearchTagListParams tags;
  tags.forumID = 12;
  tags.type = 2;
  tags.region = "SG";
  EXPECT_EQ(paramsJSON(tags), (json{{"forum_id", 12}, {"type", 2}}));

  // Positional initialisation ties this line to the declaration order of the fields. Region and
  // session key are both texts, so swapping them would still compile.
  KWForumThreadDetailParams detail{12, 9001, true, "SG", "secret"};
  EXPECT_EQ(paramsJSON(detail), (json{{"forum_id", 12}, {"thread_id", 9001}, {"draft", true}}));

  KWForumThreadDeleteParams del;
  del.forumID = 12;
  del.threadIDs = {7, 8};
  del.draft = true;
  // In nlohmann's braces a list becomes an object only when every element is a pair starting with
  // a string, so {7, 8} stays an array of numbers.
  EXPECT_EQ(paramsJSON(del), (json{{"forum_id", 12}, {"thread_ids", {7, 8}}, {"draft", true}}));

  KWForumThreadLikeParams like;
  like.forumID = 12;
  like.threadID = 9;
  EXPECT_EQ(paramsJSON(like), (json{{"forum_id", 12}, {"game_id", 0}, {"thread_id", 9}}));

  EXPECT_EQ(paramsJSON(KWForumSpecialUserParams{12, "SG"}), (json{{"forum_id", 12}}));
  EXPECT_EQ(paramsJSON(KWForumTopicParams{12, "SG", "secret"}), (json{{"forum_id", 12}}));
}

TEST(KWForumRequestParams, DraftOfTheListFollowsTheFilter) {
  // Only the value 1 means drafts. 0 and an absent filter are separate rows, because a mere test
  // for presence would take 0 for a set flag.
  for (auto [filter, draft] :
       {std::pair<std::optional<int64_t>, bool>{1, true}, {0, false}, {2, false}, {std::nullopt, false}}) {
    KWForumThreadListParams p;
    p.filter = filter;
    EXPECT_EQ(p.draft(), draft);
    EXPECT_FALSE(paramsJSON(p).contains("draft"));
  }
}

TEST(KWForumRequestParams, AttachmentsGoAsTheTextOfAnArray) {
  KWForumThreadCreateParams p;
  p.forumID = 12;
  p.title = "t";
  p.content = "c";
  // Absent, empty and filled lists are three different requests: no key, the text "[]" and the
  // text of the array.
  EXPECT_FALSE(p.parametersJSON()->contains("attachments"));
  p.attachments = std::vector<KWForumThreadAttachment>{};
  EXPECT_EQ((*p.parametersJSON())["attachments"], "[]");
  p.attachments = std::vector<KWForumThreadAttachment>{
      KWForumThreadAttachment::imageWithURL("https://img.tolvan.test/a.png"),
      KWForumThreadAttachment::videoWithDownloadURL(*platform::URL::parse("https://v.tolvan.test/video/1"))};
  // The text is compared literally. nlohmann's default object keeps its keys sorted, hence
  // "image_url" before "type" and "type" before "video_url", whatever order they were set in.
  EXPECT_EQ(
      *p.parametersJSON(),
      (json{
          {"forum_id", 12},
          {"title", "t"},
          {"content", "c"},
          {"draft", false},
          {"attachments",
           R"([{"image_url":"https://img.tolvan.test/a.png","type":"image"},{"type":"video","video_url":"https://v.tolvan.test/video/1"}])"}}));
  // A text that is not UTF-8 makes the parameters unsendable instead of sending no attachments.
  p.attachments =
      std::vector<KWForumThreadAttachment>{KWForumThreadAttachment::linkWithURL("https://x.test/\xff")};
  EXPECT_FALSE(p.parametersJSON().ok());
}

TEST(KWForumRequestParams, CreateAndUpdateFromThreadsAndBuilders) {
  // The fixed time keeps the clock out of the test.
  KWForumThreadBuilder b(KWForumThreadObjectID(12, 9001, true), platform::WallTime{});
  b.title = "t";
  b.content = "c";
  b.attachments =
      std::vector<KWForumThreadAttachment>{KWForumThreadAttachment::linkWithURL("https://tolvan.test")};
  auto update = KWForumThreadUpdateParams::paramsWithThreadBuilder(b, "SG", "secret");
  EXPECT_EQ(update.forumID, 12u);
  EXPECT_EQ(update.threadID, 9001u);
  EXPECT_TRUE(update.draft);
  EXPECT_EQ(update.region, "SG");
  json sent = *update.parametersJSON();
  EXPECT_EQ(sent["thread_id"], 9001);
  EXPECT_EQ(sent["draft"], true);
  EXPECT_FALSE(sent.contains("region"));
  EXPECT_FALSE(sent.contains("sessionKey"));
  EXPECT_FALSE(sent.contains("session_key"));

  KWForumThread thread(b);
  auto create = KWForumThreadCreateParams::paramsWithThread(thread, "SG", std::nullopt);
  EXPECT_EQ(create.title, "t");
  EXPECT_EQ(create.attachments, b.attachments);
  // The thread does have id 9001, yet create parameters leave it out; the update type adds that
  // key.
  EXPECT_FALSE(create.parametersJSON()->contains("thread_id"));
  auto updateFromThread = KWForumThreadUpdateParams::paramsWithThread(thread, "SG", std::nullopt);
  EXPECT_EQ(updateFromThread.threadID, 9001u);
}

TEST(KWForumRequestParams, FollowersAskForTheirUsersAsOneText) {
  KWForumFollowersParams p;
  p.forumID = 12;
  p.targetUids = {7, 12};
  // The forum id is set but must not appear among the parameters. The ids are joined by a comma
  // without a space.
  EXPECT_EQ(paramsJSON(p), (json{{"target_uids", "7,12"}}));
  p.targetUids = {7};
  EXPECT_EQ(paramsJSON(p), (json{{"target_uids", "7"}}));
  // The reply may carry a count as text and a flag as a number: "3" is read as 3 and 1 as true.
  auto followers = KWJSONAdaptor::modelOfClass<KWForumFollowers>(
      json{{"follower_count", "3"}, {"is_followed", 1}, {"uid", 9}});
  ASSERT_TRUE(followers.ok());
  EXPECT_EQ(*followers, (KWForumFollowers{3, true, 9}));
}

// Codes are unique only within a domain: 2 appears under both domains for different texts, so the
// domain is checked too. Unknown, empty and upper-case texts fall to code 0 of the forum domain.
TEST(KWForumError, ReplyStringsAndCodes) {
  struct Case {
    const char* text;
    const char* domain;
    int64_t code;
  } cases[] = {
      {"error_server", kKWForumErrorDomain, 1},        {"error_fourm_not_exist", kKWForumErrorDomain, 2},
      {"error_user_banned", kKWForumErrorDomain, 3},   {"error_params", "com.quorvalen.server", 2},
      {"error_session", "com.quorvalen.server", 5},    {"", kKWForumErrorDomain, 0},
      {"error_something_new", kKWForumErrorDomain, 0}, {"ERROR_SERVER", kKWForumErrorDomain, 0},
  };
  for (const auto& c : cases) {
    platform::Error e = forumErrorFromReplyString(c.text);
    EXPECT_EQ(e.domain(), c.domain) << c.text;
    EXPECT_EQ(e.code(), c.code) << c.text;
  }
  EXPECT_TRUE(isForumError(forumErrorOfType(KWForumErrorType::Other)));
  EXPECT_TRUE(isForumErrorOfType(forumErrorOfType(KWForumErrorType::Cancelled), KWForumErrorType::Cancelled));
  // Code 3 is also what the forum domain gives a banned user; the differing domain must keep this
  // error from matching.
  EXPECT_FALSE(isForumErrorOfType(KWErrorUtility::serverErrorWithCode(3), KWForumErrorType::UserBanned));
  EXPECT_FALSE(isForumErrorOfType(KWErrorUtility::wrongResultError(), KWForumErrorType::ForumNotExist));
  EXPECT_TRUE(forumErrorOfType(KWForumErrorType::Server).userInfo().empty());
}

}  // namespace
}  // namespace tolvan
