// Framing, dispatch, fragments, sync envelopes and the reply wait, driven with
// byte fixtures built the way the server builds them.
#include <gtest/gtest.h>

#include "net/MoxFrameDecoder.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxReplyFixtures.h"
#include "net/MoxRouterTables.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/PlatformTest.h"
#include "protocol/MoxDataEmptyPacket.h"
#include "protocol/MoxDataFbConnectReply.h"
#include "protocol/MoxDataMessageNotifyRequest.h"
#include "protocol/MoxDataMessageSendReply.h"
#include "protocol/MoxDataMessageSendRequest.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataSessionKickNotifyRequest.h"
#include "protocol/MoxDataUserBasicInfoListGetReply.h"
#include "rx/Rx.h"
#include "rx/SignalTesting.h"
#include "util/KWLog.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

using platform::Bytes;

// Leaving out the result passes nullopt on, which stays distinct from an explicit 0; the sync test
// sends both forms.
std::shared_ptr<MoxDataClientPacketHeader> header(std::uint32_t command, std::uint64_t id,
                                                  std::optional<std::uint32_t> result = std::nullopt) {
  return testing::replyHeader(command, id, result);
}
using testing::replyPayload;

Bytes bodyOf(const MoxProtobufObject& o) {
  return o.convertToData();
}

// Drives a fresh router through deliver() and records what comes out in three lists, one for
// replies, one for notifies and one for syncs. Tests check the list a packet should reach and
// often also that another stayed as it was, so a packet sent down the wrong road shows up.
class RouterTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    router_ = std::make_unique<MoxPacketRouter>();
    // The subscription is detached and captures this, so it relies on TearDown destroying the
    // router while the lists still exist.
    router_->didReceiveTCPPacket().subscribeNext([this](const auto& p) { replies_.push_back(p); }).detach();
    // A reader of every notify command, and of the message-send syncs.
    for (const auto& [command, cls] : notifyCommandToClass())
      router_->onNotify<MoxProtobufObject>(
          command, *readers_,
          [this](const std::shared_ptr<MoxProtobufObject>& b) { notifies_.push_back(b); });
    // 355 is the one command given a sync reader here. It keeps just the envelope, which is enough
    // to count what got through.
    router_->onSync<MoxDataMessageSendRequest, MoxDataMessageSendReply>(
        355, *readers_, [this](const auto& sync) { syncs_.push_back(sync.envelope); });
  }
  void TearDown() override {
    // The router goes before the base fixture is torn down, the reverse of the order in SetUp.
    router_.reset();
    PlatformTest::TearDown();
  }
  // Hands over a payload as it looks after framing: no four-byte length in front, and no key, so
  // it is read as plain.
  void deliver(const MoxDataClientPacketHeader& h, const Bytes& body) {
    router_->processDataFromTCPSocket(replyPayload(h, body), std::nullopt);
  }

  std::unique_ptr<MoxPacketRouter> router_;
  // Held by pointer so that a test can end the fixture's notify and sync readers midway by
  // resetting it.
  std::unique_ptr<platform::Lifetime> readers_ = std::make_unique<platform::Lifetime>();
  std::vector<MoxPacketRouter::TCPPacketPtr> replies_;
  std::vector<std::shared_ptr<MoxProtobufObject>> notifies_;
  std::vector<std::shared_ptr<MoxDataRequestSyncRequest>> syncs_;
};

