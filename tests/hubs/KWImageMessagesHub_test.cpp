// Image messages as the hub wires them: the session's sender on the image
// manager and the file client, uploading to the devserver's file server in 4,096-byte
// chunks, and forwarded images checked there with a HEAD request through the
// hub's web service, beside the search binding's hook.
#include <gtest/gtest.h>

#include "chat/KWChatManager.h"
#include "chat/KWImageMessageSender.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageHistoryPager.h"
#include "chat/module/KWChatCodecServices.h"
#include "chat/module/KWImageMessageBinding.h"
#include "devserver/ChatRelay.h"
#include "devserver/DevServer.h"
#include "devserver/FileServer.h"
#include "fixtures/KWChatTestSupport.h"
#include "hub/testing/KWTestHub.h"
#include "media/KWImageManager.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/Clock.h"
#include "platform/store/FetchRequest.h"
#include "platform/ui/Image.h"
#include "store/MoxChat.h"
#include "util/KWFileManager.h"

namespace tolvan {
// Named as well: the folder's files share one compile in a cold build.
namespace image_messages_hub_test {
namespace {

using namespace std::chrono_literals;
using testing::KWChatRelayFixture;

constexpr uint64_t kAlice = 801;
constexpr uint64_t kBob = 802;
const KWChatObjectID kToBob(kBob, MoxChat::kTypeBuddy);

// A picture whose JPEG takes several chunks: every pixel differs.
std::shared_ptr<platform::ui::Image> noisyPicture() {
  auto image = std::make_shared<platform::ui::Image>(96, 96);
  uint32_t state = 12345;
  for (int i = 0; i < 96 * 96; ++i) {
    state = state * 1103515245u + 12345u;
    image->mutableData()[i] = 0xff000000u | (state >> 8);
  }
  return image;
}

// A noisy picture of `width` x `height`: its JPEG, and so its upload, grows with its size.
std::shared_ptr<platform::ui::Image> noisyPictureOfSize(int width, int height) {
  auto image = std::make_shared<platform::ui::Image>(width, height);
  uint32_t state = static_cast<uint32_t>(width * 7919 + height);
  for (int i = 0; i < width * height; ++i) {
    state = state * 1103515245u + 12345u;
    image->mutableData()[i] = 0xff000000u | (state >> 8);
  }
  return image;
}

class KWImageMessagesHubTest : public KWChatRelayFixture {
 protected:
  KWImageMessagesHubTest() : KWChatRelayFixture(kAlice, kBob) {}
  void SetUp() override {
    KWChatRelayFixture::SetUp();
    alice.start();
    ASSERT_TRUE(alice.logIn(port()));
    // The file server as the server configuration names it (here the
    // devserver's), and the web session key the uploads are signed with.
    const auto& login = alice.hub->manager<KWLoginManager>();
    login->serverConfig()->updateWithDictionary({{"fileServer", server().httpsBaseURL()}});
    login->setupSessionKey("web-key", platform::clock().now() + std::chrono::hours(1));
    server().fileServer().setRequiredToken("web-key");
    fileServer = server().httpsBaseURL() + kKWFileServerPath;
  }
  bool waitFor(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(condition, 20s);
  }
  // Bob's chat as the relay holds it, once every stored message is confirmed.
  std::vector<KWMessageElement> settled(size_t count) {
    std::vector<KWMessageElement> out;
    if (relay.messages(kAlice, MoxChat::kTypeBuddy, kBob).size() != count) return out;
    auto& main = *alice.store().mainContext();
    main.performAndWait([&] {
      auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
      if (!all.ok()) return;
      for (auto& o : *all) {
        MoxMessage m(o);
        if (m.chatIDValue() != int64_t(kBob) || m.statusValue() != 0 || m.messageIDValue() == 0) continue;
        out.push_back(kwUnarchiveElements(m.messageValue()).front());
      }
    });
    if (out.size() != count) out.clear();
    return out;
  }

  // Bob's message that failed to send, once there is one.
  MoxMessage failedMessage() {
    MoxMessage out;
    auto& main = *alice.store().mainContext();
    main.performAndWait([&] {
      auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
      if (!all.ok()) return;
      for (auto& o : *all) {
        MoxMessage m(o);
        if (m.chatIDValue() == int64_t(kBob) && m.statusValue() == MoxMessage::kStatusFailed) out = m;
      }
    });
    return out;
  }

  // Bob's chat's pictures as the chat screen lists them (oldest first):
  // server id and width, once `count` are confirmed by the server.
  std::vector<std::pair<int64_t, uint32_t>> listedPictures(size_t count) {
    std::vector<std::pair<int64_t, uint32_t>> out;
    auto& main = *alice.store().mainContext();
    main.performAndWait([&] {
      auto chat = MoxChat::fetchChat(kToBob, main);
      auto latest = chat ? chat.latestMessage() : MoxMessage();
      if (!latest) return;
      auto page = MoxMessage::fetchMessageArrBeforeMessage(latest, 0, main);
      page.insert(page.begin(), latest);
      for (auto it = page.rbegin(); it != page.rend(); ++it) {
        if (it->statusValue() != MoxMessage::kStatusNormal || it->messageIDValue() == 0) return;
        const auto elements = kwUnarchiveElements(it->messageValue());
        if (elements.empty() || !elements.front().imageInfo) return;
        out.emplace_back(it->messageIDValue(), elements.front().imageInfo->width);
      }
    });
    if (out.size() != count) out.clear();
    return out;
  }

