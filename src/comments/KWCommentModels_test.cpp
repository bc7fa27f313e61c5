// The comment JSON, the models' own rules (reply tag, reply merging, the
// first batch, draft ids) and what is read back from disk.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "comments/KWComment.h"
#include "comments/KWCommentDraft.h"
#include "comments/KWCommentFirstBatch.h"
#include "comments/KWCommentThreadStats.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Wraps the given extra_data in an otherwise complete comment object, so a test that uses it
// varies only the nested part.
json commentJSONWith(json extra) {
  return {{"comment_id", 11}, {"uid", 7},     {"username", "Ann"}, {"create_time", 1700000000},
          {"likes", 3},       {"replies", 4}, {"self_like", true}, {"extra_data", std::move(extra)}};
}

// Each value is tried in the same place under extra_data. The real array and the same array dumped
// to a string both give one attachment; a number, a text that is not JSON and an array holding a
// number instead of an object give none.
TEST(KWCommentModelsTest, AttachmentsReadFromAnArrayOrItsJSONTextAndNothingElse) {
  const json one = json::array({{{"type", "image"}, {"url", "https://x/p.png"}}});
  struct Case {
    json value;
    size_t count;
  } cases[] = {{one, 1}, {one.dump(), 1}, {json(5), 0}, {"not json", 0}, {json::array({1}), 0}};
  for (const auto& c : cases) {
    auto comment = KWComment::fromJSON(commentJSONWith({{"content", "hi"}, {"attachments", c.value}}));
    // Unreadable attachments must not cost the whole comment: mapping has to succeed in all five
    // cases, and only the attachment count differs. The dumped value in the message tells which
    // case failed.
    ASSERT_TRUE(comment) << c.value.dump();
    ASSERT_EQ((*comment)->attachments.size(), c.count) << c.value.dump();
    if (c.count) EXPECT_EQ((*comment)->attachments[0], (KWCommentAttachment{"image", "https://x/p.png"}));
  }
}

TEST(KWCommentModelsTest, ScopesOfAnUnknownTypeDropEveryScopeAndLaterKeysWin) {
  // The "user" entry is well formed, yet the "hashtag" entry beside it empties the whole map
  // rather than leaving one usable scope.
  auto mixed = KWComment::fromJSON(commentJSONWith(
      {{"template_scope", json::array({{{"key", "0"}, {"type", "user"}, {"uid", 1}, {"display_name", "@A"}},
                                       {{"key", "1"}, {"type", "hashtag"}}})}}));
  ASSERT_TRUE(mixed);
  EXPECT_TRUE((*mixed)->scopes().empty());
  // Both entries use key "0", so the map ends with one scope. It is the second one, and its
  // replacement text is the display name "B" as given.
  auto twice = KWComment::fromJSON(commentJSONWith(
      {{"template_scope",
        json::array({{{"key", "0"}, {"type", "user"}, {"uid", 1}, {"display_name", "@A"}},
                     {{"key", "0"}, {"type", "username"}, {"uid", 2}, {"display_name", "B"}}})}}));
  ASSERT_TRUE(twice);
  ASSERT_EQ((*twice)->scopes().size(), 1u);
  EXPECT_EQ((*twice)->scopes().at("0")->replaceString(), "B");
}

TEST(KWCommentModelsTest, ATimeThatIsNeitherNumberNorNumericTextFailsTheComment) {
  // Numeric text may carry a fraction, and a missing modify_time is accepted. The next two lines
  // show that a time key that is present must be readable: null and "soon" both fail.
  EXPECT_TRUE(KWComment::fromJSON({{"comment_id", 1}, {"create_time", "1700000000.5"}}));
  EXPECT_FALSE(KWComment::fromJSON({{"comment_id", 1}, {"create_time", nullptr}}));
  EXPECT_FALSE(KWComment::fromJSON({{"comment_id", 1}, {"modify_time", "soon"}}));
  // Ids from outside are whole unsigned numbers, never cast.
  EXPECT_FALSE(KWComment::fromJSON({{"comment_id", -1}}));
  // A cast would turn 1.5 into comment 1, so a fractional id is refused instead.
  EXPECT_FALSE(KWComment::fromJSON({{"comment_id", 1.5}}));
  // A bad reply fails its comment.
  EXPECT_FALSE(KWComment::fromJSON({{"comment_id", 1}, {"reply_list", json::array({{{"uid", "x"}}})}}));
}

