// The chat list's queue and drain on the manual clock, then the live room
// against the devserver: own stickers and texts once, reconnects without
// repeats, and a soak of two viewers through dropped connections.

#include <gtest/gtest.h>

#include <random>

#include "live/KWTVLiveTestFixture.h"
#include "live/KWTVManagerServicesTestSupport.h"
#include "live/chat/KWTVChatMessageList.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using std::chrono::milliseconds;

KWTVChatRoomMessageNotify other(const std::string& text, uint64_t uid = 7) {
  KWTVChatRoomMessageNotify m;
  m.uid = uid;
  m.username = "ann";
  m.type = 1;
  m.message = text;
  return m;
}

std::string textOf(const KWTVChatLine& line) {
  if (auto* m = std::get_if<KWTVChatRoomMessageNotify>(&line)) return m->message;
  if (auto* r = std::get_if<KWTVChatRoomMessageSendResponse>(&line)) return r->message;
  return std::get<KWTVSystemMessageRichText>(line).text;
}

class KWTVChatMessageListTest : public testing::KWTVLiveTest {
 protected:
  std::shared_ptr<KWTVChatMessageList> makeList(uint64_t me = 42) {
    KWTVChatMessageList::Hooks hooks;
    hooks.didAdd = [this](const KWTVChatMessageList::Entry& e, std::optional<uint64_t> removed) {
      added_.push_back(textOf(e.line));
      if (removed) removed_.push_back(*removed);
    };
    hooks.restsAtBottom = [this] { return atBottom_; };
    hooks.followNewest = [this] { ++follows_; };
    return KWTVChatMessageList::create(me, std::move(hooks));
  }
  std::vector<std::string> added_;
  std::vector<uint64_t> removed_;
  bool atBottom_ = true;
  int follows_ = 0;
};

TEST_F(KWTVChatMessageListTest, ABurstKeepsTheNewestFiftyAndShowsOneLineEveryHalfSecond) {
  auto list = makeList();
  KWTVChatLines burst;
  for (int i = 0; i < 60; ++i) burst.push_back(other("m" + std::to_string(i)));
  list->intake(burst);
  ASSERT_EQ(added_, std::vector<std::string>{"m10"});  // the ten oldest never show
  runUntilIdle();
  EXPECT_EQ(follows_, 1);
  advance(milliseconds(499));
  runUntilIdle();
  EXPECT_EQ(added_.size(), 1u);
  advance(milliseconds(1));
  runUntilIdle();
  EXPECT_EQ(added_.back(), "m11");
  for (int i = 0; i < 60; ++i) {
    advance(milliseconds(500));
    runUntilIdle();
  }
  ASSERT_EQ(added_.size(), 50u);
  EXPECT_EQ(added_.back(), "m59");
}

TEST_F(KWTVChatMessageListTest, OwnAndSystemLinesSurviveTrimmingAndNothingArrivingMidDrainIsLost) {
  auto list = makeList();
  KWTVChatLines first;
  for (int i = 0; i < 51; ++i) first.push_back(other("o" + std::to_string(i)));
  list->intake(first);  // o1 shows; o2..o50 wait
  KWTVChatRoomMessageSendResponse mine;
  mine.message = "mine";
  // Arrives before the drain's follow-up has run.
  list->intake({other("mine-echo", 42), mine, KWTVSystemMessageRichText::reconnectingMessage()});
  EXPECT_EQ(list->queued().size(), 50u);
  for (int i = 0; i < 60; ++i) {
    advance(milliseconds(500));
    runUntilIdle();
  }
  // o1 was shown, o2 and o3 made room for the three own lines, nothing else went.
  ASSERT_EQ(added_.size(), 51u);
  EXPECT_EQ(added_.front(), "o1");
  EXPECT_EQ(added_[1], "o4");
  EXPECT_EQ((std::vector<std::string>(added_.end() - 3, added_.end())),
            (std::vector<std::string>{"mine-echo", "mine", "ky_reconnecting "}));
}

TEST_F(KWTVChatMessageListTest, TheListKeepsAHundredFiftyAndFollowsOnlyWhileAtTheBottom) {
  auto list = makeList();
  for (int i = 0; i < 151; ++i) {
    list->intake({other("m" + std::to_string(i))});
    advance(milliseconds(500));
    runUntilIdle();
  }
  EXPECT_EQ(list->shown().size(), 150u);
  EXPECT_EQ(textOf(list->shown().front().line), "m1");
  EXPECT_EQ(removed_, std::vector<uint64_t>{1});
  const int follows = follows_;
  atBottom_ = false;
  list->intake({other("away")});
  runUntilIdle();
  EXPECT_EQ(follows_, follows);
}

