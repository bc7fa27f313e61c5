#include "notifications/KWBadgePushManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWClanRecords.h"
#include "chat/KWMessageVM.h"
#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "notifications/KWSoundService.h"
#include "platform/notifications/StandInNotificationCenter.h"
#include "platform/testing/PlatformTest.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Subject.h"

namespace tolvan {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr uint64_t kMe = 42;

// A chat's world as the manager sees it; each test changes what it needs.
struct World {
  bool background = true;
  bool strangers = false;
  // Sender 7 is a buddy from the start, so buddyChat alerts while strangers is false; senders such
  // as 9 and 11 need strangers set to true.
  std::set<uint64_t> buddies{7};
  std::set<uint64_t> muted;
  std::optional<uint64_t> onScreen;
  bool redDot = false;
  bool sound = true;
  rx::Subject<std::vector<KWBadgePushManager::MessageVMPtr>> messages;
  rx::Subject<std::vector<KWChatObjectID>> read;
};

// The one id fills both trailing arguments of the message ID, so the fixture's notificationText
// can name the message: id 1 gives "msg 1".
KWBadgePushManager::MessageVMPtr message(KWChatObjectID chat, uint64_t sender, uint64_t id,
                                         uint32_t messageType = 1,
                                         std::vector<KWMessageElement> elements = {}) {
  KWClanMessageBuilder record;
  record.messageID = KWMessageObjectID(chat, id, id);
  record.fromUserID = sender;
  record.messageType = messageType;
  record.elements = std::move(elements);
  return std::make_shared<KWMessageVM>(record);
}

class KWBadgePushManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    center = std::make_shared<platform::notifications::StandInNotificationCenter>(
        platform::notifications::StandInNotificationCenter::Options{});
    platform::notifications::NotificationCenter::setShared(center);
    // The service outlives each test; a vibration remembered from the test before could swallow
    // the first one here and would offset the counts.
    KWSoundService::sharedInstance().reset();
    hub = KWTestHub::create();
    hub->setUpSessionWithUserID(kMe);
    manager = KWManager::make<KWBadgePushManager>(*hub);
    KWBadgePushManager::Environment env;
    // The closures keep a plain pointer to the fixture's World. That holds because world is
    // declared before manager, and members are destroyed in reverse order, so the fixture lets go
    // of the manager first.
    World* w = &world;
    env.didReceiveNewMessages = [w] { return w->messages.signal(); };
    env.didReadChats = [w] { return w->read.signal(); };
    env.isBackground = [w] { return w->background; };
    env.isChatMuted = [w](const KWChatObjectID& c) { return w->muted.count(c.chatID()) > 0; };
    env.acceptMessageFromStranger = [w] { return w->strangers; };
    env.isBuddy = [w](uint64_t u) { return w->buddies.count(u) > 0; };
    env.showLocalNotif = [] { return true; };
    // An empty optional never equals a value, so no chat counts as on screen until a test sets
    // onScreen.
    env.isNonSystemChatActive = [w](uint64_t c) { return w->onScreen == c; };
    env.isOutgoing = [](const KWMessageVM& m) { return m.fromUserID() == kMe; };
    env.chatsRedDotShows = [w] { return w->redDot; };
    // The text depends on the last flag, which lets a test see which notification the manager
    // treated as the final one for a chat.
    env.notificationText = [](const KWMessageVM& m, bool last) {
      return std::optional<std::string>(last ? "more waiting"
                                             : "msg " + std::to_string(m.messageID().messageID()));
    };
    env.notifText = [](const KWMessageVM&) { return std::optional<std::string>("system"); };
    // Gives its value at once, so refreshing the sender adds no wait and the tests can check
    // texts() straight after receive().
    env.refreshSender = [](uint64_t) { return rx::Signal<rx::Unit>::just(rx::unit); };
    env.hasEnabledPushNotificationSound = [w] { return rx::Signal<bool>::just(w->sound); };
    manager->setEnvironment(std::move(env));
    // Comes after setEnvironment, so the environment is complete when the manager learns that all
    // managers are loaded.
    manager->streamDidLoadAllManagers();
  }
  void TearDown() override {
    platform::notifications::NotificationCenter::setShared(nullptr);
    PlatformTest::TearDown();
  }
  void receive(std::vector<KWBadgePushManager::MessageVMPtr> list) { world.messages.sendNext(list); }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& n : center->localNotifications()) out.push_back(n.alertBody);
    return out;
  }
  uint64_t vibrations() const { return KWSoundService::sharedInstance().vibrationCount(); }

  World world;
  std::shared_ptr<platform::notifications::StandInNotificationCenter> center;
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWBadgePushManager> manager;
  const KWChatObjectID buddyChat{7, KWChatTypeUser};
};

TEST_F(KWBadgePushManagerTest, ThreeNotificationsPerChatUntilTheAppComesBack) {
  // Four messages give three notifications: ids 1 and 2 carry their own text, id 3 becomes "more
  // waiting" and id 4 adds nothing.
  for (uint64_t id = 1; id <= 4; ++id) receive({message(buddyChat, 7, id)});
  EXPECT_EQ(texts(), (std::vector<std::string>{"msg 1", "msg 2", "more waiting"}));
  const auto& first = center->localNotifications().front();
  EXPECT_EQ(first.soundName, std::optional<std::string>("default"));
  EXPECT_EQ(nlohmann::json::parse(first.userInfoJSON),
            (nlohmann::json{{"data", {{"type", "p2p_message"}, {"from_uid", 7}}}}));

  // Coming to the front clears this manager's notifications, not others'.
  center->presentLocalNotificationNow({"reminder", std::nullopt, "{}", "KWZeltManager", std::nullopt});
  // Set before the call to willEnterForeground, which is expected to bring the badge to 1 from
  // this flag.
  world.redDot = true;
  manager->willEnterForeground(nullptr);
  EXPECT_EQ(texts(), std::vector<std::string>{"reminder"});
  EXPECT_EQ(center->applicationIconBadgeNumber(), 1);
  world.sound = false;
  // The chat had used up its three notifications; that "msg 5" appears shows that coming to the
  // front also restarted the count. The sound setting is read anew too, so this one is silent.
  receive({message(buddyChat, 7, 5)});
  EXPECT_EQ(texts().back(), "msg 5");
  EXPECT_FALSE(center->localNotifications().back().soundName);
}

