// Sync envelopes reach the reader registered for their command, picked by the
// header that reader looks at, with both bodies parsed by the table's classes.
#include <gtest/gtest.h>

#include "net/MoxPacketRouter.h"
#include "net/MoxReplyFixtures.h"
#include "net/MoxRouterTables.h"
#include "net/MoxSyncReaders.h"
#include "platform/testing/PlatformTest.h"
#include "protocol/MoxDataDiscussionCreateReply.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataMessageSendReply.h"
#include "protocol/MoxDataMessageSendRequest.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxWrapperRegistry.h"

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
  std::vector<MoxSyncReaders::Sync> received_;
  MoxSyncReaders::Reader record() {
    return [this](const MoxSyncReaders::Sync& sync) { received_.push_back(sync); };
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
  EXPECT_FALSE(router_.syncReaders().registerReader(497, record()));
}

TEST_F(MoxSyncReadersTest, MessageSendReachesTheChatReaderWithBothBodies) {
  send(h(355), h(355));  // no reader yet: ignored
  rx::Disposable registration;
  ASSERT_TRUE(router_.syncReaders().registerReader(355, record(), &registration));
  MoxDataMessageSendRequest request;
  request.setSessionId(42);
  MoxDataMessageSendReply reply;
  reply.setMessageId(9001);
  send(h(355), h(355), request.convertToData(), reply.convertToData());
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].command, 355u);
  ASSERT_TRUE(received_[0].request && received_[0].reply);
  EXPECT_TRUE(received_[0].request->isEqual(request));
  EXPECT_TRUE(received_[0].reply->isEqual(reply));
  // Without the request header the chat reader sees nothing; a body that does
  // not parse is not applied; a failed reply header is never published.
  send(nullptr, h(355));
  send(h(355), h(355), Bytes{0xFF, 0xFF, 0xFF});
  send(h(355), testing::replyHeader(355, 1, 3));
  EXPECT_EQ(received_.size(), 1u);
  // Absent bodies are messages without fields.
  send(h(355), h(355));
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_TRUE(received_[1].request->isEqual(MoxDataMessageSendRequest()));
  registration.dispose();
  send(h(355), h(355));
  EXPECT_EQ(received_.size(), 2u);
}

TEST_F(MoxSyncReadersTest, TheDiscussionReaderPicksByTheReplyHeader) {
  ASSERT_TRUE(router_.syncReaders().registerReader(368, record()));
  MoxDataDiscussionCreateReply reply;
  reply.setDiscussion(std::make_shared<MoxDataDiscussionInfo>());
  send(nullptr, h(368), std::nullopt, reply.convertToData());
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_TRUE(received_[0].reply->isEqual(reply));
  send(h(368), h(0));  // the request's header alone does not count
  EXPECT_EQ(received_.size(), 1u);
}

}  // namespace
}  // namespace tolvan
