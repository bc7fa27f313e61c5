// The wrapper mechanism, shown on a few representative messages: presence,
// text and bytes rules, repeated fields, parse verdicts, copies, equality and
// the log description.

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol/MoxClientDataVoiceData.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataEmptyPacket.h"
#include "protocol/MoxDataIMMessageInfo.h"
#include "protocol/MoxDataLoginReplyData.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataNotificationMessage.h"
#include "protocol/MoxDataTagBuddyUpdateInfo.h"
#include "protocol/MoxDataTagInfo.h"
#include "protocol/MoxDataUserAppStatusList.h"
#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserFullInfo.h"
#include "protocol/MoxDataUserStatus.h"
#include "protocol/MoxStreamStatsErrorReport.h"
#include "protocol/MoxStreamStatsPlayerErrorReportRequest.h"

namespace tolvan {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives back a second object built purely from the wire bytes, so a comparison with the original
// shows what survives writing and parsing.
template <class T>
std::shared_ptr<T> roundTrip(const T& object) {
  return T::objectFromData(object.convertToData());
}

TEST(MoxWrapperTest, EmptyInputGivesAWrapperWithAbsentFieldsAndEmptyLists) {
  auto status = MoxDataUserStatus::objectFromData(Bytes{});
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->uid());
  EXPECT_FALSE(status->status());
  EXPECT_TRUE(status->appLists().empty());
  // 0x08 is the key of field 1 with no value after it. objectFromData still returns an object for
  // such a body; the verdict on it comes from parseFromData.
  EXPECT_NE(MoxDataUserStatus::objectFromData(Bytes{0x08}), nullptr);
  EXPECT_TRUE(MoxDataUserStatus().convertToData().empty());
  EXPECT_TRUE(MoxDataEmptyPacket().convertToData().empty());
  EXPECT_TRUE(MoxDataEmptyPacket::objectFromData(Bytes{0x08, 0x01})->convertToData().empty());
}

TEST(MoxWrapperTest, ZeroFalseAndEmptyTextArePresentAndStayPresent) {
  MoxDataUserBasicInfo info;
  info.setVersion(0u);
  info.setUid(0u);
  info.setUsername(std::string());
  info.setAvatarId(Bytes{});
  const Bytes bytes = info.convertToData();
  // A key is the field number times eight plus the wire type: 0x08 and 0x10 are varint fields 1
  // and 2, 0x1A and 0x2A are length-delimited fields 3 and 5. Each is followed by one zero, the
  // value itself or the length of nothing.
  EXPECT_EQ(bytes, (Bytes{0x08, 0x00, 0x10, 0x00, 0x1A, 0x00, 0x2A, 0x00}));
  auto back = MoxDataUserBasicInfo::objectFromData(bytes);
  EXPECT_EQ(back->version(), 0u);
  EXPECT_EQ(back->uid(), 0u);
  EXPECT_EQ(back->username(), std::string());
  // Field 4 was not set and has no key in the bytes, so it reads as absent, while the empty
  // username next to it reads as present.
  EXPECT_FALSE(back->nickname());
  EXPECT_EQ(back->avatarId(), Bytes{});
  EXPECT_EQ(back->convertToData(), bytes);
}

TEST(MoxWrapperTest, EmptyNestedWrapperIsAPresentEmptySubMessage) {
  MoxDataUserFullInfo full;
  full.setBasicInfo(std::make_shared<MoxDataUserBasicInfo>());
  // Key 0x0A (field 1, length-delimited) and length 0. Without these two bytes the receiver could
  // not tell an empty sub-message from none.
  EXPECT_EQ(full.convertToData(), (Bytes{0x0A, 0x00}));
  auto back = roundTrip(full);
  ASSERT_NE(back->basicInfo(), nullptr);
  EXPECT_FALSE(back->basicInfo()->uid());
  EXPECT_EQ(back->moxInfo(), nullptr);
}

