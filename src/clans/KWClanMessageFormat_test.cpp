// The clan message forms: attachment lines, the received form into
// elements, the send form and the history replies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chat/KWClanRecords.h"
#include "chat/KWMessageVM.h"
#include "clans/KWClanChatManager.h"
#include "clans/KWClanMessageAttachment.h"
#include "clans/KWClanMessageReader.h"
#include "clans/KWClanMessageWriter.h"
#include "protocol/MoxDataAppMessage.h"
#include "protocol/MoxDataClanMessageSendRequest.h"
#include "util/JSONNumberEdgeValues.h"

namespace tolvan {
namespace {

// Thirty-two lower-case hex digits, the md5 form the emoticon line asks for; the table below shows
// the same digits in upper case refused.
const std::string kMd5 = "0123456789abcdef0123456789abcdef";
// Also 32 characters, but the z's are no hex digits. The screenshot and game readers take it while
// the emoticon reader doesn't, so a line with this name can't pass for an emoticon.
const std::string kShot = "zzzz56789abcdef0123456789abcdefz";

// Puts the 76-byte font header in front of a body. The reader checks only that the header is there
// and skips its content, so received("") is the shortest message with a valid form.
platform::Bytes received(const std::string& body) {
  std::string text(76, '\0');
  text[4] = 14;
  text += body;
  return {text.begin(), text.end()};
}
platform::Bytes bytes(const std::string& s) {
  return {s.begin(), s.end()};
}
// A zero byte and 32 bytes of md5 make the 33 bytes the reader steps over. The explicit count is
// needed because a zero in a plain C string literal would end it.
std::string marker(const std::string& md5) {
  return std::string(1, '\0') + md5;
}

// Checks which reader claims a line. The kinds are indices into the KWClanMessageAttachment
// variant, so reordering its alternatives changes the expected numbers here.
TEST(KWClanMessageAttachmentTest, LineFormsTable) {
  struct Case {
    std::string line;
    int kind;  // -1 none, else the variant index
  };
  // The near misses matter most: upper-case hex and the .jpeg ending are refused. Text that isn't
  // valid JSON still counts as a game share when app_request follows it.
  const Case cases[] = {
      {kMd5 + " emoji/smile.png", 0},
      {"0123456789ABCDEF0123456789ABCDEF emoji/smile.png", -1},
      {kMd5 + " emoji/smile.jpeg", -1},
      {"http://x/a.png " + kShot, 1},
      {"u1 u2 77-" + kShot + "-100-2-64", 1},
      {R"({"type":"link"} app_request)", 2},
      {"{broken app_request", 2},
      {"nothing here", -1},
  };
  for (const auto& c : cases) {
    // An absent attachment is mapped to -1, which no variant index can equal, so one comparison
    // covers both outcomes.
    auto a = KWClanMessageAttachmentFactory::attachmentFromString(c.line);
    EXPECT_EQ(a ? int(a->index()) : -1, c.kind) << c.line;
  }
}

TEST(KWClanMessageAttachmentTest, ScreenshotAndGameFields) {
  // The short form has one address, and it fills both url and urlCDN.
  auto shortForm = KWClanMessageAttachmentScreenshot::attachmentFromString("http://x/a.png " + kShot);
  ASSERT_TRUE(shortForm);
  EXPECT_EQ(shortForm->url, "http://x/a.png");
  EXPECT_EQ(shortForm->urlCDN, "http://x/a.png");
  auto longForm = KWClanMessageAttachmentScreenshot::attachmentFromString("u1 u2 77-" + kShot + "-100-2-64");
  ASSERT_TRUE(longForm);
  // In the long form each address gains the suffix .00000, so u1 becomes u1.00000. The dashed part
  // gives fileID 77, the md5, size 100 and segment size 64; the 2 between the sizes isn't checked
  // here.
  EXPECT_EQ(longForm->url, "u1.00000");
  EXPECT_EQ(longForm->urlCDN, "u2.00000");
  EXPECT_EQ(longForm->fileID, "77");
  EXPECT_EQ(longForm->fileSize, 100u);
  EXPECT_EQ(longForm->segmentSize, 64u);

  // The one JSON key "image" feeds two fields: a 32-character name like kShot lands in imageMD5
  // and leaves imageURL absent, while an address lands in imageURL.
  auto byMd5 =
      KWClanMessageAttachmentGame::attachmentFromString(R"({"image":")" + kShot + R"("} app_request)");
  ASSERT_TRUE(byMd5);
  EXPECT_EQ(byMd5->imageMD5, kShot);
  EXPECT_FALSE(byMd5->imageURL);
  auto byURL = KWClanMessageAttachmentGame::attachmentFromString(
      R"({"image":"http://p/x.png","app_id":"12"} app_request)");
  ASSERT_TRUE(byURL);
  EXPECT_EQ(byURL->imageURL, "http://p/x.png");
  // The id was sent as the string "12", so numbers in quotes are read too.
  EXPECT_EQ(byURL->appId, 12);
  // A game id another member sent that is no 32-bit whole number is absent.
  for (std::string_view edge : kJSONNumberEdgeValues) {
    // The shared edge values include -1, which a signed 32-bit id can hold, so it is left out of
    // the refusals.
    if (edge == "-1") continue;  // a value of this signed field
    auto game = KWClanMessageAttachmentGame::attachmentFromString(R"({"image":"http://p/x.png","app_id":)" +
                                                                  std::string(edge) + "} app_request");
    ASSERT_TRUE(game) << edge;
    EXPECT_FALSE(game->appId) << edge;
  }
  // Each value lies just where a narrowing cast would hide the error: 4294967308 is 2^32 + 12 and
  // would wrap to 12, and -2147483649 would wrap to 2147483647. Quoted and bare numbers must both
  // be refused.
  for (const char* text : {R"("4294967308")", "4294967308", R"("-2147483649")"}) {
    auto game = KWClanMessageAttachmentGame::attachmentFromString(R"({"image":"http://p/x.png","app_id":)" +
                                                                  std::string(text) + "} app_request");
    ASSERT_TRUE(game) << text;
    EXPECT_FALSE(game->appId) << text;
  }
  // Broken JSON still gives an attachment, only with its fields absent; a caller can't take a
  // returned game share as proof that the JSON was readable.
  auto broken = KWClanMessageAttachmentGame::attachmentFromString("{not json app_request");
  ASSERT_TRUE(broken);
  EXPECT_FALSE(broken->title);
  // A long line without any form ends quickly and gives nothing.
  EXPECT_FALSE(KWClanMessageAttachmentFactory::attachmentFromString(std::string(20000, ' ')));
}

// Three text lines give two attachments. The first ends in a backslash, so it is joined with the
// second into one game share; the third is the emoticon, and the backward walk puts it at index 0.
TEST(KWClanMessageAttachmentTest, ContinuedLinesJoinAndListRunsBackwards) {
  const std::string text = R"({"title":"ab",\)"
                           "\n"
                           R"("type":"request"} app_request)"
                           "\n" +
                           kMd5 + " e/x.gif";
  auto list = KWClanMessageReader::attachments(text);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].index(), 0u);  // the last line first
  auto game = std::get_if<KWClanMessageAttachmentGame>(&list[1]);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->title, "ab");
  EXPECT_EQ(game->messageType, "request");
}