TEST(MoxTCPPacketTest, FrameLayouts) {
  auto packet = MoxTCPPacket::requestPacketWithCommand(276);
  packet->setBody(std::make_shared<MoxDataEmptyPacket>());
  const Bytes inner = packet->payload();
  // The body is empty, so the payload is the two-byte header length and the header alone. A header
  // of 20 bytes would give 0, 20 and then those 20 bytes.
  const std::size_t h = packet->header()->convertToData().size();
  ASSERT_EQ(inner.size(), 2 + h);
  // This inner length is high byte first, unlike the outer frame length, which is low byte first.
  EXPECT_EQ(inner[0], h >> 8);
  EXPECT_EQ(inner[1], h & 0xFF);

  // Plain: u32le length, then the payload itself.
  const Bytes plain = packet->convertToDataWithKey(std::nullopt);
  ASSERT_EQ(plain.size(), 4 + inner.size());
  // Comparing a single byte with the whole size works only while the payload is shorter than 256
  // bytes; the zero in the next byte asserts the same.
  EXPECT_EQ(plain[0], inner.size());
  EXPECT_EQ(plain[1], 0);
  EXPECT_EQ(Bytes(plain.begin() + 4, plain.end()), inner);

  // Session: the empty-body frame is 4 + 24 + 8 * floor((2 + H) / 8) long.
  const Bytes key = platform::randomBytes(16);
  const Bytes session = packet->convertToDataWithKey(key);
  // With a 20-byte header the payload is 22 bytes, 22 / 8 rounds down to 2, and the frame is 4 +
  // 24 + 16 = 44 bytes.
  ASSERT_EQ(session.size(), 4 + 24 + 8 * ((2 + h) / 8));
  EXPECT_EQ(*decryptedXTEACBCWithData(std::span(session).subspan(4), key), inner);

  // Non-session: length = 16 + ciphertext; the key travels in clear; a second
  // conversion draws another key.
  const Bytes ns = packet->convertToDataWithNonSessionEncryption();
  // The top byte is widened before the shift, because a byte of 128 or more promoted to int would
  // be shifted into the sign bit.
  const std::uint32_t length = ns[0] | (ns[1] << 8) | (ns[2] << 16) | (std::uint32_t(ns[3]) << 24);
  ASSERT_EQ(length, ns.size() - 4);
  // Bytes 0 to 3 are the length, 4 to 19 the key, and the ciphertext starts at 20.
  EXPECT_EQ(*decryptedXTEACBCWithData(std::span(ns).subspan(20), std::span(ns).subspan(4, 16)), inner);
  const Bytes ns2 = packet->convertToDataWithNonSessionEncryption();
  EXPECT_NE(Bytes(ns.begin() + 4, ns.begin() + 20), Bytes(ns2.begin() + 4, ns2.begin() + 20));
}

TEST(MoxTCPPacketTest, RequestHeaderAndQueueList) {
  auto a = MoxTCPPacket::requestPacketWithCommand(354);
  auto b = MoxTCPPacket::requestPacketWithCommand(355);
  // Ids come from one running sequence, so this holds only while no other request packet is made
  // between a and b.
  EXPECT_EQ(*b->header()->anId(), *a->header()->anId() + 1);
  EXPECT_EQ(a->header()->commandType(), 2u);
  EXPECT_EQ(a->header()->result(), 0u);
  EXPECT_FALSE(a->header()->fragmentNumber());
  EXPECT_TRUE(a->safeToQueueTillConnect());
  EXPECT_FALSE(b->safeToQueueTillConnect());
  int held = 0;
  // Counts the commands from 0 to 4999 that may wait for a connection. Adding one to that group or
  // taking one out means changing the 13 below, which guards against doing so by accident.
  for (std::uint32_t c = 0; c < 5000; ++c)
    held += MoxTCPPacket::requestPacketWithCommand(c)->safeToQueueTillConnect();
  EXPECT_EQ(held, 13);
}

TEST(MoxFrameDecoderTest, SplitMergedAndEmptyFrames) {
  MoxFrameDecoder decoder;
  std::vector<Bytes> frames;
  auto collect = [&](std::span<const std::uint8_t> f) { frames.emplace_back(f.begin(), f.end()); };
  // Two frames in one chunk.
  const Bytes two = {3, 0, 0, 0, 'a', 'b', 'c', 1, 0, 0, 0, 'z'};
  // The chunk is 12 bytes: 4 + 3 for the first frame and 4 + 1 for the second, so one call must
  // invoke the handler twice.
  decoder.append(two, collect);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], Bytes{'z'});
  // One frame over three chunks, delivered once.
  frames.clear();
  // The first cut falls inside the length field and the second inside the body, so the decoder has
  // to resume from either state.
  decoder.append(Bytes{5, 0}, collect);
  decoder.append(Bytes{0, 0, 'h', 'e'}, collect);
  EXPECT_TRUE(frames.empty());
  decoder.append(Bytes{'l', 'l', 'o'}, collect);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], platform::toBytes("hello"));
  // An empty frame waits for a fifth byte.
  frames.clear();
  decoder.append(Bytes{0, 0, 0, 0}, collect);
  EXPECT_TRUE(frames.empty());
  decoder.append(Bytes{1}, collect);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(frames[0].empty());
  // The fifth byte does not belong to the empty frame. It stays behind as the first byte of the
  // next length field.
  EXPECT_EQ(decoder.buffered(), 1u);
}