TEST(KWCommentModelsTest, ARepliesTagIsItsTemplatePrefixAndAUserScopeBuiltOnce) {
  auto reply = KWCommentReply::fromJSON(
      {{"comment_id", 3},
       {"extra_data", {{"content", "hi"}, {"parent_username", "Ann"}, {"parent_uid", 7}}}});
  ASSERT_TRUE(reply);
  auto& r = **reply;
  // The placeholder and one space go in front of the content. The name "userTag" inside the braces
  // is the key looked up in scopes() below, so the two have to stay the same.
  EXPECT_EQ(r.fullContentTemplate(), "{{userTag}} hi");
  const auto& scopes = r.scopes();
  auto tag = std::dynamic_pointer_cast<const KWCommentTemplateUser>(scopes.at("userTag"));
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->type, "user");
  EXPECT_EQ(tag->userID, 7u);
  EXPECT_EQ(tag->displayName, "@Ann");
  // This compares shared pointers, not contents: a second call to scopes() has to hand out the
  // very object built by the first.
  EXPECT_EQ(r.scopes().at("userTag"), tag);  // kept, not rebuilt
  EXPECT_EQ(r.type(), 1u);
  // With no parent user set, the template is the bare message, with no placeholder or leading
  // space.
  KWCommentReply plain;
  plain.message = "ok";
  EXPECT_EQ(plain.fullContentTemplate(), "ok");
}

TEST(KWCommentModelsTest, MappedCommentsReparentTheirRepliesAndMergeRepliesInPlace) {
  auto comment = KWComment::fromJSON(
      {{"comment_id", 9}, {"reply_list", json::array({{{"comment_id", 1}}, {{"comment_id", 2}}})}});
  ASSERT_TRUE(comment);
  auto& c = **comment;
  EXPECT_EQ(c.replyComments[0]->parentCommentID, 9u);
  // This reply carries the id of one already in the list. Inserting it must replace the entry in
  // slot 0 and keep the size at 2, not append a third.
  auto again = std::make_shared<KWCommentReply>();
  again->commentID = 1;
  again->message = "new";
  c.insertCommentReplyArr({again});
  ASSERT_EQ(c.replyComments.size(), 2u);
  // The pointer that was passed in is the one stored, and the insertion writes parent id 9 into
  // that same object.
  EXPECT_EQ(c.replyComments[0], again);
  EXPECT_EQ(again->parentCommentID, 9u);
}

TEST(KWCommentModelsTest, TheFirstBatchKeepsTwentyWithTwoRepliesAndReportsOnlyIdChanges) {
  std::vector<KWCommentPtr> comments;
  for (uint64_t i = 1; i <= 25; ++i) {
    auto c = std::make_shared<KWComment>();
    c->commentID = i;
    for (uint64_t r = 0; r < 5; ++r) {
      auto reply = std::make_shared<KWCommentReply>();
      // Ids are unique over all replies: comment 4, for example, gets 400 to 404.
      reply->commentID = 100 * i + r;
      c->replyComments.push_back(reply);
    }
    comments.push_back(c);
  }
  KWCommentFirstBatch batch;
  // The first update goes from no comments to twenty, which counts as a change.
  EXPECT_TRUE(batch.updateWithCommentArr(comments));
  ASSERT_EQ(batch.commentArr().size(), 20u);
  EXPECT_EQ(batch.commentArr()[0]->replyComments.size(), 2u);
  EXPECT_EQ(comments[0]->replyComments.size(), 5u);  // the caller's comment is not cut
  // Only the text differs here and the ids stay as they were, so the next update has to return
  // false even though 25 comments are passed in again.
  comments[0]->message = "changed";
  EXPECT_FALSE(batch.updateWithCommentArr(comments));
  EXPECT_FALSE(batch.canAddMoreComments());

  // Read back from disk as written; a damaged file reads as none.
  batch.setLastUpdated(platform::WallTime(std::chrono::seconds(1700000000)));
  auto back = KWCommentFirstBatch::unarchive(batch.archive());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->commentArr().size(), 20u);
  // Index 3 holds comment 4 and index 1 its second reply, so the id is 4 * 100 + 1 = 401. This
  // checks that order and nesting survive the round trip.
  EXPECT_EQ(back->commentArr()[3]->replyComments[1]->commentID, 401u);
  EXPECT_EQ(back->lastUpdated(), batch.lastUpdated());
  EXPECT_FALSE(KWCommentFirstBatch::unarchive("{\"commentArr\":"));
}

