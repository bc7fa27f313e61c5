/*
 * Pins down how attachments and poll results read from and write to JSON, when two of them are
 * equal, and what survives the change to the older forum's form. Most tests decode a literal text
 * with decodeText and compare the re-encoded value as parsed JSON, so spacing and key order don't
 * count. Small builders supply tags, remote images and a poll for the equality, list and
 * conversion tests. Those tests lean on one odd rule: a poll equals nothing, so lists holding one
 * are equal only while they share storage.
 */
#include "forumv2/ForumV2Attachment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2Error.h"
#include "forumv2/ForumV2TestSupport.h"

namespace tolvan {
namespace {

using nlohmann::json;
using testing::decodeText;
using testing::encoded;

ForumV2Attachment tagOf(uint64_t uid, std::string name) {
  return ForumV2Attachment::tag({uid, std::move(name)});
}
ForumV2Attachment remote(std::string url) {
  return ForumV2Attachment::media(ForumV2Media::remoteImage(std::move(url)));
}
// Two text-only options with the ids 1 and 2, one choice allowed, open for 60 seconds. Two calls
// give the same fields, yet the resulting attachments still compare unequal.
ForumV2VoteData poll() {
  return ForumV2VoteData{
      {{std::string("Yes"), 1, std::nullopt}, {std::string("No"), 2, std::nullopt}}, false, 60};
}

// One sample for each of the six types. The poll sample leaves out the image in its first option
// and the content in its second, so an absent field must stay absent and not come back as null.
// Its period of -3 shows that the number is signed and not range-checked when read.
TEST(ForumV2AttachmentTest, EachTypeBothWays) {
  const char* objects[] = {
      R"({"type":"image","image_url":"https://cdn.example.test/1.jpg"})",
      R"({"type":"album_image","album_image_identifier":"ABC/L0/001"})",
      R"({"type":"adhoc_image","adhoc_image_key":{"uuid":"0F8FAD5B-D9CB-469F-A165-70867728950E"}})",
      R"({"type":"link","link_url":"https://video.example.test/watch?v=x"})",
      R"({"type":"tag","uid":5,"display_name":"Mika"})",
      R"({"type":"vote","options":[{"content":"Yes","option_id":1},{"option_id":2,"image":"https://cdn.example.test/n.png"}],"multiple_choice":true,"valid_period":-3})",
  };
  for (const char* text : objects) {
    auto a = decodeText<ForumV2Attachment>(text);
    // Has to stop the test on failure, because the lines below read the value.
    ASSERT_TRUE(a.ok()) << text << ": " << a.error().describe();
    EXPECT_EQ(encoded(a.value()), json::parse(text)) << text;
    EXPECT_EQ(rawValue(ForumV2AttachmentTypeOfAttachment(a.value())), json::parse(text)["type"]);
  }
}

TEST(ForumV2AttachmentTest, DecodingFailures) {
  // The tag fields are complete here, so the type alone can cause the failure.
  auto unknown = decodeText<ForumV2Attachment>(R"({"type":"video","uid":5,"display_name":"x"})");
  ASSERT_FALSE(unknown.ok());
  auto e = ForumV2Error::fromError(unknown.error());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind(), ForumV2Error::Kind::decodingFailed);
  EXPECT_EQ(e->message(), "attachment type is unknown");

