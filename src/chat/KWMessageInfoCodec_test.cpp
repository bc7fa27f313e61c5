/*
 * Checks the codec from both ends: hand-built protocol objects are decoded and compared with the
 * expected elements and users, and elements are encoded through a stored record and decoded again.
 * The plain tests need no store and also cover the archive format, including JSON numbers that
 * don't fit their fields. The store tests share a fixture whose sent() writes an element to a
 * record, builds the info and feeds it to a second record, leaving the result in roundTrip. Exact
 * bytes are compared where a round trip alone would hide a difference.
 */
#include "chat/KWMessageInfoCodec.h"

#include <gtest/gtest.h>

#include "chat/KWMessageElementArchive.h"
#include "protocol/MoxClientDataImageInfo.h"
#include "protocol/MoxClientDataRichTextInfo.h"
#include "protocol/MoxDataAppMessage.h"
#include "protocol/MoxDataEventMessage.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataNotificationMessage.h"
#include "protocol/MoxDataRequestInfo.h"
#include "protocol/MoxDataUidList.h"
#include "protocol/body/KWMessageBodyCodec.h"
#include "store/MoxMessage.h"
#include "store/MoxStoreTestSupport.h"
#include "util/JSONNumberEdgeValues.h"

namespace tolvan {
namespace {

// The current user in these tests. The other user ids differ from it, so a wrongly filtered id
// shows up in the expected lists.
constexpr uint64_t kCodecMe = 1;

std::vector<uint8_t> bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

// Leaves the side data and the other fields unset, so a rich text info built here is decoded
// without pictures.
MoxDataMessageInfo infoOf(uint32_t type, std::vector<uint8_t> message) {
  MoxDataMessageInfo info;
  info.setMessageType(type);
  info.setMessage(std::move(message));
  return info;
}

// Each case pairs an info with the kind and users it must give. In the buddy add the current user
// is the uid and is dropped, leaving related id 7; in the request the current user is the target,
// leaving requester 8. The member add keeps the current user, and type 99 matches no branch of the
// decoder.
TEST(KWMessageInfoCodec, DecodesEachKindAndNamesItsUsers) {
  const KWMessageBodyCodec codec;
  MoxDataUidList members;
  members.setUids({kCodecMe, 5, 6});
  MoxDataEventMessage memberAdd;
  memberAdd.setEventType(769);
  memberAdd.setData(members.convertToData());
  MoxDataEventMessage buddyAdd;
  buddyAdd.setEventType(257);
  buddyAdd.setUid(kCodecMe);
  buddyAdd.setRelatedId(7);
  MoxDataRequestInfo request;
  request.setRequestType(257);
  request.setRequesterUid(8);
  request.setTargetId(kCodecMe);

  struct Case {
    MoxDataMessageInfo info;
    KWMessageElement::Type type;
    std::vector<uint64_t> users;
  } cases[] = {
      {infoOf(1, bytes("a &lt; b")), KWMessageElement::RichText, {}},
      {infoOf(10, memberAdd.convertToData()),
       KWMessageElement::Event,
       {kCodecMe, 5, 6}},  // members include me
      {infoOf(10, buddyAdd.convertToData()), KWMessageElement::Event, {7}},
      {infoOf(12, request.convertToData()), KWMessageElement::Request, {8}},
      {infoOf(99, bytes("x")), KWMessageElement::Unknown, {}},
      {infoOf(10, bytes("\xff\xff\xff")), KWMessageElement::Event, {}},  // damaged body still gives the kind
  };
  for (const auto& c : cases) {
    auto got = kwDecodeMessageInfo(c.info, codec, kCodecMe);
    // Stops the test before elements[0] is read from an empty list.
    ASSERT_EQ(got.elements.size(), 1u);
    EXPECT_EQ(got.elements[0].type, c.type);
    EXPECT_EQ(got.userIDs, c.users);
  }
  // The loop compares kinds and users alone, so the decoded content is checked separately: the
  // entity has to come back as a plain character, and the event element has to keep its member
  // list.
  EXPECT_EQ(kwDecodeMessageInfo(infoOf(1, bytes("a &lt; b")), codec, kCodecMe).elements[0].runs.at(0).text,
            "a < b");
  EXPECT_EQ(
      kwDecodeMessageInfo(infoOf(10, memberAdd.convertToData()), codec, kCodecMe).elements[0].event->uids,
      (std::vector<uint64_t>{kCodecMe, 5, 6}));
}

// A request's own words and a notification's link, title and icon survive
// decoding and the stored archive (older archives read without them).
TEST(KWMessageInfoCodec, RequestWordsAndNotificationLinksSurviveTheArchive) {
  // The notification has no title and the request no target, so absent fields pass through
  // decoding here as well. Two links are used so that a decoder keeping just the first would fail.
  const KWMessageBodyCodec codec;
  MoxDataRequestInfo request;
  request.setRequestType(257);
  request.setRequesterUid(8);
  request.setRequestMessage(bytes("add me?"));
  MoxDataNotificationMessage note;
  note.setContent("Season 3");
  note.setLinks({"https://news.example/s3", "https://news.example/other"});
  note.setLinkName("Read more");
  note.setIcon("https://cdn.example/i.png");
  const auto req = kwDecodeMessageInfo(infoOf(12, request.convertToData()), codec, kCodecMe).elements.at(0);
  const auto notif = kwDecodeMessageInfo(infoOf(11, note.convertToData()), codec, kCodecMe).elements.at(0);
  EXPECT_EQ(req.request->requestMessage, "add me?");
  EXPECT_EQ(notif.notification->links.size(), 2u);
  const auto back = kwUnarchiveElements(kwArchiveElements({req, notif}));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].request.get(), req.request.get());
  EXPECT_EQ(back[1].notification.get(), notif.notification.get());
}

