/*
 * Tests the payload records by encoding them, decoding literal JSON and comparing the results,
 * using the helpers encoded, decodeAs and decodeText. Expected JSON is parsed before comparing, so
 * the order of members in the literals does not matter. The last test covers the plain text of a
 * bridge post and replaces the shared phrase lookup while it runs.
 */
#include "forumv2/ForumV2Payloads.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"
#include "util/PhraseLookup.h"

namespace tolvan::testing {
namespace {

// Builds a fresh poll on each call from the same values, which the equality test needs to show
// that equal contents are not enough.
ForumV2VoteData payloadsPoll() {
  return ForumV2VoteData{{{std::string("A"), 1, std::nullopt}}, false, 10};
}

TEST(ForumV2PayloadsTest, PostPayloadNeverCarriesItsQuote) {
  ForumV2PostPayload p{"text {{0}}",
                       {ForumV2Attachment::tag({3, "Ann"})},
                       77,
                       ForumV2ReferredPost{"quoted", ForumV2UserInit(3, "Ann", std::nullopt), 4}};
  json written = encoded(p);
  // The quoted text, user and floor 4 must be absent; only the parent id 77 remains of the quote.
  EXPECT_EQ(
      written,
      json::parse(
          R"({"content":"text {{0}}","attachments":[{"type":"tag","uid":3,"display_name":"Ann"}],"parent_post_id":77})"));
  auto back = decodeAs<ForumV2PostPayload>(written);
  ASSERT_TRUE(back.ok());
  EXPECT_FALSE(back.value().referredPost);
  EXPECT_EQ(back.value().parentPostID, 77u);
  // Empty content and an empty list are not what fails here: the missing parent_post_id is.
  EXPECT_FALSE(decodeText<ForumV2PostPayload>(R"({"content":"","attachments":[]})").ok());
}

TEST(ForumV2PayloadsTest, DeletePayloadNeverNotifiesTheOwner) {
  ForumV2DeletePayload p(ForumV2DeleteReason::threadCreatedFromDraft);
  EXPECT_EQ(encoded(p), json::parse(R"({"notify_owner":false,"delete_reason":"thread_created_from_draft"})"));
  // The input asks for a notification, and the decoded record must still say false.
  auto read = decodeText<ForumV2DeletePayload>(R"({"notify_owner":true,"delete_reason":"invalid_draft"})");
  ASSERT_TRUE(read.ok());
  EXPECT_FALSE(read.value().notifyOwner);
  EXPECT_EQ(read.value().deleteReason, ForumV2DeleteReason::invalidDraft);
  // The reason has no fallback when it is missing, although the field has a default.
  EXPECT_FALSE(decodeText<ForumV2DeletePayload>(R"({"notify_owner":false})").ok());
  // The raw text is matched with its case.
  EXPECT_FALSE(decodeText<ForumV2DeletePayload>(R"({"delete_reason":"USER_DELETED"})").ok());
}

TEST(ForumV2PayloadsTest, ThreadPayloadEquality) {
  ForumV2ThreadPayload a{"Title", "body", {ForumV2Attachment::tag({5, "x"})}, 1};
  ForumV2ThreadPayload b{"Title", "body", {ForumV2Attachment::tag({5, "y"})}, 1};
  // The two tags share uid 5 and differ only in display name, so the name takes no part in
  // equality.
  EXPECT_EQ(a, b);
  b.categoryID = 2;
  EXPECT_NE(a, b);
  ForumV2ThreadPayload withPoll{"T", "c", {ForumV2Attachment::vote(payloadsPoll())}, 0};
  ForumV2ThreadPayload copy = withPoll;
  // The copied list equals its source even with a poll in it, while the list rebuilt below from
  // the same values does not.
  EXPECT_EQ(withPoll, copy);
  ForumV2ThreadPayload rebuilt{"T", "c", {ForumV2Attachment::vote(payloadsPoll())}, 0};
  EXPECT_NE(withPoll, rebuilt);
}

TEST(ForumV2PayloadsTest, RecordsBothWays) {
  // Each row pairs a JSON text with a function that decodes it as one record type and encodes it
  // again. std::function gives the different lambdas one type, so they fit in one array. Rows
  // without a session_key also prove that an empty optional is not written, and the largest 64-bit
  // id and a floor of -1 check the number ranges.
  const std::pair<const char*, std::function<json(const json&)>> records[] = {
      {R"({"title":"T","content":"c","attachments":[],"category":3})",
       [](const json& j) { return encoded(decodeAs<ForumV2ThreadPayload>(j).value()); }},
      {R"({"content":"c","attachments":[{"type":"link","link_url":"https://l.test"}]})",
       [](const json& j) { return encoded(decodeAs<ForumV2PostUpdatePayload>(j).value()); }},
      {R"({"content":"c","attachments":[]})",
       [](const json& j) { return encoded(decodeAs<ForumV2ReplyPayload>(j).value()); }},
      {R"({"payload":{"title":"T","content":"c","attachments":[],"category":0},"forum_id":1})",
       [](const json& j) { return encoded(decodeAs<ForumV2ThreadCreateParams>(j).value()); }},
      {R"({"payload":{"title":"T","content":"c","attachments":[],"category":0},"forum_id":1,"thread_id":2,"session_key":"k"})",
       [](const json& j) { return encoded(decodeAs<ForumV2ThreadUpdateParams>(j).value()); }},
      {R"({"forum_id":1,"thread_id":2,"session_key":"k","payload":{"notify_owner":false,"delete_reason":"user_deleted"}})",
       [](const json& j) { return encoded(decodeAs<ForumV2ThreadDeleteParams>(j).value()); }},
      {R"({"forum_id":1,"thread_id":2})",
       [](const json& j) { return encoded(decodeAs<ForumV2ThreadDetailParams>(j).value()); }},
      {R"({"payload":{"content":"c","attachments":[],"parent_post_id":0},"forum_id":1,"thread_id":2,"session_key":"k"})",
       [](const json& j) { return encoded(decodeAs<ForumV2PostCreateParams>(j).value()); }},
      {R"({"payload":{"content":"c","attachments":[]},"forum_id":1,"thread_id":2,"post_id":3,"session_key":"k"})",
       [](const json& j) { return encoded(decodeAs<ForumV2PostUpdateParams>(j).value()); }},
      {R"({"session_key":"k","post_id":3,"thread_id":2,"forum_id":1,"payload":{"content":"c","attachments":[]}})",
       [](const json& j) { return encoded(decodeAs<ForumV2ReplyCreateParams>(j).value()); }},
      {R"({"thread_id":18446744073709551615})",
       [](const json& j) { return encoded(decodeAs<ForumV2ThreadCreateResponse>(j).value()); }},
      {R"({"post_id":5,"floor":-1})",
       [](const json& j) { return encoded(decodeAs<ForumV2PostCreateResponse>(j).value()); }},
      {R"({"reply_id":6})",
       [](const json& j) { return encoded(decodeAs<ForumV2ReplyCreateResponse>(j).value()); }},
  };
  for (const auto& [text, roundTrip] : records) {
    // The text is printed on a mismatch, which tells the failing row apart.
    EXPECT_EQ(roundTrip(json::parse(text)), json::parse(text)) << text;
  }
  // Required session keys are required; optional ones may be null.
  EXPECT_FALSE(
      decodeText<ForumV2PostCreateParams>(
          R"({"payload":{"content":"c","attachments":[],"parent_post_id":0},"forum_id":1,"thread_id":2})")
          .ok());
  EXPECT_TRUE(
      decodeText<ForumV2ThreadDetailParams>(R"({"forum_id":1,"thread_id":2,"session_key":null})").ok());
  // An answer without its floor is refused.
  EXPECT_FALSE(decodeText<ForumV2PostCreateResponse>(R"({"post_id":5})").ok());
}

TEST(ForumV2PayloadsTest, BridgePostPlainText) {
  // Any phrase key now yields "Image", so the expected text does not depend on the language files.
  setPhraseLookup([](std::string_view) { return std::string("Image"); });
  std::vector<json> good = {json::parse(R"({"type":"image","image_url":"https://i.test/1.png"})")};
  EXPECT_EQ(plainTextOfBridgePost(std::string("look {{0}} here"), good), "look [Image] here");
  std::vector<json> oneBad = {good[0], json::parse(R"({"type":"sticker"})")};
  // The sticker without further members does not decode, so the good image is dropped with it.
  // {{0}} then has no attachment, and the text ends just before it.
  EXPECT_EQ(plainTextOfBridgePost(std::string("look {{0}} here"), oneBad), "look ");
  EXPECT_EQ(plainTextOfBridgePost(std::nullopt, good), "");
  // The line break comes out as a space.
  EXPECT_EQ(plainTextOfBridgePost(std::string("a\nb"), std::nullopt), "a b");
  // Takes the stub away so that later tests in the same process do not get "Image". The checks
  // above are EXPECTs, which do not leave the test early, so this line is reached even when one
  // fails.
  setPhraseLookup(nullptr);
}

}  // namespace
}  // namespace tolvan::testing