TEST(MoxWrapperTest, RepeatedFieldsKeepOrderAndAreWrittenUnpacked) {
  MoxDataTagBuddyUpdateInfo update;
  // The values are deliberately unsorted and include the largest one, so sorting or narrowing to
  // fewer bits would show.
  update.setTheNewTagIds({3, UINT64_MAX, 1});
  const Bytes bytes = update.convertToData();
  auto back = MoxDataTagBuddyUpdateInfo::objectFromData(bytes);
  EXPECT_EQ(back->theNewTagIds(), (std::vector<std::uint64_t>{3, UINT64_MAX, 1}));
  EXPECT_TRUE(back->deletedTagIds().empty());
  // Packed writing would start with 0x1A instead, the same field with the length-delimited wire
  // type.
  EXPECT_EQ(bytes[0], 0x18);  // field 3, varint: one key per element

  MoxDataUserStatus status;
  auto a = std::make_shared<MoxDataUserAppStatusList>();
  // Two of the three entries are empty messages. They still count after the round trip, since each
  // is written as a key and a zero length.
  status.setAppLists({a, nullptr, std::make_shared<MoxDataUserAppStatusList>()});
  // A null element has nothing to write.
  EXPECT_EQ(roundTrip(status)->appLists().size(), 2u);
}

TEST(MoxWrapperTest, Uint64AboveTwoToTheSixtyThirdAndNegativeInt32RoundTrip) {
  MoxDataIMMessageInfo message;
  // The top bit is set, so the value needs all 64 bits. A varint carries seven bits a byte: nine
  // bytes hold 63, hence ten here, plus one for the key.
  message.setSessionId(0x8000000000000001ull);
  message.setSequenceId(-1);
  const Bytes bytes = message.convertToData();
  // A negative int32 is a ten-byte varint on the wire.
  EXPECT_EQ(bytes.size(), 1u + 10u + 1u + 10u);
  auto back = MoxDataIMMessageInfo::objectFromData(bytes);
  EXPECT_EQ(back->sessionId(), 0x8000000000000001ull);
  EXPECT_EQ(back->sequenceId(), -1);
  message.setSequenceId(INT32_MIN);
  EXPECT_EQ(roundTrip(message)->sequenceId(), INT32_MIN);
}

TEST(MoxWrapperTest, InvalidUtf8TextReadsAsAbsentWhileBytesKeepEveryByte) {
  // 0xC3 opens a two-byte sequence, but 0x28 is a plain "(" and no continuation byte.
  const Bytes invalid = {0xC3, 0x28};
  // UserBasicInfo: field 3 `username` is text, field 5 `avatar_id` bytes.
  Bytes wire = {0x1A, 0x02, 0xC3, 0x28, 0x2A, 0x02, 0xC3, 0x28};
  auto info = MoxDataUserBasicInfo::objectFromData(wire);
  EXPECT_FALSE(info->username());
  EXPECT_EQ(info->avatarId(), invalid);

  // Four ways to be invalid: the surrogate U+D800, an overlong form of "/", U+110000 just above
  // the last code point, and a three-byte sequence that lacks its last byte.
  for (const Bytes& text :
       {Bytes{0xED, 0xA0, 0x80}, Bytes{0xC0, 0xAF}, Bytes{0xF4, 0x90, 0x80, 0x80}, Bytes{0xE2, 0x82}}) {
    Bytes w = {0x1A, static_cast<std::uint8_t>(text.size())};
    w.insert(w.end(), text.begin(), text.end());
    EXPECT_FALSE(MoxDataUserBasicInfo::objectFromData(w)->username()) << w.size();
  }
  // A well-formed four-byte sequence, U+1F600, shows that the cases above fail for their content
  // and not for their length.
  Bytes valid = {0x1A, 0x04, 0xF0, 0x9F, 0x98, 0x80};
  EXPECT_EQ(MoxDataUserBasicInfo::objectFromData(valid)->username(), "\xF0\x9F\x98\x80");

  // A repeated text element that is not UTF-8 stays in place as an empty text.
  Bytes links = {0x2A, 0x01, 'a', 0x2A, 0x02, 0xC3, 0x28, 0x2A, 0x01, 'b'};
  // Dropping the bad element instead would move "b" from index 2 to index 1.
  EXPECT_EQ(MoxDataNotificationMessage::objectFromData(links)->links(),
            (std::vector<std::string>{"a", "", "b"}));
}

