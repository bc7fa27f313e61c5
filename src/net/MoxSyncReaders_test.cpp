// Sync envelopes reach the one reader registered for their command, picked by
// the header that reader looks at, with both bodies parsed by the table's
// classes; what nobody reads is dropped with a log line.
#include <gtest/gtest.h>

#include "net/MoxPacketRouter.h"
#include "net/MoxReplyFixtures.h"
#include "net/MoxRouterTables.h"
#include "net/MoxSyncReaders.h"
#include "platform/foundation/Lifetime.h"
#include "platform/testing/PlatformTest.h"
#include "protocol/MoxDataDiscussionCreateReply.h"
#include "protocol/MoxDataDiscussionCreateRequest.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataMessageSendReply.h"
#include "protocol/MoxDataMessageSendRequest.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxWrapperRegistry.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using platform::Bytes;

class MoxSyncReadersTest : public platform::testing::PlatformTest {
 protected:
  void send(std::shared_ptr<MoxDataClientPacketHeader> request,
            std::shared_ptr<MoxDataClientPacketHeader> reply, std::optional<Bytes> requestBody = std::nullopt,
            std::optional<Bytes> replyBody = std::nullopt) {
    MoxDataRequestSyncRequest envelope;
    envelope.setRequestHeader(std::move(request));
    envelope.setReplyHeader(std::move(reply));
    envelope.setRequestBody(std::move(requestBody));
    envelope.setReplyBody(std::move(replyBody));
    router_.processDataFromTCPSocket(
        testing::replyPayload(*testing::replyHeader(kCmdRequestSync, 0), envelope.convertToData()),
        std::nullopt);
  }
  static std::shared_ptr<MoxDataClientPacketHeader> h(std::uint32_t command) {
    return testing::replyHeader(command, 1);
  }
  MoxPacketRouter router_;
  using MessageSend = MoxSync<MoxDataMessageSendRequest, MoxDataMessageSendReply>;
  std::vector<MessageSend> received_;
  void readMessageSends(const platform::Lifetime& lifetime) {
    router_.onSync<MoxDataMessageSendRequest, MoxDataMessageSendReply>(
        355, lifetime, [this](const MessageSend& sync) { received_.push_back(sync); });
  }
};

TEST_F(MoxSyncReadersTest, TheTableNamesEighteenCommandsWithKnownClasses) {
  const auto table = moxSyncReaderTable();
  ASSERT_EQ(table.size(), 18u);
  for (const auto& entry : table) {
    EXPECT_FALSE(entry.requestClass.empty() && entry.replyClass.empty()) << entry.command;
    for (auto cls : {entry.requestClass, entry.replyClass}) {
      if (!cls.empty()) {
        EXPECT_TRUE(makeMoxWrapper(cls)) << cls;
      }
    }
    EXPECT_EQ(entry.byReplyHeader, entry.reader == "KWDiscussionManager") << entry.command;
  }
}

TEST_F(MoxSyncReadersTest, MessageSendReachesTheChatReaderWithBothBodies) {
  {
    KWLogCapture log;
    send(h(355), h(355));  // no reader yet: dropped, said so
    send(h(400), h(400));  // a command this client never reads
    EXPECT_TRUE(log.contains("Sync of command 355 has no reader"));
    EXPECT_TRUE(log.contains("Sync of command 400 has no reader"));
  }
  auto lifetime = std::make_unique<platform::Lifetime>();
  readMessageSends(*lifetime);
  EXPECT_TRUE(router_.syncReaders().hasReader(355));
  MoxDataMessageSendRequest request;
  request.setSessionId(42);
  MoxDataMessageSendReply reply;
  reply.setMessageId(9001);
  send(h(355), h(355), request.convertToData(), reply.convertToData());
  ASSERT_EQ(received_.size(), 1u);
  ASSERT_TRUE(received_[0].envelope && received_[0].request && received_[0].reply);
  EXPECT_TRUE(received_[0].request->isEqual(request));
  EXPECT_TRUE(received_[0].reply->isEqual(reply));
  // Without the request header the chat reader sees nothing; a body that does
  // not parse is not applied; a failed reply header is never handed on.
  send(nullptr, h(355));
  send(h(355), h(355), Bytes{0xFF, 0xFF, 0xFF});
  send(h(355), testing::replyHeader(355, 1, 3));
  EXPECT_EQ(received_.size(), 1u);
  // Absent bodies are messages without fields.
  send(h(355), h(355));
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_TRUE(received_[1].request->isEqual(MoxDataMessageSendRequest()));
  // The reader ends with its lifetime, and the command is free again (a
  // session's managers register anew after the last session's ended).
  lifetime.reset();
  send(h(355), h(355));
  EXPECT_EQ(received_.size(), 2u);
  EXPECT_FALSE(router_.syncReaders().hasReader(355));
  platform::Lifetime next;
  readMessageSends(next);
  send(h(355), h(355));
  EXPECT_EQ(received_.size(), 3u);
}

TEST_F(MoxSyncReadersTest, TheDiscussionReaderPicksByTheReplyHeader) {
  platform::Lifetime lifetime;
  std::vector<std::shared_ptr<MoxDataDiscussionCreateReply>> replies;
  router_.onSync<MoxDataDiscussionCreateRequest, MoxDataDiscussionCreateReply>(
      368, lifetime, [&](const MoxSync<MoxDataDiscussionCreateRequest, MoxDataDiscussionCreateReply>& sync) {
        replies.push_back(sync.reply);
      });
  MoxDataDiscussionCreateReply reply;
  reply.setDiscussion(std::make_shared<MoxDataDiscussionInfo>());
  send(nullptr, h(368), std::nullopt, reply.convertToData());
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0]->isEqual(reply));
  send(h(368), h(0));  // the request's header alone does not count
  EXPECT_EQ(replies.size(), 1u);
}

#if defined(TOLVAN_DEBUG_CHECKS)
// Wiring faults stop a debug build where the reader is registered, at the
// session's start, not at the first sync of that command.
TEST_F(MoxSyncReadersTest, AWiringFaultStopsTheRegistration) {
  platform::Lifetime lifetime;
  readMessageSends(lifetime);
  EXPECT_DEATH(readMessageSends(lifetime), "two sync readers registered for one command");
  EXPECT_DEATH(router_.onSync<MoxDataMessageSendRequest>(497, lifetime, [](const auto&) {}),
               "outside the sync table");
  // 357 reads only a MessageReadRequest.
  EXPECT_DEATH(
      (router_.onSync<MoxDataMessageSendRequest, MoxDataMessageSendReply>(357, lifetime, [](const auto&) {})),
      "other body classes than the sync table");
}
#endif

}  // namespace
}  // namespace tolvan