TEST(MoxFrameDecoderTest, FrameThenPartialInOneChunkAndResetFromHandler) {
  MoxFrameDecoder decoder;
  std::vector<Bytes> frames;
  auto collect = [&](std::span<const std::uint8_t> f) { frames.emplace_back(f.begin(), f.end()); };
  // A whole frame and the start of the next: the start is kept for the next chunk.
  decoder.append(Bytes{1, 0, 0, 0, 'a', 2, 0, 0, 0, 'b'}, collect);
  ASSERT_EQ(frames.size(), 1u);
  // What is left is the second frame's length field and its first body byte, 4 + 1 = 5.
  EXPECT_EQ(decoder.buffered(), 5u);
  // The leading 'c' completes the two-byte frame begun in the last chunk, and the rest is a whole
  // frame of its own, which brings the count to three.
  decoder.append(Bytes{'c', 1, 0, 0, 0, 'd'}, collect);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1], platform::toBytes("bc"));
  EXPECT_EQ(frames[2], Bytes{'d'});
  EXPECT_EQ(decoder.buffered(), 0u);
  // A handler that resets the decoder (a disconnect) ends the chunk there.
  frames.clear();
  // The handler gets a span, not a copy, so the bytes are collected before the reset. The frame
  // with 'y' and the trailing 9 must then vanish: going on with the old chunk would deliver data
  // from a connection that has ended.
  decoder.append(Bytes{1, 0, 0, 0, 'x', 1, 0, 0, 0, 'y', 9}, [&](std::span<const std::uint8_t> f) {
    collect(f);
    decoder.reset();
  });
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], Bytes{'x'});
  EXPECT_EQ(decoder.buffered(), 0u);
}

TEST(MoxFrameDecoderTest, OversizedLengthFails) {
  MoxFrameDecoder decoder;
  int frames = 0;
  const std::uint32_t big = MoxFrameDecoder::kMaxFrameLength + 1;
  // The length is written low byte first. The fifth byte matters because a bare length field may
  // be left waiting, as the empty frame above shows.
  const Bytes field = {std::uint8_t(big), std::uint8_t(big >> 8), std::uint8_t(big >> 16),
                       std::uint8_t(big >> 24), 0};
  EXPECT_FALSE(decoder.append(field, [&](auto) { ++frames; }));
  // The refusal shows in the return value and also stays readable afterwards, while the buffered
  // bytes are given up.
  EXPECT_TRUE(decoder.failed());
  EXPECT_EQ(decoder.buffered(), 0u);
  EXPECT_EQ(frames, 0);
}

TEST_F(RouterTest, NotifyTableWinsAndRepliesGoToTheirSignal) {
  MoxDataMessageNotifyRequest notify;
  deliver(*header(356, 0), bodyOf(notify));
  // Command 289 has a response type and is no notify, so its body arrives in replies_ and leaves
  // notifies_ alone.
  deliver(*header(289, 7), bodyOf(MoxDataUserBasicInfoListGetReply()));
  deliver(*header(9999, 8), {});  // no response type: dropped
  ASSERT_EQ(notifies_.size(), 1u);
  EXPECT_STREQ(notifies_[0]->className(), "MoxDataMessageNotifyRequest");
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_STREQ(replies_[0]->body()->className(), "MoxDataUserBasicInfoListGetReply");
  // No command sits in both tables.
  for (const auto& [command, cls] : notifyCommandToClass())
    EXPECT_FALSE(commandToResponseClass().count(command));
  // A notify nobody reads goes nowhere, and says so.
  readers_.reset();
  // The capture has to exist before the delivery, or the line it looks for would be logged unseen.
  KWLogCapture log;
  deliver(*header(356, 0), bodyOf(notify));
  EXPECT_EQ(notifies_.size(), 1u);
  EXPECT_TRUE(log.contains("Notify of command 356 has no reader"));
}