TEST(MoxWrapperTest, TextStopsAtTheFirstZeroWhileBytesKeepZeros) {
  MoxDataUserBasicInfo info;
  // The explicit length 5 matters: built from the literal alone, the string would already end at
  // the zero and the wrapper would have nothing to cut.
  info.setNickname(std::string("ab\0cd", 5));
  info.setAvatarId(Bytes{'a', 0, 'b'});
  EXPECT_EQ(info.convertToData(), (Bytes{0x22, 0x02, 'a', 'b', 0x2A, 0x03, 'a', 0x00, 'b'}));
  // The cut applies on reading too: three bytes arrive and one is kept.
  Bytes wire = {0x22, 0x03, 'x', 0x00, 'y'};
  EXPECT_EQ(MoxDataUserBasicInfo::objectFromData(wire)->nickname(), "x");
}

TEST(MoxWrapperTest, UnknownFieldsAreDropped) {
  // The key 0xF8 0x01 is a two-byte varint: 0x78 plus 1 times 128 is 248, which is 31 times 8 with
  // wire type 0. Its value is the 0x05.
  Bytes wire = {0x08, 0x07, 0xF8, 0x01, 0x05, 0x10, 0x01};  // field 31 is unknown
  auto tag = MoxDataTagInfo::objectFromData(wire);
  EXPECT_EQ(tag->anId(), 7u);
  EXPECT_EQ(tag->convertToData(), (Bytes{0x08, 0x07}));
}