  // A link is a valid attachment but not one of the three picture forms. The media decoder has its
  // own message, which tells the two failures apart.
  auto media = decodeText<ForumV2Media>(R"({"type":"link","link_url":"https://a.test"})");
  ASSERT_FALSE(media.ok());
  EXPECT_EQ(ForumV2Error::fromError(media.error())->message(), "attachment media type is unknown");

  // Each text has one flaw: a missing name, an empty URL, a type that is no string, no type, a
  // malformed UUID, a null content, a null image, and a missing period. Optional poll fields may
  // be left out but may not be null.
  for (
      const char* bad : {
          R"({"type":"tag","uid":5})",
          R"({"type":"image","image_url":""})",
          R"({"type":5})",
          R"({"image_url":"https://a.test/x"})",
          R"({"type":"adhoc_image","adhoc_image_key":{"uuid":"not-a-uuid"}})",
          R"({"type":"vote","options":[{"content":null,"option_id":1}],"multiple_choice":false,"valid_period":1})",
          R"({"type":"vote","options":[{"option_id":1,"image":null}],"multiple_choice":false,"valid_period":1})",
          R"({"type":"vote","options":[],"multiple_choice":false})",
      }) {
    EXPECT_FALSE(decodeText<ForumV2Attachment>(bad).ok()) << bad;
  }
}

// The type alone decides which keys are read. The stray link_url is neither an error nor kept, so
// decoding and encoding again drops it.
TEST(ForumV2AttachmentTest, KeysOfOtherTypesAreIgnoredAndNotWritten) {
  auto a = decodeText<ForumV2Attachment>(
      R"({"type":"image","image_url":"https://cdn.example.test/1.jpg","link_url":"https://x.test"})");
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(encoded(a.value()),
            json::parse(R"({"type":"image","image_url":"https://cdn.example.test/1.jpg"})"));
}

TEST(ForumV2AttachmentTest, PollOptionsWriteOnlyRemoteImages) {
  // An album identifier means something only on its own device, so the encoder leaves the picture
  // out without failing. Encoding is therefore lossy here: the option read back has its text and
  // id but no media.
  ForumV2VoteOption option{std::string("Blue"), 2, ForumV2Media::albumImage("ALBUM/1")};
  EXPECT_EQ(encoded(option), json::parse(R"({"content":"Blue","option_id":2})"));
  auto back = testing::decodeAs<ForumV2VoteOption>(encoded(option));
  ASSERT_TRUE(back.ok());
  EXPECT_FALSE(back.value().media);
  auto noText = decodeText<ForumV2VoteOption>(R"({"option_id":3})");
  ASSERT_TRUE(noText.ok());
  EXPECT_FALSE(noText.value().content);
}

TEST(ForumV2AttachmentTest, PollResults) {
  // Zero votes and an empty list of the user's choices are valid, but the keys themselves must be
  // there. The two failures below lack user_option_ids and, inside one option's stats,
  // voted_count; a bad element fails the whole result.
  auto ok = decodeText<ForumV2ThreadVoteResult>(
      R"({"voted_uids_count":0,"option_stats":[{"option_id":1,"voted_count":0}],"user_option_ids":[]})");
  ASSERT_TRUE(ok.ok());
  EXPECT_TRUE(ok.value().userOptionIDs.empty());
  EXPECT_FALSE(decodeText<ForumV2ThreadVoteResult>(R"({"voted_uids_count":0,"option_stats":[]})").ok());
  EXPECT_FALSE(decodeText<ForumV2ThreadVoteResult>(
                   R"({"voted_uids_count":0,"option_stats":[{"option_id":1}],"user_option_ids":[]})")
                   .ok());
}

TEST(ForumV2AttachmentTest, Equality) {
  // Only the uid counts, so a user who changed the display name is still the same tag.
  EXPECT_EQ(tagOf(5, "a"), tagOf(5, "b"));
  EXPECT_NE(tagOf(5, "a"), tagOf(6, "a"));
  EXPECT_NE(ForumV2Attachment::vote(poll()), ForumV2Attachment::vote(poll()));
  // The same text in another form is a different picture, and below, a different attachment when
  // it is a link.
  EXPECT_NE(remote("https://a.test/1.jpg"),
            ForumV2Attachment::media(ForumV2Media::albumImage("https://a.test/1.jpg")));
  EXPECT_EQ(remote("https://a.test/1.jpg"), remote("https://a.test/1.jpg"));
  EXPECT_NE(remote("https://a.test/1.jpg"), ForumV2Attachment::link("https://a.test/1.jpg"));
  auto key = ForumV2AdhocImageKey{platform::UUID::random()};
  EXPECT_EQ(ForumV2Media::adhocImage(key), ForumV2Media::adhocImage(key));
  // 13 characters of prefix and 36 of UUID text with its hyphens make 49.
  EXPECT_EQ(key.adhocImageStoreKey().size(), 49u);
  EXPECT_EQ(key.adhocImageStoreKey().rfind("forumV2Adhoc_", 0), 0u);
}

TEST(ForumV2AttachmentTest, ListsWithAPollEqualOnlyAnUnchangedCopy) {
  ForumV2AttachmentList list{remote("https://a.test/1.jpg"), ForumV2Attachment::vote(poll())};
  ForumV2AttachmentList copy = list;
  // Holds only because both lists still share one storage; comparing element by element would fail
  // at the poll.
  EXPECT_EQ(list, copy);
  ForumV2AttachmentList rebuilt{remote("https://a.test/1.jpg"), ForumV2Attachment::vote(poll())};
  EXPECT_NE(list, rebuilt);
  // Gives the copy its own storage before the tag is added, so the copy has three items and the
  // original still two.
  copy.mutableItems().push_back(tagOf(1, "x"));
  EXPECT_NE(list, copy);
  EXPECT_EQ(list.size(), 2u);  // the original kept its own items
  // A list made without items and one made from an empty vector must be equal, although only the
  // second was given a storage.
  EXPECT_EQ(ForumV2AttachmentList{}, ForumV2AttachmentList(std::vector<ForumV2Attachment>{}));
  // With separate storages the elements are compared, and tags with the same uid match whatever
  // their names.
  EXPECT_EQ(ForumV2AttachmentList{tagOf(1, "a")}, ForumV2AttachmentList{tagOf(1, "b")});
}

TEST(ForumV2AttachmentTest, OlderForumAttachmentsKeepImagesAndLinks) {
  auto key = ForumV2AdhocImageKey{platform::UUID::random()};
  // The tag and the poll stand before and between the kept items, so the results must close up:
  // the link moves from index 3 to 1, the album image from 4 to 2 and the device image from 5 to
  // 3.
  ForumV2AttachmentList list{tagOf(1, "x"),
                             remote("https://a.test/1.jpg"),
                             ForumV2Attachment::vote(poll()),
                             ForumV2Attachment::link("https://v.test/w"),
                             ForumV2Attachment::media(ForumV2Media::albumImage("ALB/1")),
                             ForumV2Attachment::media(ForumV2Media::adhocImage(key))};
  auto older = kwForumThreadAttachmentsFromForumV2Attachments(list);
  ASSERT_EQ(older.size(), 4u);
  EXPECT_EQ(older[0], KWForumThreadAttachment::imageWithURL("https://a.test/1.jpg"));
  EXPECT_EQ(older[1], KWForumThreadAttachment::linkWithURL("https://v.test/w"));
  EXPECT_EQ(older[2], KWForumThreadAttachment::localImageWithAssetIdentifier("ALB/1"));
  // The older form takes the full store key with its prefix, not the bare UUID.
  EXPECT_EQ(older[3], KWForumThreadAttachment::localImageWithKey(key.adhocImageStoreKey()));
  EXPECT_TRUE(kwForumThreadAttachmentsFromForumV2Attachments({}).empty());
}

TEST(ForumV2AttachmentTest, DefaultTypesLeaveOutVote) {
  auto types = defaultAttachmentTypes();
  // Six types less the poll; a new type changes this count unless the default set leaves it out.
  EXPECT_EQ(types.size(), 5u);
  EXPECT_FALSE(types.count(ForumV2AttachmentType::vote));
}

}  // namespace
}  // namespace tolvan