TEST(KWCommentModelsTest, StatisticsReadBackAndBadEntriesAreLeftOut) {
  KWCommentStatsStore store;
  auto stats = std::make_shared<KWCommentThreadStats>();
  stats->objectID = "sg_7_forum_1";
  stats->commentCount = 4;
  store["sg_7_forum_1"] = {stats, platform::WallTime(std::chrono::seconds(1700000000))};
  auto back = kwUnarchiveCommentStats(kwArchiveCommentStats(store));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back["sg_7_forum_1"].stats->commentCount, 4u);
  // A count of -3 does not fit an unsigned field, so entry "a" is dropped and, being the only one,
  // leaves an empty store. An array at the top level, tried next, also reads as empty rather than
  // failing.
  EXPECT_TRUE(
      kwUnarchiveCommentStats("{\"a\": {\"stats\": {\"commentCount\": -3}, \"updateDate\": 1}}").empty());
  EXPECT_TRUE(kwUnarchiveCommentStats("[]").empty());
}

TEST(KWCommentModelsTest, DraftIdsNameTheirPlaceAndDraftsKeepTheirMarks) {
  // The arguments after the object id are the root comment id and the comment id. Both replies lie
  // under root comment 5 and differ only in the last number, which must be enough to give them
  // separate identifiers.
  KWCommentDraftID top("sg_7_forum_1", 0, 0), reply("sg_7_forum_1", 5, 0), replyToReply("sg_7_forum_1", 5, 8);
  EXPECT_EQ(top.identifierString(), "commentObjectID: sg_7_forum_1, rootCommentID: 0, commentID: 0");
  EXPECT_NE(reply.identifierString(), replyToReply.identifierString());

  KWCommentDraft draft(replyToReply);
  draft.draft = platform::ui::AttributedString("@Bo hello");
  platform::ui::TextAttributes mention;
  mention.setCustom("KWTextBinding", json{{"uid", 4}, {"display_name", "@Bo"}});
  // The range covers the three characters of "@Bo". After the round trip index 1 still has the
  // binding, while index 5, inside "hello", has none.
  draft.draft.addAttributes(mention, {0, 3});
  draft.selectedImage = KWImageOrAsset::withAsset("asset-1");
  auto back = KWCommentDraft::unarchive(draft.archive());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->draftID(), replyToReply);
  EXPECT_EQ(back->draft.string(), "@Bo hello");
  ASSERT_TRUE(back->draft.attributesAt(1).custom("KWTextBinding"));
  EXPECT_FALSE(back->draft.attributesAt(5).custom("KWTextBinding"));
  ASSERT_TRUE(back->selectedImage);
  EXPECT_EQ(back->selectedImage->assetIdentifier(), "asset-1");
  // Valid JSON of the wrong shape gives no draft, just as damaged text would.
  EXPECT_FALSE(KWCommentDraft::unarchive("{\"draft\": 1}"));
}

}  // namespace
}  // namespace tolvan