// One viewer of the room: a hub with its own user, the live manager and the
// list fed by the room and by the viewer's own sends.
struct Viewer {
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWTVManager> tv;
  std::shared_ptr<KWTVChatMessageList> list;
  platform::Lifetime lifetime;
  // Every user text and sticker the list has shown, in order (the list
  // itself keeps only the newest 150).
  std::vector<std::string> seen;
  const std::vector<std::string>& messages() const { return seen; }
  bool hasTaken(const std::string& text) const {
    if (!seen.empty() && seen.back() == text) return true;
    for (const auto& e : list->queued())
      if (textOf(e.line) == text) return true;
    return false;
  }
};

class KWTVChatRoomTest : public KWTVChatMessageListTest {
 protected:
  void SetUp() override {
    KWTVChatMessageListTest::SetUp();
    // These viewers exchange texts only: the demo room's second viewer, who
    // sends roses a while after each join, stays out.
    api_->removeRoomGifter(1001);
  }
  void TearDown() override {
    for (auto& v : viewers_) v->tv->disconnectChat();
    viewers_.clear();
    KWTVChatMessageListTest::TearDown();
  }
  Viewer& viewer(uint64_t uid) {
    auto v = std::make_unique<Viewer>();
    const std::string key = "live-key-" + std::to_string(uid);
    api_->addSession(key, uid);
    v->hub = KWTestHub::create();
    v->hub->setSession(std::make_shared<KWSessionUser>(uid));
    auto services =
        std::make_shared<testing::KWTVTestManagerServices>(key, "0123456789abcdef0123456789abcdef");
    static const bool kNoTestServers = false;
    services->testServers = &kNoTestServers;
    v->tv = KWManager::make<KWTVManager>(*v->hub, std::move(services));
    KWTVChatMessageList::Hooks listHooks;
    listHooks.didAdd = [seen = &v->seen](const KWTVChatMessageList::Entry& e, std::optional<uint64_t>) {
      // The demo room's other viewer sends gifts now and then: only texts and stickers count here.
      const auto* push = std::get_if<KWTVChatRoomMessageNotify>(&e.line);
      if (push && push->type >= 4 && push->type <= 6) return;
      if (!std::holds_alternative<KWTVSystemMessageRichText>(e.line)) seen->push_back(textOf(e.line));
    };
    v->list = KWTVChatMessageList::create(uid, std::move(listHooks));
    std::weak_ptr<KWTVChatMessageList> weak = v->list;
    auto feed = [weak](const KWTVChatLines& lines) {
      if (auto list = weak.lock()) list->intake(lines);
    };
    v->tv->didAddMessageForCurrentRoom().subscribe(v->lifetime, feed);
    v->tv->didAddOwnMessageForCurrentRoom().subscribe(v->lifetime, feed);
    viewers_.push_back(std::move(v));
    return *viewers_.back();
  }
  // Steps the clock half a second at a time until `condition` holds (the
  // lists show one line per half second; reconnects wait seconds).
  bool settle(const std::function<bool()>& condition, int steps = 200) {
    for (int i = 0; i < steps; ++i) {
      if (runUntil(condition, milliseconds(20))) return true;
      advance(milliseconds(500));
    }
    return condition();
  }
  // As settle, but the clock only moves with real time while a viewer waits
  // for the server to answer its login or join.
  bool settleAwaitingAnswers(Viewer* const (&viewers)[2], const std::function<bool()>& condition) {
    auto awaiting = [&] {
      for (const Viewer* v : viewers) {
        const auto state = v->tv->loginState();
        if (state == KWTVChatLoginStateLoggingIn ||
            (state == KWTVChatLoginStateLoggedIn && !v->tv->currentChatRoomOnServer()))
          return true;
      }
      return false;
    };
    const auto start = std::chrono::steady_clock::now();
    for (int steps = 0;
         steps < 200 && std::chrono::steady_clock::now() - start < platform::testing::kTestWaitLimit;) {
      if (runWithTimeUntil(condition, milliseconds(20))) return true;
      if (!awaiting()) {
        advance(milliseconds(500));
        ++steps;
      }
    }
    return condition();
  }
  // Lets the lists drain: one line per half second.
  void drain() {
    for (int i = 0; i < 8; ++i) {
      advance(milliseconds(500));
      runUntilIdle();
    }
  }
  std::vector<std::unique_ptr<Viewer>> viewers_;
};

TEST_F(KWTVChatRoomTest, OwnTextsAndStickersShowOnceAndTheOtherViewerSeesThem) {
  auto& ann = viewer(42);
  auto& bob = viewer(43);
  auto demo = value(ann.tv->channelInfoForID(1001));
  value(ann.tv->joinRoomWithChannel(demo));
  value(bob.tv->joinRoomWithChannel(demo));
  value(ann.tv->sendTextMessage("hello [1]", demo, 0x62b44b, false));
  KWTVStickerInfo sticker;
  sticker.stickerId = 501;
  sticker.imageURL = platform::URL::parse("https://cdn.test/501.png");
  value(ann.tv->sendStickerMessage(sticker, demo, 0x62b44b, false));
  ASSERT_TRUE(settle([&] { return bob.messages().size() == 2 && ann.messages().size() == 2; }));
  drain();
  // The sticker's echo carries no data, yet it meets its send and shows once.
  EXPECT_EQ(ann.messages(), (std::vector<std::string>{"hello \\[1\\]", "501"}));
  EXPECT_EQ(bob.messages(), ann.messages());
}