TEST_F(RouterTest, NotifyReadersTakeTheirCommandWithItsBodyWhileTheirLifetimeLasts) {
  // Held by pointer so that it can be ended before the test does, while kicks lasts to the end of
  // the scope.
  auto messages = std::make_unique<platform::Lifetime>();
  platform::Lifetime kicks;
  std::vector<std::shared_ptr<MoxDataMessageNotifyRequest>> seen;
  std::vector<std::uint32_t> reasons;
  router_->onNotify<MoxDataMessageNotifyRequest>(
      356, *messages,
      [&](const std::shared_ptr<MoxDataMessageNotifyRequest>& body) { seen.push_back(body); });
  // A second reader of the same command removes itself from its own call.
  int once = 0;
  auto selfRemoving = std::make_unique<platform::Lifetime>();
  router_->onNotify<MoxDataMessageNotifyRequest>(356, *selfRemoving,
                                                 [&](const std::shared_ptr<MoxDataMessageNotifyRequest>&) {
                                                   ++once;
                                                   // Destroys the lifetime that holds this very reader
                                                   // while the router is calling it. Dispatch must
                                                   // therefore cope with its readers changing during a
                                                   // call, and still reach the others of the same
                                                   // command.
                                                   selfRemoving.reset();
                                                 });
  router_->onNotify<MoxDataSessionKickNotifyRequest>(
      274, kicks, [&](const std::shared_ptr<MoxDataSessionKickNotifyRequest>& body) {
        // The reason is an optional field, so a kick without one would be recorded as 0 and not as
        // a missing entry.
        reasons.push_back(body->reason().value_or(0));
      });
  MoxDataSessionKickNotifyRequest kick;
  kick.setReason(1);
  deliver(*header(356, 0), bodyOf(MoxDataMessageNotifyRequest()));
  deliver(*header(274, 0), bodyOf(kick));
  deliver(*header(356, 0), Bytes{0xFF, 0xFF, 0xFF});  // does not parse: no reader hears it
  deliver(*header(356, 0), bodyOf(MoxDataMessageNotifyRequest()));
  // Of the four deliveries three carry 356 and one of those does not parse, which leaves two for
  // this reader. The self-removing reader heard just the first.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(reasons, std::vector<std::uint32_t>{1});
  // The fixture's reader of every command heard each parsed notify too.
  EXPECT_EQ(notifies_.size(), 3u);

  messages.reset();  // its reader ends with it
  deliver(*header(356, 0), bodyOf(MoxDataMessageNotifyRequest()));
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RouterTest, ErrorResultsUseTheErrorTable) {
  // The result decides how a body is read: 464 with 175 yields a MoxDataFbConnectReply, while 464
  // with 0 yields an empty packet.
  deliver(*header(464, 1, 175), bodyOf(MoxDataFbConnectReply()));
  deliver(*header(464, 2, 0), {});
  deliver(*header(356, 3, 5), {});  // a notify command with an error goes to the replies
  ASSERT_EQ(replies_.size(), 3u);
  EXPECT_STREQ(replies_[0]->body()->className(), "MoxDataFbConnectReply");
  EXPECT_STREQ(replies_[1]->body()->className(), "MoxDataEmptyPacket");
  EXPECT_STREQ(replies_[2]->body()->className(), "MoxDataEmptyPacket");
  EXPECT_TRUE(notifies_.empty());
}

TEST_F(RouterTest, BodiesThatDoNotParseAreDropped) {
  // Each of these bytes has its continuation bit set, so the first protobuf tag never ends and
  // parsing fails at once.
  deliver(*header(289, 1), Bytes{0xFF, 0xFF, 0xFF});
  deliver(*header(289, 2), Bytes{});  // an empty body is a message with no fields
  ASSERT_EQ(replies_.size(), 1u);
  // The id tells which of the two got through: the empty body, not the broken one.
  EXPECT_EQ(*replies_[0]->header()->anId(), 2u);
  // Headers whose length runs past the frame are dropped.
  router_->processDataFromTCPSocket(Bytes{0, 40, 1, 2}, std::nullopt);
  router_->processDataFromTCPSocket(Bytes{0}, std::nullopt);
  EXPECT_EQ(replies_.size(), 1u);
}

TEST_F(RouterTest, ErrorRepliesWithUnreadableBodiesStillFailTheirWait) {
  auto handle = std::make_shared<MoxNetworkRequestResult>();
  handle->requestID = 31;
  // The wait is set up before the delivery, and it finds its reply by the id 31 that the handle
  // and the header share.
  rx::testing::Recorder<MoxPacketRouter::TCPPacketPtr> wait(
      router_->didReceivePacketWithRequest(handle, router_->didReceiveTCPPacket()));
  deliver(*header(464, 31, 107), Bytes{0xFF, 0xFF, 0xFF});
  ASSERT_EQ(replies_.size(), 1u);
  // The reply is published for the sake of its header, so whoever reads replies must expect a null
  // body when the result is an error.
  EXPECT_EQ(replies_[0]->body(), nullptr);
  ASSERT_TRUE(wait->error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*wait->error, 107));
  EXPECT_EQ(tcp_body(*wait->error), nullptr);
  // A successful reply needs its body: it is still dropped.
  deliver(*header(289, 32), Bytes{0xFF, 0xFF, 0xFF});
  EXPECT_EQ(replies_.size(), 1u);
}