TEST_F(KWBadgePushManagerTest, WhichChatsMayAlert) {
  struct Case {
    const char* name;
    KWChatObjectID chat;
    uint64_t sender;
    std::function<void(World&)> setUp;
    bool notifies;
  };
  // The cases share one manager and one center. No chat is expected to alert more than once across
  // the table, so the limit of three per chat cannot decide a result.
  const Case cases[] = {
      {"group", {50, KWChatTypeGroup}, 8, {}, false},
      {"group system", {51, KWChatTypeGroupSystem}, 8, {}, false},
      {"stranger refused", {9, KWChatTypeUser}, 9, {}, false},
      {"stranger accepted", {9, KWChatTypeUser}, 9, [](World& w) { w.strangers = true; }, true},
      {"muted discussion", {60, KWChatTypeDiscussion}, 8, [](World& w) { w.muted = {60}; }, false},
      {"muted buddy", {7, KWChatTypeUser}, 7, [](World& w) { w.muted = {7}; }, false},
      {"own message", {7, KWChatTypeUser}, kMe, {}, false},
      {"foreground", {7, KWChatTypeUser}, 7, [](World& w) { w.background = false; }, false},
      {"clan", {70, KWChatTypeClan}, 8, {}, true},
  };
  for (const Case& c : cases) {
    // Puts back the defaults that earlier cases may have changed, so the order of the cases does
    // not matter.
    world.background = true;
    world.strangers = false;
    world.muted.clear();
    if (c.setUp) c.setUp(world);
    // Notifications pile up from case to case, so each case is judged by growth and not by the
    // total.
    const size_t before = center->localNotifications().size();
    receive({message(c.chat, c.sender, 100)});
    EXPECT_EQ(center->localNotifications().size() > before, c.notifies) << c.name;
  }
}

TEST_F(KWBadgePushManagerTest, SystemMessagesNotifyInTheForegroundWithoutLimitOrVibration) {
  world.background = false;
  const KWChatObjectID system{kMe, KWChatTypeSystem};
  for (uint64_t id = 1; id <= 4; ++id) receive({message(system, 0, id)});
  KWRequestInfo buddyAdd;
  buddyAdd.requestType = 257;
  // The fifth message has type 12 and a request element with requestType 257. It must not notify:
  // five messages went in, four "system" texts come out.
  receive({message(system, 0, 5, 12, {KWMessageElement::ofRequest(buddyAdd)})});
  EXPECT_EQ(texts(), std::vector<std::string>(4, "system"));
  EXPECT_EQ(nlohmann::json::parse(center->localNotifications().front().userInfoJSON),
            (nlohmann::json{{"data", {{"type", "system_message"}}}}));
  EXPECT_EQ(vibrations(), 0u);
}

TEST_F(KWBadgePushManagerTest, VibrationOncePerUnreadChatAndAtMostOnceASecond) {
  world.background = false;
  receive({message(buddyChat, 7, 1)});
  receive({message(buddyChat, 7, 2)});
  // The second message has two reasons not to vibrate: the chat is still unread since the first
  // vibration, and the clock has not moved.
  EXPECT_EQ(vibrations(), 1u);
  // Moves past the sound service's one-second window, so the next vibration depends only on the
  // chat having been read.
  advance(seconds(2));
  world.read.sendNext({buddyChat});  // read to the end: it may vibrate again
  receive({message(buddyChat, 7, 3)});
  EXPECT_EQ(vibrations(), 2u);
  // Another chat within the second: the chat is marked, the device is not shaken again.
  world.strangers = true;
  receive({message({9, KWChatTypeUser}, 9, 4)});
  EXPECT_EQ(vibrations(), 2u);
  EXPECT_TRUE(manager->chatVibrated().count({9, KWChatTypeUser}));
  // The chat on screen does not vibrate.
  advance(seconds(2));
  // strangers is still true here and two seconds have passed, so being on screen is what keeps
  // chat 11 from vibrating.
  world.onScreen = 11;
  receive({message({11, KWChatTypeUser}, 11, 5)});
  EXPECT_EQ(vibrations(), 2u);
  manager->willLogout();
  EXPECT_TRUE(manager->chatVibrated().empty());
}

TEST_F(KWBadgePushManagerTest, TheBadgeFollowsTheChatsRedDot) {
  manager->didEnterBackground(nullptr);
  EXPECT_EQ(center->applicationIconBadgeNumber(), 0);
  world.redDot = true;
  manager->updateBadgeNumbers();
  EXPECT_EQ(center->applicationIconBadgeNumber(), 1);
  // redDot is still true at this point: a reset writes 0 without asking the environment.
  manager->resetBadgeNumbers();
  EXPECT_EQ(center->applicationIconBadgeNumber(), 0);
}

}  // namespace
}  // namespace tolvan