// A stored element list in its JSON form with numbers its fields cannot hold:
// each such field keeps its default (never a wrapped or truncated value), the
// rest of the element is read.
TEST(KWMessageInfoCodec, ArchivedJSONNumbersOutOfRangeReadAsTheDefault) {
  for (std::string_view edge : kJSONNumberEdgeValues) {
    const std::string e(edge);
    // The edge value goes into five places: event type, uid, the first entry of uids, image kind
    // and width. The valid numbers beside them, 5, 7 and 10, show that one bad field doesn't spoil
    // its neighbours.
    const std::string text = R"([{"type":4,"event":{"event_type":)" + e + R"(,"uid":)" + e +
                             R"(,"related_id":5,"uids":[)" + e + R"(,7]}},{"type":3,"image_kind":)" + e +
                             R"(,"image":{"width":)" + e + R"(,"height":10,"image_type":4294967298}}])";
    const auto back = kwUnarchiveElements(bytes(text));
    ASSERT_EQ(back.size(), 2u) << edge;
    ASSERT_EQ(back[0].type, KWMessageElement::Event) << edge;
    EXPECT_EQ(back[0].event->eventType, 0u) << edge;
    EXPECT_EQ(back[0].event->uid, 0u) << edge;
    EXPECT_EQ(back[0].event->relatedID, 5u) << edge;
    // A list entry that doesn't fit is left out, not replaced by 0, so [edge, 7] reads as {7}.
    EXPECT_EQ(back[0].event->uids, std::vector<uint64_t>{7}) << edge;
    ASSERT_EQ(back[1].type, KWMessageElement::Image) << edge;
    EXPECT_EQ(back[1].imageKind, 0) << edge;
    ASSERT_TRUE(back[1].imageInfo) << edge;
    EXPECT_EQ(back[1].imageInfo->width, 0u) << edge;
    EXPECT_EQ(back[1].imageInfo->height, 10u) << edge;
    // Cut to 32 bits the number would read as 2, so 0 shows that it was rejected and not wrapped.
    EXPECT_EQ(back[1].imageInfo->imageType, 0u) << edge;  // 2^32 + 2 is no 32-bit type
  }
}

// Gives each test a store to create records in and carries an element through the whole path from
// outgoing record to received one.
class KWMessageInfoCodecStore : public testing::MoxStoreTest {
 protected:
  // The info a stored record with `element` would send, or null.
  std::shared_ptr<MoxDataMessageInfo> sent(const KWMessageElement& element) {
    std::shared_ptr<MoxDataMessageInfo> info;
    // info and roundTrip are used as soon as this call returns, so the block must have run by
    // then.
    onPrivate([&](platform::store::ObjectContext& ctx) {
      MoxMessage m(ctx.insertNewObject(MoxMessage::kEntityName));
      m.setChatIDValue(5);
      m.setChatTypeValue(3);
      m.setSeqIDValue(9);
      // Not a whole second on purpose of the check below: 12,345,678 ms must be sent as 12,345 s,
      // cut and not rounded up to 12,346.
      m.setCreateTimeValue(platform::WallTime(std::chrono::milliseconds(12'345'678)));
      kwSetOutgoingElement(m, element);
      info = kwMessageInfo(m);
      if (info) {
        // What the receiving side stores from it.
        MoxMessage received(ctx.insertNewObject(MoxMessage::kEntityName));
        kwUpdateMessageContentWithMoxDataMessageInfo(received, *info, KWMessageBodyCodec(), kCodecMe);
        roundTrip = kwUnarchiveElements(received.messageValue());
      }
    });
    return info;
  }
  // The elements the receiving record got from the last info built. When sent() returns null this
  // keeps its earlier value, so it means something only after a successful send.
  std::vector<KWMessageElement> roundTrip;
};