TEST_F(RouterTest, ErrorsKeepTheirReplyObjectsHoweverManyFollow) {
  // The error carries the header and body it was made from, not just the code 174.
  const auto first = tcp_errorWithHeader(header(289, 1, 174), std::make_shared<MoxDataFbConnectReply>());
  ASSERT_TRUE(first);
  // Makes 998 more errors, ids 2 to 999. A store of limited size shared between errors would have
  // lost or replaced the first one's objects by then.
  for (std::uint64_t id = 2; id < 1000; ++id) ASSERT_TRUE(tcp_errorWithHeader(header(289, id, 3), nullptr));
  const platform::Error copy = *first;
  ASSERT_TRUE(tcp_header(copy));
  // The id proves that the copy still leads to its own header and not to that of a later error.
  EXPECT_EQ(tcp_header(copy)->anId(), 1u);
  ASSERT_TRUE(tcp_body(copy));
  EXPECT_STREQ(tcp_body(copy)->className(), "MoxDataFbConnectReply");
  // Another domain's error reads no reply objects.
  EXPECT_EQ(tcp_header(platform::Error("other", 174)), nullptr);
  // A header without a result describes no failure, so no error is made from it.
  EXPECT_FALSE(tcp_errorWithHeader(header(289, 1), nullptr));
}

TEST_F(RouterTest, CommandsAwaitedByCallersHaveReplyClasses) {
  // An empty body parses as a message with no fields, so what could stop these replies is a
  // command with no reply class.
  deliver(*header(365, 1), {});
  deliver(*header(435, 2), {});
  EXPECT_EQ(replies_.size(), 2u);
}

TEST_F(RouterTest, SessionFramesNeedTheirKey) {
  const Bytes key = platform::randomBytes(16);
  const Bytes inner = replyPayload(*header(289, 4), {});
  // The ciphertext goes in without a length prefix, since taking frames apart is the decoder's
  // work.
  router_->processDataFromTCPSocket(*encryptedXTEACBCWithKey(inner, key), key);
  // The same payload under a key it was not encrypted with must be dropped, so just one reply is
  // counted below.
  router_->processDataFromTCPSocket(*encryptedXTEACBCWithKey(inner, key), platform::randomBytes(16));
  EXPECT_EQ(replies_.size(), 1u);
}

TEST_F(RouterTest, FragmentsJoinInIndexOrderWithTheLastHeader) {
  MoxDataMessageSendReply whole;
  whole.setMessageId(123456789);
  whole.setCreateTime(42);
  const Bytes body = bodyOf(whole);
  // With fewer than three bytes a third would round down to 0 and leave the first two pieces
  // empty, so their order would prove nothing.
  ASSERT_GE(body.size(), 3u);
  const std::size_t third = body.size() / 3;
  const std::vector<Bytes> pieces = {Bytes(body.begin(), body.begin() + third),
                                     Bytes(body.begin() + third, body.begin() + 2 * third),
                                     Bytes(body.begin() + 2 * third, body.end())};
  // Each fragment gets its own timestamp, which later tells whose header the joined packet kept.
  auto fragment = [&](std::uint32_t index, const Bytes& bytes, std::uint32_t timestamp) {
    auto h = header(355, 9);
    h->setFragmentNumber(3);
    h->setFragmentIndex(index);
    h->setTimestamp(timestamp);
    deliver(*h, bytes);
  };
  fragment(2, pieces[2], 100);
  fragment(0, Bytes{0xDE, 0xAD}, 101);  // replaced by the later copy
  fragment(0, pieces[0], 102);
  // Three fragments have arrived, but two share index 0. Completion must go by distinct indexes,
  // not by arrivals.
  EXPECT_TRUE(replies_.empty());
  fragment(1, pieces[1], 103);
  ASSERT_EQ(replies_.size(), 1u);
  // 103 belongs to index 1, the last to arrive, so the header comes from the completing fragment
  // and not from the highest index.
  EXPECT_EQ(replies_[0]->header()->timestamp(), 103u);
  // Equality shows both that the pieces were joined by index and that the two stale bytes for
  // index 0 are gone.
  EXPECT_TRUE(replies_[0]->body()->isEqual(whole));
  EXPECT_EQ(router_->pendingFragmentSets(), 0u);
}