  std::string fileServer;
};

TEST_F(KWImageMessagesHubTest, PicturesSentInOneGoAreStoredAndListedInTheOrderTheyWereHandedOver) {
  // Handed over as the chat screen does after the photo picker: the first by
  // far the biggest, so the slowest to encode and upload; the other two are
  // uploaded long before it.
  const std::vector<std::pair<int, int>> sizes = {{480, 360}, {6, 4}, {64, 48}};
  for (const auto& size : sizes)
    alice.hub->imageMessageSender()->sendImage(noisyPictureOfSize(size.first, size.second), kToBob);
  std::vector<std::pair<int64_t, uint32_t>> listed;
  ASSERT_TRUE(waitFor([&] { return !(listed = listedPictures(3)).empty(); }));
  std::vector<uint32_t> widths;
  for (const auto& picture : listed) widths.push_back(picture.second);
  EXPECT_EQ(widths, (std::vector<uint32_t>{480, 6, 64}));
  // The server numbered them in that order too (Bob sees them so): the
  // relay's history of the chat holds the same ids in the same order.
  const auto relayed = relay.messages(kAlice, MoxChat::kTypeBuddy, kBob);
  ASSERT_EQ(relayed.size(), 3u);
  for (size_t i = 0; i < relayed.size(); ++i) EXPECT_EQ(int64_t(relayed[i].messageID), listed[i].first) << i;
  EXPECT_FALSE(failedMessage());
}

TEST_F(KWImageMessagesHubTest, PicturesOfOneMomentEachSendTheirOwn) {
  // Two pictures in one turn, on the stopped test clock: two messages, two files.
  auto second = noisyPicture();
  second->mutableData()[0] ^= 0x00ffffffu;
  alice.hub->imageMessageSender()->sendImage(noisyPicture(), kToBob);
  alice.hub->imageMessageSender()->sendImage(second, kToBob);
  std::vector<KWMessageElement> rows;
  ASSERT_TRUE(waitFor([&] { return !(rows = settled(2)).empty(); }));
  ASSERT_TRUE(rows[0].imageInfo && rows[1].imageInfo);
  EXPECT_NE(rows[0].imageInfo->fileID, rows[1].imageInfo->fileID);
}

TEST_F(KWImageMessagesHubTest, AFailedPictureIsResentAfterARestartFromTheDisk) {
  auto first = bindImageMessages(alice.hub, alice.hub->manager<KWChatManager>());
  server().fileServer().failNextChunks(1);
  first.imageSender->sendImage(noisyPicture(), kToBob);
  MoxMessage failed;
  ASSERT_TRUE(waitFor([&] { return bool(failed = failedMessage()); }));
  alice.hub->managerFile()->loadFromCache("images/none");  // the writes queued so far are done

  // The next run of the app: a new image manager over the same folders, nothing in memory.
  first = {};
  KWTestHub::install<KWImageManager>(*alice.hub, KWManager::make<KWImageManager>(*alice.hub));
  auto restarted = bindImageMessages(alice.hub, alice.hub->manager<KWChatManager>());
  alice.chat().resendMessage(alice.chat().messageVMWithMoxMessage(failed));
  std::vector<KWMessageElement> rows;
  ASSERT_TRUE(waitFor([&] { return !(rows = settled(1)).empty(); }));
  ASSERT_TRUE(rows[0].imageInfo);
  EXPECT_TRUE(server().fileServer().file(rows[0].imageInfo->fileID));
  EXPECT_FALSE(failedMessage());
}

TEST_F(KWImageMessagesHubTest, TheHubUploadsPicturesInChunksAndChecksForwardedOnesOnTheFileServer) {
  const auto& hub = *alice.hub;
  ASSERT_TRUE(hub.imageMessageSender());
  ASSERT_TRUE(hub.messageHistoryPager());
  // The search binding's hook stays beside the image sender's.
  EXPECT_TRUE(alice.chat().hooks().chatsDidReceiveMessages);
  EXPECT_TRUE(alice.chat().hooks().sendImageElement);
  EXPECT_TRUE(alice.chat().hooks().resendImageMessage);

  hub.imageMessageSender()->sendImage(noisyPicture(), kToBob);
  std::vector<KWMessageElement> rows;
  ASSERT_TRUE(waitFor([&] { return !(rows = settled(1)).empty(); }));
  ASSERT_TRUE(rows[0].imageInfo);
  const std::string name = rows[0].imageInfo->fileID;
  auto stored = server().fileServer().file(name);
  ASSERT_TRUE(stored);
  EXPECT_GT(stored->size(), devserver::FileServer::kChunkSize);
  EXPECT_EQ(server().fileServer().chunkRequests(), (stored->size() + 4095) / 4096);
  EXPECT_EQ(rows[0].imageInfo->url, fileServer + "/download/" + name);

  // Forwarded while the file server still has it: sent unchanged, nothing uploaded.
  alice.chat().sendMessageElement(rows[0], kToBob);
  ASSERT_TRUE(waitFor([&] { return !(rows = settled(2)).empty(); }));
  EXPECT_EQ(rows[0].imageInfo->fileID, name);
  EXPECT_EQ(rows[1].imageInfo->fileID, name);
  EXPECT_EQ(server().fileServer().chunkRequests(), (stored->size() + 4095) / 4096);

  // Gone from the file server, but in the image manager's cache (the upload
  // put it there): uploaded again as a new image message.
  server().fileServer().removeFile(name);
  alice.chat().sendMessageElement(rows[0], kToBob);
  ASSERT_TRUE(waitFor([&] { return !settled(3).empty() && server().fileServer().file(name); }));
  EXPECT_GT(server().fileServer().chunkRequests(), (stored->size() + 4095) / 4096);
}

}  // namespace
}  // namespace image_messages_hub_test
}  // namespace tolvan