TEST(MoxWrapperTest, ParseVerdictTellsMalformedAndIncompleteBodies) {
  MoxDataMessageInfo message;
  message.setSessionType(1u);
  // 200 is above 127, so the length prefix takes two bytes, which one-byte lengths elsewhere don't
  // exercise.
  message.setMessage(Bytes(200, 'x'));
  Bytes bytes = message.convertToData();
  MoxDataMessageInfo parsed;
  EXPECT_TRUE(parsed.parseFromData(bytes));
  EXPECT_EQ(parsed, message);

  // The length prefix still promises 200 bytes while 199 are left.
  bytes.resize(bytes.size() - 1);  // the text is cut short
  EXPECT_FALSE(parsed.parseFromData(bytes));
  EXPECT_EQ(parsed.sessionType(), 1u);  // what came before the fault
  // The same cut body through objectFromData gives an object, so a caller who must know about
  // damage has to use parseFromData.
  EXPECT_NE(MoxDataMessageInfo::objectFromData(bytes), nullptr);

  // In turn: wire type 7, which doesn't exist; a key without its value; a varint longer than the
  // ten bytes allowed; a length of 5 with one byte behind it.
  for (const Bytes& bad : {Bytes{0x0F}, Bytes{0x08},
                           Bytes{0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
                           Bytes{0x0A, 0x05, 0x01}}) {
    EXPECT_FALSE(MoxDataMessageInfo().parseFromData(bad));
  }

  // The one required field of the schemas: missing, the body is incomplete.
  MoxClientDataVoiceData voice;
  EXPECT_FALSE(voice.parseFromData(Bytes{}));
  voice.setPacket(Bytes{1, 2});
  const Bytes withPacket = voice.convertToData();
  EXPECT_TRUE(MoxClientDataVoiceData().parseFromData(withPacket));
  // Nothing stops a caller from sending it without the field.
  EXPECT_TRUE(MoxClientDataVoiceData().convertToData().empty());
}

TEST(MoxWrapperTest, ParsingReplacesEveryProperty) {
  MoxDataUserBasicInfo info;
  info.setNickname(std::string("old"));
  // The body holds field 1 alone. A merging parse would keep the old nickname; this one clears it.
  EXPECT_TRUE(info.parseFromData(Bytes{0x08, 0x01}));
  EXPECT_FALSE(info.nickname());
  EXPECT_EQ(info.version(), 1u);
}

// Parsing reuses its working message per type: nothing of an earlier body of
// the same type (small or large, scalar, bytes, repeated or nested) shows in
// the next one, whether parsed whole or after a malformed body.
TEST(MoxWrapperTest, BodiesOfOneTypeParsedInTurnShareNothing) {
  MoxDataMessageInfo full;
  full.setSessionId(7u);
  full.setMessage(Bytes(5000, 'x'));
  full.setData(Bytes{1, 2, 3});
  MoxDataMessageInfo small;
  small.setMessageId(9u);
  small.setMessage(Bytes{'h', 'i'});
  // Runs once after a large body and once after a small one, since a reused buffer may be treated
  // differently by size.
  for (const auto* first : {&full, &small}) {
    ASSERT_NE(MoxDataMessageInfo::objectFromData(first->convertToData()), nullptr);
    auto next = MoxDataMessageInfo::objectFromData(Bytes{0x18, 0x05});  // message_id = 5
    EXPECT_FALSE(next->sessionId());
    EXPECT_FALSE(next->message());
    EXPECT_FALSE(next->data());
    EXPECT_EQ(next->messageId(), 5u);
  }
  // Field 6 claims 16 bytes and has one. The next parse must not show anything of this failed one.
  EXPECT_FALSE(MoxDataMessageInfo().parseFromData(Bytes{0x32, 0x10, 'a'}));  // bytes cut short
  EXPECT_FALSE(MoxDataMessageInfo::objectFromData(Bytes{0x18, 0x01})->message());

  MoxDataTagBuddyUpdateInfo tags;
  tags.setTheNewTagIds({1, 2, 3});
  // The parsed lists are checked to be filled first; otherwise the empty result below would prove
  // nothing.
  ASSERT_EQ(MoxDataTagBuddyUpdateInfo::objectFromData(tags.convertToData())->theNewTagIds().size(), 3u);
  EXPECT_TRUE(MoxDataTagBuddyUpdateInfo::objectFromData(Bytes{})->theNewTagIds().empty());

  MoxDataUserStatus status;
  status.setAppLists({std::make_shared<MoxDataUserAppStatusList>()});
  ASSERT_EQ(roundTrip(status)->appLists().size(), 1u);
  EXPECT_TRUE(MoxDataUserStatus::objectFromData(Bytes{})->appLists().empty());
}

TEST(MoxWrapperTest, CopySharesNestedWrappersAndEqualityComparesValues) {
  MoxStreamStatsPlayerErrorReportRequest request;
  auto report = std::make_shared<MoxStreamStatsErrorReport>();
  report->setDesc(std::string("stall"));
  request.setReport(report);
  request.setUid(9u);

  // copy() returns a pointer to a more general type, so the concrete class has to be restored by a
  // cast.
  auto copy = std::static_pointer_cast<MoxStreamStatsPlayerErrorReportRequest>(request.copy());
  // The copy is shallow: both requests point at the same report, so a change made through one is
  // seen through the other.
  EXPECT_EQ(copy->report().get(), report.get());
  EXPECT_TRUE(copy->isEqual(request));

  auto back = roundTrip(request);
  EXPECT_NE(back->report().get(), report.get());
  // The two reports are different objects here, so equality must follow the pointers and compare
  // contents.
  EXPECT_EQ(*back, request);
  EXPECT_EQ(back->report()->desc(), "stall");
  EXPECT_FALSE(back->report()->userAgent());

  // Changes just the nested report of the parsed object, which is enough to make the outer objects
  // unequal.
  back->report()->setUserAgent(std::string("agent"));
  EXPECT_FALSE(*back == request);
  // A wrapper of another class compares unequal instead of failing.
  EXPECT_FALSE(back->isEqual(MoxStreamStatsErrorReport()));
}

TEST(MoxWrapperTest, DescriptionNamesTheClassAndHidesSecrets) {
  MoxDataLoginReplyData reply;
  reply.setUid(42u);
  reply.setSessionKey(Bytes{0xDE, 0xAD, 0xBE, 0xEF});
  const std::string text = reply.description();
  // rfind with position 0 can match only at the start, so this tests the prefix. The address after
  // "0x" varies from run to run and is left out.
  EXPECT_EQ(text.rfind("[MoxDataLoginReplyData: 0x", 0), 0u) << text;
  EXPECT_NE(text.find("\"uid\":42"), std::string::npos) << text;
  EXPECT_NE(text.find("\"sessionKey\":\"<redacted>\""), std::string::npos) << text;
  // Other bytes are printed in hex, as "<ab01>" below, so the key's hex form is searched for as
  // well.
  EXPECT_EQ(text.find("deadbeef"), std::string::npos) << text;

  MoxDataUserBasicInfo info;
  info.setAvatarId(Bytes{0xAB, 0x01});
  info.setNickname(std::string("nick"));
  const auto d = info.propertiesDescription();
  EXPECT_EQ(d["avatarId"], "<ab01>");
  EXPECT_EQ(d["nickname"], "nick");
  // Absent properties are left out instead of listed as null. contains() is used because
  // operator[] on a const JSON object must not be given a missing key.
  EXPECT_FALSE(d.contains("uid"));
}

}  // namespace
}  // namespace tolvan
