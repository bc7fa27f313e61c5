#include "forumv2/ForumV2Drafts.h"

#include <unordered_set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"

namespace tolvan::testing {
namespace {

ForumV2RemoteDraft remote(uint64_t forum, uint64_t id, uint32_t category) {
  return ForumV2RemoteDraftInit(forum, id, category, "t", "c", {}, secondsSince1970(1700000000));
}

TEST(ForumV2DraftsTest, RecordedFullDraftsDropTheUnreadableOne) {
  auto answer = decodeAs<ForumV2DraftInfosResponse>(testing::forumV2TestData("draft_infos.json"));
  ASSERT_TRUE(answer.ok()) << answer.error().describe();
  const auto& drafts = answer.value().drafts;
  ASSERT_EQ(drafts.size(), 2u);
  EXPECT_EQ(drafts[0].draftID, 31u);
  EXPECT_EQ(drafts[1].draftID, 33u);
  EXPECT_EQ(drafts[0].forumID, 0u);
  EXPECT_EQ(drafts[0].categoryID, 2u);
  EXPECT_EQ(drafts[1].updateTime, secondsSince1970(1700003000.25));
  json written = encoded(drafts[0]);
  EXPECT_EQ(written, testing::forumV2TestData("draft_infos.json")["drafts"][0]);
  EXPECT_FALSE(written.contains("forumID"));

  json noCategory = written;
  noCategory.erase("category");
  noCategory["categoryID"] = 2;
  EXPECT_FALSE(decodeAs<ForumV2RemoteDraft>(noCategory).ok());
  EXPECT_FALSE(decodeText<ForumV2DraftInfosResponse>(R"({"drafts":null})").ok());
  EXPECT_TRUE(decodeText<ForumV2DraftInfosResponse>(R"({"drafts":[5]})").value().drafts.empty());
}

TEST(ForumV2DraftsTest, LocalDraftOnTheDevice) {
  auto id = platform::UUID::random();
  ForumV2LocalDraft d =
      ForumV2LocalDraftInit(12, id, 4, "Title", "body", {ForumV2Attachment::link("https://l.test")},
                            secondsSince1970(1700000000.5));
  json written = encoded(d, KWDateEpoch::Since2001);
  EXPECT_EQ(written["localID"], id.string());
  EXPECT_EQ(written["updateTime"], 1700000000.5 - 978307200.0);
  EXPECT_EQ(written.size(), 7u);
  auto back = decodeAs<ForumV2LocalDraft>(written, KWDateEpoch::Since2001);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value(), d);
  EXPECT_EQ(back.value().updateTime, d.updateTime);
  EXPECT_EQ(back.value().title, "Title");
  written["localID"] = "12-34";
  EXPECT_FALSE(decodeAs<ForumV2LocalDraft>(written, KWDateEpoch::Since2001).ok());
}

TEST(ForumV2DraftsTest, IdentityIsForumIDAndCategory) {
  auto a = remote(1, 2, 3);
  auto b = remote(1, 2, 3);
  b.title = "new";
  b.updateTime = secondsSince1970(1800000000);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ForumV2DraftHash()(a), ForumV2DraftHash()(b));
  EXPECT_EQ(ForumV2DraftHash()(a), 1u ^ 2u ^ 3u);
  EXPECT_NE(a, remote(1, 2, 4));
  auto local = ForumV2LocalDraftInit(1, platform::UUID::random(), 3, "t", "c", {}, {});
  EXPECT_NE(ForumV2Draft(a), ForumV2Draft(local));
  std::unordered_set<ForumV2Draft, ForumV2DraftHash> rows{ForumV2Draft(a), ForumV2Draft(local)};
  EXPECT_FALSE(rows.insert(ForumV2Draft(b)).second);
}

