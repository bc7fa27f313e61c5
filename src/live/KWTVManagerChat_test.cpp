// The live manager's chat room against the devserver's live chat: login for
// users and guests, joining, leaving and switching rooms, shared joins, loss
// and reconnect with its limits, sending with the echo filter, refusals.

#include <gtest/gtest.h>

#include "live/KWTVChatNetworkClient.h"
#include "live/KWTVError.h"
#include "live/KWTVLiveTestFixture.h"
#include "live/KWTVManagerServicesTestSupport.h"

namespace tolvan {
namespace {

using nlohmann::json;

class KWTVManagerChatTest : public testing::KWTVLiveTest {
 protected:
  void TearDown() override {
    if (manager_) manager_->disconnectChat();
    KWTVLiveTest::TearDown();
  }
  KWTVChannel channel(uint64_t id) { return value(manager_->channelInfoForID(id)); }
  std::vector<std::string> commands(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& c : api_->chatLog())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  static std::vector<std::string> texts(const std::vector<KWTVChatLines>& batches) {
    std::vector<std::string> out;
    for (const auto& batch : batches)
      for (const auto& line : batch) {
        if (auto* s = std::get_if<KWTVSystemMessageRichText>(&line)) out.push_back(s->text);
        if (auto* m = std::get_if<KWTVChatRoomMessageNotify>(&line)) out.push_back(m->message);
        if (auto* r = std::get_if<KWTVChatRoomMessageSendResponse>(&line))
          out.push_back("sent:" + r->message);
      }
    return out;
  }
};

#if defined(TOLVAN_DEBUG_CHECKS)
// A live manager made without its services stops a debug build, where its
// chat logged in without a key and every screen counted as in the stack.
TEST_F(KWTVManagerChatTest, AManagerMadeWithoutItsServicesStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(KWManager::make<KWTVManager>(*hub_, nullptr), "made with its services");
}
#endif

TEST_F(KWTVManagerChatTest, UsersLogInGuestsOnlyConnectAndRefusalsStayLoggingIn) {
  auto tv = makeManager();
  asGuest();
  value(tv->loginToChatIfNeeded());
  EXPECT_EQ(tv->loginState(), KWTVChatLoginStateLoggedIn);
  EXPECT_TRUE(commands("1024").empty());
  ASSERT_TRUE(runUntil([&] { return commands("1026").size() == 1; }));
  tv->disconnectChat();
  EXPECT_EQ(tv->loginState(), KWTVChatLoginStateLoggedOut);

  signIn();
  value(tv->loginToChatIfNeeded());
  EXPECT_EQ(api_->chatLogins(), std::vector<uint64_t>{42});
  value(tv->loginToChatIfNeeded());  // logged in: nothing is sent
  EXPECT_EQ(commands("1024").size(), 1u);
  tv->disconnectChat();

  api_->setRefuseChatLogin(true);
  auto error = failure(tv->loginToChatIfNeeded());
  EXPECT_EQ(error.domain(), kKWTVChatErrorDomain);
  EXPECT_EQ(tv->loginState(), KWTVChatLoginStateLoggingIn);
  tv->disconnectChat();
  auto keyless = makeManager(std::nullopt);
  EXPECT_EQ(failure(keyless->loginToChatIfNeeded()).code(), KWClientErrorWrongSession);
  keyless->disconnectChat();
}

TEST_F(KWTVManagerChatTest, JoinsOnceLeavesBeforeSwitchingAndSaysSoInTheRoom) {
  auto tv = makeManager();
  signIn();
  rx::testing::Recorder<KWTVChatLines> room(tv->didAddMessageForCurrentRoom());
  auto demo = channel(1001);
  auto joined = value(tv->joinRoomWithChannel(demo));
  EXPECT_EQ(joined.roomID, demo.chatRoomID);
  EXPECT_EQ(joined.messageSizeLimit, 100u);
  ASSERT_EQ(room->values.size(), 1u);
  EXPECT_EQ(texts(room->values),
            (std::vector<std::string>{"ky_tarpo_logged_in ", "ky_tarpo_msg_watch_channel_on_pc"}));
  EXPECT_EQ(std::get<KWTVSystemMessageRichText>(room->values[0][1]).link, demo.channelLink(false));

  value(tv->joinRoomWithChannel(demo));  // already joined: nothing sent, no lines
  EXPECT_EQ(commands("1040").size(), 1u);
  EXPECT_EQ(room->values.size(), 1u);

  value(tv->sendTextMessage("hi", demo, 0xCC0000, false));
  auto other = channel(1003);
  value(tv->joinRoomWithChannel(other));
  EXPECT_EQ(commands("104"),
            (std::vector<std::string>{
                "1040:" + std::to_string(demo.chatRoomID), "1042:" + std::to_string(demo.chatRoomID),
                "1041:" + std::to_string(demo.chatRoomID), "1040:" + std::to_string(other.chatRoomID)}));
  EXPECT_TRUE(tv->messageSent().empty());
  EXPECT_EQ(tv->currentChannel()->channelID, 1003u);

  // Leaving the current channel's room forgets the channel.
  value(tv->leaveRoomWithID(other.chatRoomID));
  EXPECT_FALSE(tv->currentChannel());
  EXPECT_FALSE(tv->currentChatRoomOnServer());
}

TEST_F(KWTVManagerChatTest, AJoinOfAnotherChannelWaitsForTheJoinInFlightAndGetsItsOwnRoom) {
  auto tv = makeManager();
  signIn();
  auto a = channel(1001);
  auto b = channel(1003);
  rx::testing::Recorder<KWTVChatRoomJoinRoomResponse> joinB(tv->joinRoomWithChannel(b));
  rx::testing::Recorder<KWTVChatRoomJoinRoomResponse> joinA(tv->joinRoomWithChannel(a));
  rx::testing::Recorder<KWTVChatRoomJoinRoomResponse> joinA2(tv->joinRoomWithChannel(a));
  ASSERT_TRUE(runUntil([&] { return joinA->terminated() && joinB->terminated() && joinA2->terminated(); }));
  EXPECT_EQ(joinB->values.at(0).roomID, b.chatRoomID);
  EXPECT_EQ(joinA->values.at(0).roomID, a.chatRoomID);
  EXPECT_EQ(joinA2->values.at(0).roomID, a.chatRoomID);
  EXPECT_EQ(tv->currentChannel()->channelID, 1001u);
  EXPECT_EQ(commands("104"), (std::vector<std::string>{"1040:" + std::to_string(b.chatRoomID),
                                                       "1041:" + std::to_string(b.chatRoomID),
                                                       "1040:" + std::to_string(a.chatRoomID)}));
  // A screen that left the UI stack joins nothing.
  auto services = std::make_shared<testing::KWTVTestManagerServices>();
  services->inStack = false;
  auto refusing = KWManager::make<KWTVManager>(*hub_, services);
  auto error = failure(refusing->joinRoomWithChannel(a, nullptr));
  EXPECT_TRUE(error.is(kKWClientErrorDomain, 1));
  EXPECT_EQ(error.localizedDescription(), "VC not in Stack");
  EXPECT_FALSE(refusing->currentChannel());
}

TEST_F(KWTVManagerChatTest, EndedJoinsAndSendsLeaveNothingChained) {
  auto tv = makeManager();
  signIn();
  auto demo = channel(1001);
  for (int i = 0; i < 20; ++i) {
    value(tv->joinRoomWithChannel(demo));
    value(tv->sendTextMessage("line " + std::to_string(i), demo, 0, false));
  }
  EXPECT_EQ(tv->chainedJoinCount(), 0u);
  // Joins in flight still wait for each other, and end up unchained too.
  auto other = channel(1003);
  rx::testing::Recorder<KWTVChatRoomJoinRoomResponse> first(tv->joinRoomWithChannel(other));
  rx::testing::Recorder<KWTVChatRoomJoinRoomResponse> second(tv->joinRoomWithChannel(demo));
  EXPECT_EQ(tv->chainedJoinCount(), 2u);
  ASSERT_TRUE(runUntil([&] { return first->terminated() && second->terminated(); }));
  EXPECT_EQ(tv->currentChannel()->channelID, 1001u);
  EXPECT_EQ(tv->chainedJoinCount(), 0u);
}

TEST_F(KWTVManagerChatTest, ALostConnectionReconnectsAfterTwoToFourSecondsAndJoinsAgain) {
  auto tv = makeManager();
  signIn();
  rx::testing::Recorder<KWTVChatLines> room(tv->didAddMessageForCurrentRoom());
  auto demo = channel(1001);
  value(tv->joinRoomWithChannel(demo));
  api_->dropChatConnections();
  ASSERT_TRUE(runUntil([&] { return tv->loginState() == KWTVChatLoginStateDisconnected; }));
  EXPECT_FALSE(tv->currentChatRoomOnServer());
  EXPECT_EQ(tv->reconnectCount(), 1u);
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_EQ(tv->loginState(), KWTVChatLoginStateDisconnected);
  advance(std::chrono::seconds(3));
  ASSERT_TRUE(runUntil([&] { return tv->currentChatRoomOnServer().has_value(); }));
  EXPECT_EQ(tv->loginState(), KWTVChatLoginStateLoggedIn);
  EXPECT_EQ(tv->reconnectCount(), 0u);
  EXPECT_EQ(commands("1040").size(), 2u);
  EXPECT_EQ(
      texts(room->values),
      (std::vector<std::string>{"ky_tarpo_logged_in ", "ky_tarpo_msg_watch_channel_on_pc", "ky_reconnecting ",
                                "ky_tarpo_logged_in ", "ky_tarpo_msg_watch_channel_on_pc"}));
}

TEST_F(KWTVManagerChatTest, ReconnectsStopAfterTenAndTimersOfAnEndedChatDoNothing) {
  auto tv = makeManager();
  signIn();
  rx::testing::Recorder<KWTVChatLines> room(tv->didAddMessageForCurrentRoom());
  tv->setLoginState(KWTVChatLoginStateDisconnected);
  for (int i = 0; i < 10; ++i) tv->scheduleReconnect();
  EXPECT_EQ(tv->reconnectCount(), 10u);
  tv->scheduleReconnect();
  EXPECT_EQ(tv->reconnectCount(), 0u);
  tv->disconnectChat();  // every timer set above now finds the chat ended
  advance(std::chrono::seconds(30));
  runUntilIdle();
  EXPECT_TRUE(room->values.empty());
  EXPECT_EQ(api_->chatConnectionCount(), 0u);
}

TEST_F(KWTVManagerChatTest, AReconnectTimerEndsWithTheChatItWasSetFor) {
  auto tv = makeManager();
  signIn();
  value(tv->joinRoomWithChannel(channel(1001)));
  api_->dropChatConnections();
  ASSERT_TRUE(runUntil([&] { return tv->loginState() == KWTVChatLoginStateDisconnected; }));
  ASSERT_EQ(api_->chatLogins().size(), 1u);
  // The chat ends before its reconnect is due; the manager is later found
  // disconnected without a loss of its own: the old timer logs nobody in.
  tv->disconnectChat();
  tv->setLoginState(KWTVChatLoginStateDisconnected);
  advance(std::chrono::seconds(10));
  runUntilIdle();
  EXPECT_EQ(tv->loginState(), KWTVChatLoginStateDisconnected);
  EXPECT_EQ(api_->chatLogins().size(), 1u);
  EXPECT_EQ(api_->chatConnectionCount(), 0u);
}

TEST_F(KWTVManagerChatTest, OwnMessagesShowOnceAndOthersAlways) {
  auto tv = makeManager();
  signIn();
  auto demo = channel(1001);
  value(tv->joinRoomWithChannel(demo));
  rx::testing::Recorder<KWTVChatLines> room(tv->didAddMessageForCurrentRoom());
  rx::testing::Recorder<KWTVChatLines> own(tv->didAddOwnMessageForCurrentRoom());
  auto sent = value(tv->sendTextMessage("hi [you]", demo, 0xCC0000, false));
  EXPECT_EQ(sent.message, "hi \\[you\\]");
  EXPECT_EQ((*sent.data)["color"], "#cc0000");
  EXPECT_EQ(texts(own->values), std::vector<std::string>{"sent:hi \\[you\\]"});
  // The server's echo of it is dropped once; a second copy and other users' lines show.
  json again = {{"uid", 42},
                {"message", sent.message},
                {"type", 1},
                {"create_time", sent.createTime},
                {"data", *sent.data}};
  api_->pushRoomMessage(demo.chatRoomID, {{"uid", 7}, {"message", "hello  there\n"}, {"type", 1}});
  ASSERT_TRUE(runUntil([&] { return !room->values.empty(); }));
  api_->pushRoomMessage(demo.chatRoomID, again);
  ASSERT_TRUE(runUntil([&] { return room->values.size() == 2; }));
  EXPECT_EQ(texts(room->values), (std::vector<std::string>{"hello there", sent.message}));
  EXPECT_TRUE(tv->messageSent().empty());
}

TEST_F(KWTVManagerChatTest, RefusedSendsAddOneFailureLine) {
  auto tv = makeManager();
  signIn();
  auto demo = channel(1001);
  value(tv->joinRoomWithChannel(demo));
  rx::testing::Recorder<KWTVChatLines> own(tv->didAddOwnMessageForCurrentRoom());
  KWTVStickerInfo sticker;
  sticker.stickerId = 77;
  api_->setSendResult(kKWTVChatResultSpam);
  EXPECT_TRUE(failure(tv->sendStickerMessage(sticker, demo, 0, true)).is(kKWTVChatErrorDomain, 9));
  api_->setSendResult(kKWTVChatResultSpam);
  failure(tv->sendStickerMessage(sticker, demo, 0, false));
  api_->setSendResult(5);
  failure(tv->sendTextMessage("hey", demo, 0, false));
  EXPECT_EQ(texts(own->values), (std::vector<std::string>{"ky_promote_sub_spam_msg", "ky_tarpo_spam",
                                                          "ky_message_send_failed hey"}));
  EXPECT_EQ(commands("1042").back(), "1042:" + std::to_string(demo.chatRoomID));
}

TEST_F(KWTVManagerChatTest, BackgroundTellsTheServerOnlyWithAJoinedRoom) {
  auto tv = makeManager();
  asGuest();
  value(tv->loginToChatIfNeeded());
  tv->didEnterBackground(nullptr);
  auto demo = channel(1001);
  value(tv->joinRoomWithChannel(demo));
  tv->didEnterBackground(nullptr);
  tv->willEnterForeground(nullptr);
  ASSERT_TRUE(runUntil([&] { return commands("1044").size() == 1; }));
  EXPECT_EQ(commands("1043"), std::vector<std::string>{"1043:" + std::to_string(demo.chatRoomID)});
}

}  // namespace
}  // namespace tolvan