// Runs the reader on a fresh builder. An empty attachment string is passed as an absent one, so
// tests that leave it out cover the nullopt path.
KWClanMessageBuilder parse(const KWClanMessageReader& reader, const std::optional<platform::Bytes>& text,
                           const std::string& attachment = {}) {
  KWClanMessageBuilder b;
  reader.updateWithMessageData(b, text, attachment.empty() ? std::nullopt : std::optional(bytes(attachment)));
  return b;
}

TEST(KWClanMessageReaderTest, BodiesIntoElements) {
  KWClanMessageReader::Services services;
  // Only kMd5 is an inline emoticon; any other md5 is answered with 2, the sticker kind. The two
  // cases below differ in this answer, not in the form of their lines.
  services.emoticonTypeForMd5 = [](const std::string& md5) { return md5 == kMd5 ? 0 : 2; };
  KWClanMessageReader reader(services);

  // Exactly 76 bytes: the header is complete and the body empty, which gives a rich text element
  // without runs and not the unknown element.
  auto empty = parse(reader, received(""));
  ASSERT_EQ(empty.elements.size(), 1u);
  EXPECT_EQ(empty.elements[0].type, KWMessageElement::RichText);
  EXPECT_TRUE(empty.elements[0].runs.empty());
  EXPECT_EQ(empty.messageType, 1u);
  // One byte short of the header, so the message can't be read and becomes the unknown element.
  auto tooShort = parse(reader, platform::Bytes(75, 0));
  ASSERT_EQ(tooShort.elements.size(), 1u);
  EXPECT_EQ(tooShort.elements[0].type, KWMessageElement::Unknown);

  // The emoticon joins the rich text opened by "Hi", and "!" joins it as well: one element with
  // three runs.
  auto inline3 = parse(reader, received("Hi" + marker(kMd5) + "!"), kMd5 + " e/smile.png");
  ASSERT_EQ(inline3.elements.size(), 1u);
  ASSERT_EQ(inline3.elements[0].runs.size(), 3u);
  EXPECT_EQ(inline3.elements[0].runs[1].type, KWRichTextRun::Emoticon);
  EXPECT_EQ(inline3.elements[0].runs[1].path, "e/smile.png");

  const std::string sticker = "fedcba9876543210fedcba9876543210";
  auto split = parse(reader, received("Hi" + marker(sticker) + "!"), sticker + " s/cat.gif");
  // A sticker is an element of its own, so it closes the rich text before it, and the "!" after it
  // has to open a new one.
  ASSERT_EQ(split.elements.size(), 3u);
  EXPECT_EQ(split.elements[1].type, KWMessageElement::Sticker);
  EXPECT_EQ(split.elements[2].runs[0].text, "!");

  // A zero byte too near the end is text; entities are undone before a
  // marker as well as after it.
  auto tail = parse(reader, received("a&lt;" + marker(kMd5) + "b&gt;" + std::string(1, '\0') + "xy"));
  ASSERT_EQ(tail.elements.size(), 1u);
  // The marker has no attachment line, so it leaves no run, yet it still parts the text in two.
  // The later zero byte has only 3 bytes left from its position, fewer than the 33 of a marker,
  // and stays in the text.
  ASSERT_EQ(tail.elements[0].runs.size(), 2u);
  EXPECT_EQ(tail.elements[0].runs[0].text, "a<");
  EXPECT_EQ(tail.elements[0].runs[1].text, std::string("b>") + '\0' + "xy");

  // A picture of another scheme is never fetched.
  auto shot = parse(reader, received(marker(kShot)), "file:///etc/passwd " + kShot);
  // The picture keeps its place in the message as an Image element; only its address is blanked.
  ASSERT_EQ(shot.elements.size(), 1u);
  EXPECT_EQ(shot.elements[0].type, KWMessageElement::Image);
  EXPECT_TRUE(shot.elements[0].imageURL.empty());
  auto web = parse(reader, received(marker(kShot)), "https://cdn/x.png " + kShot);
  EXPECT_EQ(web.elements[0].imageURL, "https://cdn/x.png");
}