TEST_F(RouterTest, FragmentIndexesAndSetsAreBounded) {
  auto h = header(355, 10);
  h->setFragmentNumber(2);
  // Indexes start at 0, so a set of two has indexes 0 and 1, and 2 is already outside.
  h->setFragmentIndex(2);
  deliver(*h, {});
  // One above the largest count allowed, this time with a valid index, so the count alone is the
  // reason to refuse it.
  h->setFragmentNumber(MoxPacketRouter::kMaxFragmentNumber + 1);
  h->setFragmentIndex(0);
  deliver(*h, {});
  EXPECT_EQ(router_->pendingFragmentSets(), 0u);
  // With index 0 stored, an index equal to the count neither completes the
  // set nor publishes anything.
  h->setFragmentNumber(2);
  h->setFragmentIndex(0);
  deliver(*h, {});
  h->setFragmentIndex(2);
  deliver(*h, {});
  deliver(*h, {});
  EXPECT_TRUE(replies_.empty());
  EXPECT_EQ(router_->pendingFragmentSets(), 1u);
  // Drops the half-filled set, so that the loop below starts from an empty store.
  router_->clearBuffers();
  // Each id opens a set of two and sends one piece, so none completes. Ten more than the limit are
  // opened, and ten must have been evicted.
  for (std::uint64_t id = 0; id < MoxPacketRouter::kMaxFragmentSets + 10; ++id) {
    auto f = header(355, 100 + id);
    f->setFragmentNumber(2);
    f->setFragmentIndex(0);
    deliver(*f, Bytes{1});
  }
  EXPECT_EQ(router_->pendingFragmentSets(), MoxPacketRouter::kMaxFragmentSets);
  // Stale sets are dropped once their age passes.
  clock().advance(MoxPacketRouter::kFragmentMaxAge + std::chrono::seconds(1));
  auto f = header(355, 5000);
  f->setFragmentNumber(2);
  f->setFragmentIndex(0);
  deliver(*f, Bytes{1});
  // The one set left is the new one, id 5000; its arrival finds the older sets past their age.
  EXPECT_EQ(router_->pendingFragmentSets(), 1u);
  router_->clearBuffers();
  EXPECT_EQ(router_->pendingFragmentSets(), 0u);
}