TEST(ForumV2DraftsTest, DraftOperations) {
  ForumV2VoteData poll{{{std::string("A"), 1, std::nullopt}}, false, 5};
  ForumV2RemoteDraft r =
      ForumV2RemoteDraftInit(7, 70, 1, "R", "r {{0}}",
                             {ForumV2Attachment::media(ForumV2Media::remoteImage("https://i.test/1.png")),
                              ForumV2Attachment::link("https://l.test"), ForumV2Attachment::vote(poll)},
                             secondsSince1970(1700000100));
  ForumV2LocalDraft l =
      ForumV2LocalDraftInit(7, platform::UUID::random(), 0, "L", "l", {}, secondsSince1970(1700000200));
  EXPECT_TRUE(ForumV2DraftHasVote(r));
  EXPECT_FALSE(ForumV2DraftHasVote(l));
  EXPECT_EQ(ForumV2DraftForumID(l), 7u);
  ForumV2ThreadPayload p = ForumV2DraftPayload(r);
  EXPECT_EQ(p.title, "R");
  EXPECT_EQ(p.categoryID, 1u);
  EXPECT_EQ(p.attachments, r.attachments);  // the same unchanged list

  std::vector<ForumV2Draft> list{r, l};
  sortDraftsNewestFirst(list);
  EXPECT_TRUE(std::holds_alternative<ForumV2LocalDraft>(list[0]));

  const auto now = secondsSince1970(1900000000);
  KWForumThread rt = kwForumThreadFromDraft(r, now);
  EXPECT_EQ(rt.threadObjectID(), KWForumThreadObjectID(7, 70, true));
  EXPECT_EQ(rt.attachments()->size(), 2u);
  EXPECT_EQ(rt.updateTime(), r.updateTime);
  EXPECT_EQ(rt.createTime(), now);
  KWForumThread lt = kwForumThreadFromDraft(l, now);
  EXPECT_TRUE(lt.draft());
  EXPECT_EQ(lt.threadID(), 0u);
  EXPECT_EQ(lt.threadObjectID().localID(), l.localID.string());
}

TEST(ForumV2DraftsTest, EndpointRecords) {
  EXPECT_EQ(encoded(ForumV2DraftIDListParamsInit(5, "k")),
            json::parse(R"({"forum_id":5,"session_key":"k","draft_filter":1})"));
  auto infos = ForumV2DraftInfosParamsInit(5, "k", ForumV2DraftIDsText({3, 1, 18446744073709551615ULL}));
  EXPECT_EQ(
      encoded(infos),
      json::parse(
          R"({"forum_id":5,"session_key":"k","draft_filter":2,"draft_ids":"3,1,18446744073709551615"})"));
  auto readBack =
      decodeText<ForumV2DraftIDListParams>(R"({"forum_id":5,"session_key":"k","draft_filter":2})");
  ASSERT_TRUE(readBack.ok());
  EXPECT_EQ(readBack.value().filter, ForumV2DraftFilter::draftIDs);
  EXPECT_FALSE(forumV2DraftFilterFromRawValue(3));

  auto del = ForumV2DraftDeleteParamsInit(5, 6, "k", ForumV2DeletePayload(ForumV2DeleteReason::invalidDraft));
  EXPECT_EQ(
      encoded(del),
      json::parse(
          R"({"forum_id":5,"draft_id":6,"session_key":"k","payload":{"notify_owner":false,"delete_reason":"invalid_draft"}})"));
  EXPECT_FALSE(decodeText<ForumV2DraftDeleteParams>(R"({"forum_id":5,"draft_id":6,"session_key":"k"})").ok());

  auto ids = decodeText<ForumV2RemoteDraftIDList>(
      R"({"drafts":[{"draft_id":1,"update_time":5},{"draft_id":2,"update_time":6}]})");
  ASSERT_TRUE(ids.ok());
  EXPECT_EQ(ids.value().drafts.size(), 2u);
  EXPECT_FALSE(
      decodeText<ForumV2RemoteDraftIDList>(R"({"drafts":[{"draft_id":1,"update_time":5},{"draft_id":2}]})")
          .ok());
}

}  // namespace
}  // namespace tolvan::testing