TEST(KWClanMessageReaderTest, GameShares) {
  KWClanMessageReader reader;
  // The raw string needs the delimiter x because alert(1)" contains the sequence that would end a
  // plain one.
  const std::string line = R"({"title":"T","message":"M","type":"image","image":")" + kShot +
                           R"x(","url":"javascript:alert(1)","app_id":5} app_request)x";
  // The game names its picture by md5, so the address comes from the screenshot line with the same
  // md5. The javascript address is no web address and leaves uris empty.
  auto withShot = parse(reader, received(""), "https://cdn/s.png " + kShot + "\n" + line);
  EXPECT_EQ(withShot.messageType, 13u);
  ASSERT_EQ(withShot.elements.size(), 1u);
  EXPECT_EQ(withShot.elements[0].type, KWMessageElement::App);
  EXPECT_EQ(withShot.elements[0].app->image, "https://cdn/s.png");
  EXPECT_TRUE(withShot.elements[0].app->uris.empty());
  EXPECT_EQ(withShot.elements[0].app->displayType, 2u);
  // Without a screenshot line the md5 leads to no address: the share is still an App element, with
  // an empty image.
  auto noShot = parse(reader, received(""), line);
  EXPECT_TRUE(noShot.elements[0].app->image.empty());
  auto unknown = parse(reader, received(""), R"({"type":"dance"} app_request)");
  // The message type is set to 13 before the game's own type matters, so even an unknown share is
  // stored as an app message.
  EXPECT_EQ(unknown.messageType, 13u);
  EXPECT_EQ(unknown.elements[0].type, KWMessageElement::Unknown);
}