TEST_F(RouterTest, FragmentsCompleteTheirSetWhileTheTableIsFull) {
  auto fragment = [&](std::uint64_t id, std::uint32_t index, const Bytes& bytes) {
    auto f = header(355, id);
    f->setFragmentNumber(2);
    f->setFragmentIndex(index);
    deliver(*f, bytes);
  };
  // Set 100 is the oldest when the table fills.
  for (std::uint64_t id = 100; id < 100 + MoxPacketRouter::kMaxFragmentSets; ++id) {
    fragment(id, 0, Bytes{});
    // One millisecond between sets gives them a clear order of age. The whole fill has to take
    // less than kFragmentMaxAge, or the oldest sets would go by age before the table is full.
    clock().advance(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(router_->pendingFragmentSets(), MoxPacketRouter::kMaxFragmentSets);
  // A replaced piece of a pending set counts once and evicts nothing.
  fragment(101, 0, Bytes(100, 1));
  fragment(101, 0, Bytes(10, 1));
  // Index 0 of set 101 held nothing, then 100 bytes, then 10. The total must follow the
  // replacement down to 10 and not add up to 110.
  EXPECT_EQ(router_->pendingFragmentBytes(), 10u);
  EXPECT_EQ(router_->pendingFragmentSets(), MoxPacketRouter::kMaxFragmentSets);
  // The oldest set completes instead of being evicted by its own last piece.
  fragment(100, 1, Bytes{});
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_EQ(replies_[0]->header()->anId(), 100u);
  EXPECT_EQ(router_->pendingFragmentSets(), MoxPacketRouter::kMaxFragmentSets - 1);
  // A new set fills the free place; the next new set evicts the oldest (101).
  fragment(900, 0, Bytes{});
  fragment(901, 0, Bytes{});
  EXPECT_EQ(router_->pendingFragmentSets(), MoxPacketRouter::kMaxFragmentSets);
  // Set 101 held the only 10 bytes in the store, so a total of 0 shows that it was the one
  // evicted. The replaced pieces did not make it count as newer, or 102 would have gone instead.
  EXPECT_EQ(router_->pendingFragmentBytes(), 0u);
  fragment(102, 1, Bytes{});
  EXPECT_EQ(replies_.size(), 2u);
  // The first piece of 101 is gone, so this one only opens a new set and no third reply appears.
  fragment(101, 1, Bytes{});
  EXPECT_EQ(replies_.size(), 2u);
}

TEST_F(RouterTest, SyncEnvelopesNeedASuccessfulReplyHeader) {
  // The outer header has no result, so what is tested is the reply header inside the envelope. The
  // envelope carries no bodies.
  auto send = [&](std::shared_ptr<MoxDataClientPacketHeader> reply) {
    MoxDataRequestSyncRequest envelope;
    envelope.setRequestHeader(header(355, 1));
    envelope.setReplyHeader(std::move(reply));
    deliver(*header(kCmdRequestSync, 0), bodyOf(envelope));
  };
  send(nullptr);
  send(header(355, 1, 3));
  EXPECT_TRUE(syncs_.empty());
  // A result of 0 and no result at all both count as success, which makes two syncs.
  send(header(355, 1, 0));
  send(header(355, 1));
  EXPECT_EQ(syncs_.size(), 2u);
  // A failed outer header takes the reply road.
  deliver(*header(kCmdRequestSync, 0, 3), {});
  EXPECT_EQ(syncs_.size(), 2u);
  EXPECT_EQ(replies_.size(), 1u);
}

TEST_F(RouterTest, ReplyWaitMatchesIdFailsWithResultAndTimesOut) {
  auto handle = std::make_shared<MoxNetworkRequestResult>();
  handle->requestID = 77;
  rx::testing::Recorder<MoxPacketRouter::TCPPacketPtr> ok(
      router_->didReceivePacketWithRequest(handle, router_->didReceiveTCPPacket()));
  // A reply with another id must neither complete nor fail the wait.
  deliver(*header(289, 76), {});
  deliver(*header(289, 77), {});
  ASSERT_EQ(ok->values.size(), 1u);
  // One matching reply ends the wait, so the signal delivers a single value and then completes.
  EXPECT_TRUE(ok->completed);

  auto failing = std::make_shared<MoxNetworkRequestResult>();
  failing->requestID = 78;
  rx::testing::Recorder<MoxPacketRouter::TCPPacketPtr> failed(
      router_->didReceivePacketWithRequest(failing, router_->didReceiveTCPPacket()));
  deliver(*header(289, 78, 174), {});
  ASSERT_TRUE(failed->error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*failed->error, 174));
  // The code 174 from the reply header is what selects this message key.
  EXPECT_EQ(loginErrorMessageKey(*failed->error), "ky_user_security_ban");
  ASSERT_TRUE(tcp_header(*failed->error));
  EXPECT_EQ(tcp_header(*failed->error)->result(), 174u);

  auto silent = std::make_shared<MoxNetworkRequestResult>();
  silent->requestID = 79;
  rx::testing::Recorder<MoxPacketRouter::TCPPacketPtr> waiting(
      router_->didReceivePacketWithRequest(silent, router_->didReceiveTCPPacket()));
  // The limit lies above 19 seconds and at or below 21. After each step the run loop must run, or
  // a due timeout would not be noticed.
  clock().advance(std::chrono::seconds(19));
  platform::RunLoop::main().runUntilIdle();
  EXPECT_FALSE(waiting->error);
  clock().advance(std::chrono::seconds(2));
  platform::RunLoop::main().runUntilIdle();
  ASSERT_TRUE(waiting->error);
  EXPECT_EQ(*waiting->error, rx::timedOutError());
}

TEST_F(RouterTest, WaitOnADisconnectedClientFailsAtOnce) {
  rx::testing::Recorder<MoxPacketRouter::TCPPacketPtr> r(
      router_->didReceiveTCPPacketWithRequest(std::make_shared<MoxNetworkRequestResult>()));
  // Neither the clock nor the run loop has moved, so the error must be there as soon as the wait
  // is subscribed, long before the timeout could end it.
  ASSERT_TRUE(r->error);
  EXPECT_TRUE(isTCPDisconnectedError(*r->error));
}

}  // namespace
}  // namespace tolvan