TEST_F(KWTVChatRoomTest, BrokenFramesAreDroppedWithALogLineAndTheRoomGoesOn) {
  auto& ann = viewer(42);
  auto demo = value(ann.tv->channelInfoForID(1001));
  value(ann.tv->joinRoomWithChannel(demo));
  KWLogCapture log;
  const std::string secret = "session-secret-in-a-frame";
  for (
      const std::string& frame : std::vector<std::string>{
          std::string("{not json ") + secret, std::string("[1,2]"),
          std::string(R"({"cmd": 4095, "x": ")") + secret + "\"}",
          std::string(
              R"({"cmd": 2048, "data": [1, {"uid": 7, "username": "a&amp;b &#x4e2d;", "message": "  hi\n\n there ",
           "type": 1, "create_time": 5}]})"),
          R"({"cmd": 2048, "data": [{"uid": 7, "type": 1, "message": ")" + std::string(300 * 1024, 'x') +
              "\"}]}"})
    api_->pushRawChatFrame(frame);
  api_->pushRoomMessage(91001, {{"uid", 7}, {"username", "ann"}, {"message", "after"}, {"type", 1}});
  ASSERT_TRUE(settle([&] { return ann.messages().size() == 2; }));
  EXPECT_EQ(ann.messages(), (std::vector<std::string>{"hi there", "after"}));
  auto* first = std::get_if<KWTVChatRoomMessageNotify>(&ann.list->shown()[ann.list->shown().size() - 2].line);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->username, "a&b \u4e2d");
  EXPECT_TRUE(log.contains("not a JSON object"));
  EXPECT_TRUE(log.contains("unknown command"));
  EXPECT_TRUE(log.contains("too large"));
  EXPECT_FALSE(log.contains(secret));
  EXPECT_EQ(ann.tv->loginState(), KWTVChatLoginStateLoggedIn);
}

TEST_F(KWTVChatRoomTest, TwoViewersExchangeAThousandMessagesThroughDroppedConnections) {
  auto& ann = viewer(42);
  auto& bob = viewer(43);
  Viewer* both[] = {&ann, &bob};
  auto demo = value(ann.tv->channelInfoForID(1001));
  value(ann.tv->joinRoomWithChannel(demo));
  value(bob.tv->joinRoomWithChannel(demo));

  constexpr int kMessages = 1000;
  std::mt19937 random(20261218);
  std::set<uint64_t> drops;
  while (drops.size() < 15) drops.insert(std::uniform_int_distribution<uint64_t>(1, kMessages)(random));
  api_->dropChatAfterSends(drops);

  std::vector<std::string> expected;
  for (int i = 0; i < kMessages; ++i) {
    Viewer& sender = *both[random() % 2];
    const std::string text = "m" + std::to_string(i);
    expected.push_back(text);
    auto sent = wait(sender.tv->sendTextMessage(text, demo, 0x62b44b, false));
    ASSERT_FALSE(sent.error) << i << ": " << sent.error->describe();
    ASSERT_TRUE(runUntil([&] { return ann.hasTaken(text) && bob.hasTaken(text); })) << i;
    if (drops.count(static_cast<uint64_t>(i + 1))) {
      // Both lose the connection; the reconnect (2 to 4 s) joins again.
      ASSERT_TRUE(runUntil([&] {
        return ann.tv->loginState() == KWTVChatLoginStateDisconnected &&
               bob.tv->loginState() == KWTVChatLoginStateDisconnected;
      }));
      // The clock steps to the reconnects, but never while a viewer awaits
      // the server's answer to its login or join: then it moves with real
      // time, so a reply time-out cannot fire before a loaded devserver answered.
      ASSERT_TRUE(settleAwaitingAnswers(both,
                                        [&] {
                                          return ann.tv->currentChatRoomOnServer().has_value() &&
                                                 bob.tv->currentChatRoomOnServer().has_value();
                                        }))
          << i << " states " << ann.tv->loginState() << "/" << bob.tv->loginState() << " reconnects "
          << ann.tv->reconnectCount() << "/" << bob.tv->reconnectCount() << " log " << [&] {
               std::string out;
               auto log = api_->chatLog();
               for (size_t k = log.size() > 12 ? log.size() - 12 : 0; k < log.size(); ++k)
                 out += log[k] + " ";
               return out;
             }();
    }
    advance(milliseconds(500));
    runUntilIdle();
  }
  for (int i = 0; i < 40; ++i) drain();
  EXPECT_EQ(ann.messages(), expected);
  EXPECT_EQ(bob.messages(), expected);
}

}  // namespace
}  // namespace tolvan