// Wraps one element in a message with fixed ids and gives its request, or null where the element
// has no clan form.
std::shared_ptr<MoxDataClanMessageSendRequest> sendForm(KWMessageElement e) {
  KWClanMessageBuilder b;
  b.messageID = KWMessageObjectID(KWChatObjectID(80001, 6), 0, 0x10042);
  b.elements = {std::move(e)};
  return KWClanMessageWriter::messageInfoForMsg(KWMessageVM(b));
}

// A null request or an absent message gives an empty string, so a failed encoding shows up as a
// mismatch and not as a crash.
std::string messageText(const std::shared_ptr<MoxDataClanMessageSendRequest>& r) {
  return r && r->message() ? std::string(r->message()->begin(), r->message()->end()) : std::string();
}

TEST(KWClanMessageWriterTest, SendForms) {
  KWRichTextRun link;
  link.type = KWRichTextRun::Link;
  link.url = "https://x";
  link.text = "x=y";
  auto text = sendForm(KWMessageElement::richText({KWRichTextRun::plain("a<b"), link}));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->clanId(), 80001u);
  // 0x10042 needs more than 16 bits; cut to 16 it would come out as 0x42.
  EXPECT_EQ(text->sequenceId(), 0x10042);
  EXPECT_EQ(text->messageType(), 1u);
  EXPECT_EQ(messageText(text), R"(a&lt;b<lnk href="https://x" text="x&equal;y"/>)");
  EXPECT_FALSE(text->data());

  KWMessageElement image;
  image.type = KWMessageElement::Image;
  image.imageKind = KWMessageElement::OutsideURL;
  image.imageInfo = KWImageInfo{.md5 = kMd5, .imageType = 3};
  EXPECT_EQ(messageText(sendForm(image)), R"(<img type="3" md5=")" + kMd5 + R"(" />)");
  // Only imageKind changes here. The attribute goes from 3 to 2 while imageInfo.imageType stays 3,
  // so the kind decides the type that is written.
  image.imageKind = KWMessageElement::FileService;
  EXPECT_EQ(messageText(sendForm(image)), R"(<img type="2" md5=")" + kMd5 + R"(" />)");
  EXPECT_TRUE(sendForm(image)->data());
  // Side data only where there is a picture to carry, as in the other chats.
  KWMessageElement sticker;
  sticker.type = KWMessageElement::Sticker;
  sticker.path = "st/1.png";
  EXPECT_EQ(messageText(sendForm(sticker)), R"(<img type="1" path="st/1.png" md5=""/>)");
  EXPECT_FALSE(sendForm(sticker)->data());

  KWAppInfo app;
  app.displayType = 3;
  app.title = "T";
  auto share = sendForm(KWMessageElement::ofApp(app));
  ASSERT_TRUE(share);
  EXPECT_EQ(share->messageType(), 13u);
  EXPECT_EQ(MoxDataAppMessage::objectFromData(*share->message())->title(), "T");

  // Two ways to get null: an event has no send form, and a default message has no element to send.
  EXPECT_FALSE(sendForm(KWMessageElement::ofEvent({})));
  EXPECT_FALSE(KWClanMessageWriter::messageInfoForMsg(KWMessageVM()));

  // A forwarded element keeps the type the other chats store for it.
  KWMessageElement storeSticker;
  // Sending a store sticker to a clan gives null, yet forwarding must still find its stored type,
  // 30; the two paths have separate rules.
  storeSticker.type = KWMessageElement::StoreSticker;
  EXPECT_EQ(KWClanMessageWriter::messageTypeForForwardedElement(storeSticker), 30u);
  KWMessageElement request;
  request.type = KWMessageElement::Request;
  EXPECT_EQ(KWClanMessageWriter::messageTypeForForwardedElement(request), 12u);
}

