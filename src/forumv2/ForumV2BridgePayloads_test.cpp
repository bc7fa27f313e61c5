/*
 * Checks what the bridge accepts from a page and what it sends back. Updates go in as parsed JSON,
 * good and bad, and the tests look at the decoded record or at which error comes out. Results are
 * parsed again before they are compared, so the checks concern the values the page would read and
 * not the exact spelling of the text.
 */
#include "forumv2/ForumV2BridgePayloads.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using nlohmann::json;

// A complete post with one tag, shared by the quote cases so that only the quote differs. Its
// content must come through unchanged, braces included.
const json kPost =
    json::parse(R"({"content":"hi {{0}}","attachments":[{"type":"tag","uid":2,"display_name":"B"}]})");

TEST(ForumV2BridgePayloadsTest, PostUpdateWithAndWithoutItsQuote) {
  // The page sends a flat record; its uid and username end up in the quoted post's user, while the
  // avatar and tagID stay empty because the page gives neither.
  auto quoted = forumV2PostPayloadFromBridgeUpdate(
      kPost, json::parse(R"({"post_id":40,"content":"orig","uid":5,"username":"Ann","floor":3})"));
  ASSERT_TRUE(quoted.ok()) << quoted.error().describe();
  EXPECT_EQ(quoted.value().content, "hi {{0}}");
  EXPECT_EQ(quoted.value().attachments.size(), 1u);
  EXPECT_EQ(quoted.value().parentPostID, 40u);
  ASSERT_TRUE(quoted.value().referredPost);
  EXPECT_EQ(quoted.value().referredPost->floor, 3);
  EXPECT_EQ(quoted.value().referredPost->user.userID, 5u);
  EXPECT_EQ(quoted.value().referredPost->user.name, "Ann");
  EXPECT_FALSE(quoted.value().referredPost->user.avatar);
  EXPECT_FALSE(quoted.value().referredPost->user.tagID);

  // A missing quote and one without its floor end the same way: the update succeeds, the parent id
  // is 0 and nothing is quoted.
  for (const json& quote :
       {json(), json::parse(R"({"post_id":40,"content":"orig","uid":5,"username":"Ann"})")}) {
    auto plain = forumV2PostPayloadFromBridgeUpdate(kPost, quote);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.value().parentPostID, 0u);
    EXPECT_FALSE(plain.value().referredPost);
  }
  // Unlike the quote, the post itself must decode. The first payload lacks its attachments; the
  // second is null, read as an empty object, and lacks both keys.
  EXPECT_FALSE(forumV2PostPayloadFromBridgeUpdate(json::parse(R"({"content":"x"})"), json()).ok());
  EXPECT_FALSE(forumV2PostPayloadFromBridgeUpdate(json(), json()).ok());
  // Texts a page sends that are not UTF-8 are refused before anything is read.
  EXPECT_FALSE(
      forumV2PostPayloadFromBridgeUpdate(json{{"content", "\xff"}, {"attachments", json::array()}}, json())
          .ok());
}

TEST(ForumV2BridgePayloadsTest, ThreadUpdateChecksIdsAndChoosesAttachmentTypes) {
  // A picture and a poll together, to show that the poll wins whatever stands beside it.
  json payload = json::parse(
      R"({"title":"T","content":"c","category":0,"attachments":[{"type":"image","image_url":"https://i.test/1"},{"type":"vote","options":[],"multiple_choice":false,"valid_period":1}]})");
  auto update = forumV2ThreadUpdateFromBridge(json(3), json(4), payload);
  ASSERT_TRUE(update.ok()) << (update.ok() ? "" : update.error().describe());
  EXPECT_EQ(update.value().forumID, 3u);
  EXPECT_EQ(update.value().threadID, 4u);
  EXPECT_EQ(update.value().allowedAttachmentTypes,
            std::set<ForumV2AttachmentType>{ForumV2AttachmentType::vote});

  // Removes the poll at index 1 and leaves the picture, so the default set applies. The empty list
  // below gives the same.
  payload["attachments"].erase(1);
  EXPECT_EQ(forumV2ThreadUpdateFromBridge(json(3), json(4), payload).value().allowedAttachmentTypes,
            defaultAttachmentTypes());
  payload["attachments"] = json::array();
  EXPECT_EQ(forumV2ThreadUpdateFromBridge(json(3), json(4), payload).value().allowedAttachmentTypes,
            defaultAttachmentTypes());

  // The payload is still valid here, so each failure comes from an id: missing on either side,
  // negative, given as text, or with a fraction.
  for (const auto& [forum, thread] : std::vector<std::pair<json, json>>{{json(), json(4)},
                                                                        {json(3), json()},
                                                                        {json(-3), json(4)},
                                                                        {json("3"), json(4)},
                                                                        {json(3.5), json(4)}}) {
    auto e = forumV2ThreadUpdateFromBridge(forum, thread, payload);
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.error(), KWErrorUtility::nilParamError());
  }
  // With good ids the payload gets decoded, and its error is passed on in the decoding domain
  // instead of the nil-parameter error.
  auto undecodable = forumV2ThreadUpdateFromBridge(json(3), json(4), json::parse(R"({"title":"T"})"));
  ASSERT_FALSE(undecodable.ok());
  EXPECT_EQ(undecodable.error().domain(), kForumV2DecodingErrorDomain);
}

TEST(ForumV2BridgePayloadsTest, ResultTextsAreEncodedJSON) {
  auto created = bridgeResultText(makeCreateReplyResult({15}));
  ASSERT_TRUE(created.ok());
  EXPECT_EQ(json::parse(created.value()), json::parse(R"({"status":"success","reply_id":15})"));
  EXPECT_EQ(json::parse(bridgeResultText(makeCreateReplyResult({0})).value())["status"], "failed");

  // Only the type and the post are set. The expected text has the default status and no keys for
  // the unset disliked and reply.
  PostActionsResult actions;
  actions.type = PostActions::createdPost;
  actions.post = ForumV2PostCreateResponse{9, 2};
  auto text = bridgeResultText(actions);
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(json::parse(text.value()),
            json::parse(R"({"status":"success","type":"created_post","post":{"post_id":9,"floor":2}})"));

  // A value with quotes and script stays inside its string.
  actions.status = "\"});alert(1);//</script>";
  // Parsing gives back exactly the text put in, which shows that its quote mark did not end the
  // string early.
  json back = json::parse(bridgeResultText(actions).value());
  EXPECT_EQ(back["status"], actions.status);
  // The first byte of a two-byte UTF-8 character without its second, so no text can be made.
  actions.status = "\xc3";
  EXPECT_FALSE(bridgeResultText(actions).ok());
}

}  // namespace
}  // namespace tolvan