TEST_F(KWMessageInfoCodecStore, SendableKindsRoundTrip) {
  KWRichTextRun emoticon;
  emoticon.type = KWRichTextRun::Emoticon;
  emoticon.path = "em/1.png";
  // The empty and zero fields are left out when encoding, or sent as 0 for the image type, and
  // read back as the same values, so the whole element can still compare equal.
  emoticon.imageInfo = KWImageInfo{"m5", "", 0, "", 0, 0, ""};
  KWRichTextRun link;
  link.type = KWRichTextRun::Link;
  link.url = "https://x.org/?a=1";
  link.text = "x";
  const std::vector<KWMessageElement> sendable = {
      KWMessageElement::richText({KWRichTextRun::plain("1 < 2 & \"q\""), emoticon, link}),
      KWMessageElement::ofApp({3, std::string("T"), "t", "m", {"u"}}),
      KWMessageElement::ofApp(
          {2, std::string("G"), "", "m", {}, 77u, "open", "tag", "ext", "https://files/g"}),
      KWMessageElement::ofSticker({2, "n", "p", "f"}),
      kwImageElementFromUpload("file", "md5", "https://files/file", 10.7, 20.2),
  };
  for (const auto& element : sendable) {
    auto info = sent(element);
    ASSERT_TRUE(info) << element.type;
    EXPECT_EQ(info->sessionId(), 5u);
    EXPECT_EQ(info->uniqueId(), 9u);
    EXPECT_EQ(info->createTime(), 12'345u);
    ASSERT_EQ(roundTrip.size(), 1u);
    // The image is checked by single fields: its width of 10.7 was already cut to 10 when the
    // element was made, and the upload's file name must return as the file id.
    if (element.type == KWMessageElement::Image) {
      ASSERT_TRUE(roundTrip[0].imageInfo);
      EXPECT_EQ(roundTrip[0].imageInfo->width, 10u);
      EXPECT_EQ(roundTrip[0].imageInfo->fileID, "file");
    } else {
      EXPECT_EQ(roundTrip[0], element) << element.type;
    }
  }
  // Pins the body byte for byte, including the space before the slash that closes img and its
  // absence in lnk. The equals sign inside the address is escaped too, as &equal;.
  EXPECT_EQ(sent(sendable[0])->message(),
            bytes("1 &lt; 2 &amp; &quot;q&quot;<img type=\"0\" path=\"em/1.png\" md5=\"m5\" />"
                  "<lnk href=\"https://x.org/?a&equal;1\" text=\"x\"/>"));

  // An empty field of a share stays unset.
  const auto game = sent(sendable[2]);
  EXPECT_FALSE(
      MoxDataAppMessage::objectFromData(MoxByteView(game->message()->data(), game->message()->size()))
          ->text());

  // These kinds reach the default branch of kwEncodeSendableElement, so no info may come back.
  for (const auto& unsendable : {KWMessageElement::ofEvent({}), KWMessageElement::ofRequest({}),
                                 KWMessageElement::ofNotification({}), KWMessageElement::unknownElement()}) {
    EXPECT_FALSE(sent(unsendable)) << unsendable.type;
  }
}

// The side data lists the pictures the body's tags refer to and is absent
// when they refer to none: a sticker or an image without picture info sends
// none, like plain text.
TEST_F(KWMessageInfoCodecStore, SideDataOnlyWhenThereIsAPictureToCarry) {
  const KWImageInfo picture{"m5", "f", 1, "", 0, 0, ""};
  KWMessageElement sticker;
  sticker.type = KWMessageElement::Sticker;
  sticker.path = "st/1.png";
  KWMessageElement image;
  image.type = KWMessageElement::Image;
  image.imageKind = KWMessageElement::FileService;
  KWRichTextRun emoticon;
  emoticon.type = KWRichTextRun::Emoticon;
  emoticon.path = "em/1.png";
  struct Case {
    const char* name;
    KWMessageElement element;
    bool carriesPicture;
  };
  // The list holds copies, so these three cases keep their elements without a picture when the
  // originals get one below. Moving that assignment up would turn them into picture cases.
  std::vector<Case> cases = {{"sticker", sticker, false}, {"image", image, false}};
  cases.push_back({"emoticon", KWMessageElement::richText({KWRichTextRun::plain("a"), emoticon}), false});
  sticker.imageInfo = image.imageInfo = emoticon.imageInfo = picture;
  cases.push_back({"sticker with picture", sticker, true});
  cases.push_back({"image with picture", image, true});
  cases.push_back({"emoticon with picture", KWMessageElement::richText({emoticon}), true});
  for (const auto& c : cases) {
    auto info = sent(c.element);
    ASSERT_TRUE(info) << c.name;
    EXPECT_EQ(info->messageType(), 1u) << c.name;
    // Compares presence, not size: side data that is there but empty would fail the cases without
    // a picture.
    ASSERT_EQ(info->data().has_value(), c.carriesPicture) << c.name;
    if (!c.carriesPicture) continue;
    auto side =
        MoxClientDataRichTextInfo::objectFromData(MoxByteView(info->data()->data(), info->data()->size()));
    ASSERT_TRUE(side) << c.name;
    ASSERT_EQ(side->images().size(), 1u) << c.name;
    EXPECT_EQ(side->images()[0]->md5(), bytes("m5")) << c.name;
  }
}

}  // namespace
}  // namespace tolvan