// History replies: the newest 20 records whatever the server sends, newest
// first across tables; a record whose number or time is not a whole number
// of its range is skipped, never wrapped; anything but an object with
// "Tables" is malformed.
TEST(KWClanHistoryReplyTest, CapsPagesAndSkipsBadRecords) {
  auto record = [](uint64_t i) { return nlohmann::json{{"I", i}, {"T", 1700000000}, {"S", 7}}; };
  nlohmann::json older = nlohmann::json::array(), newer = nlohmann::json::array();
  // Thirty good records in the older table alone exceed the cap of 20, so the reply must be cut.
  for (uint64_t i = 0; i < 30; ++i) older.push_back(record(i));
  newer.push_back(record(100));
  newer.push_back({{"I", 101}, {"T", uint64_t{1} << 33}});  // past 32-bit seconds
  newer.push_back({{"I", 1.5}, {"T", 1}});
  newer.push_back({{"I", -1}, {"T", 1}});
  newer.push_back({{"T", 1}});
  newer.push_back("not a record");
  newer.push_back({{"I", 102}, {"T", 1700000001}, {"C", "aGk="}});
  // The stray 3 among the tables must be passed over without spoiling the rest of the reply.
  const nlohmann::json reply = {{"Tables", {{{"Records", older}}, {{"Records", newer}}, 3}}};
  auto read = KWClanChatManager::readHistoryReply(reply);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), KWClanChatManager::kHistoryRecordCap);
  EXPECT_EQ((*read)[0].recordNumber, 102u);
  EXPECT_EQ((*read)[0].text, bytes("hi"));
  EXPECT_EQ((*read)[1].recordNumber, 100u);
  EXPECT_EQ((*read)[1].fromUserID, 7u);
  EXPECT_EQ((*read)[2].recordNumber, 29u);
  // The newer table gives two valid records, 102 and 100, which leaves 18 places for the older
  // one: 29 down to 12.
  EXPECT_EQ(read->back().recordNumber, 29u - 17u);
  for (const auto& bad : {nlohmann::json::array(), nlohmann::json{{"Tables", 1}},
                          nlohmann::json{{"tables", {}}}, nlohmann::json("Tables")})
    EXPECT_FALSE(KWClanChatManager::readHistoryReply(bad)) << bad.dump();
  // An empty list of tables is a valid reply without records, distinct from the malformed ones
  // above.
  EXPECT_TRUE(KWClanChatManager::readHistoryReply({{"Tables", nlohmann::json::array()}})->empty());
}

}  // namespace
}  // namespace tolvan
