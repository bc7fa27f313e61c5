/*
 * Drives the script modules through their public calls and checks the replies and events a script
 * would see. Hooks backed by plain fields and rx subjects replace the app, so a test decides when
 * a login, a response or an error arrives. The user manager has its own fixture; the remaining
 * modules are built inside their tests. Order matters throughout: a call comes first and the
 * subject fires after it, since the call is what subscribes.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UiNotifications.h"
#include "rx/Subject.h"
#include "scriptui/modules/KWRCTAnalyticsService.h"
#include "scriptui/modules/KWRCTCapabilityManager.h"
#include "scriptui/modules/KWRCTEventEmitter.h"
#include "scriptui/modules/KWRCTLogManager.h"
#include "scriptui/modules/KWRCTModuleTestFixture.h"
#include "scriptui/modules/KWRCTReachabilityManager.h"
#include "scriptui/modules/KWRCTSafeAreaManager.h"
#include "scriptui/modules/KWRCTUserManager.h"

namespace tolvan {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// A user manager whose session state, login, user info and session key are all under the test's
// control. User 42 is the only one known locally.
class KWRCTUserManagerTest : public KWRCTModuleTest {
 protected:
  void SetUp() override {
    KWRCTModuleTest::SetUp();
    hooks_.isUserSession = [this] { return userSession_; };
    hooks_.sessionGeneration = [this] { return generation_; };
    hooks_.localUserInfo = [](uint64_t id) -> std::optional<json> {
      if (id == 42) return json{{"userID", 42}, {"nickname", "Known"}};
      return std::nullopt;
    };
    hooks_.onCurrentUserTCPLogin = [this] { return login_.signal(); };
    // Counts the requests and stamps the requested ID on whatever the test sends, so a reply shows
    // which user was asked for.
    hooks_.requestUserInfo = [this](uint64_t id) {
      ++requests_;
      return info_.signal().map([id](const json& base) {
        json out = base;
        out["userID"] = id;
        return out;
      });
    };
    hooks_.phrase = [](const std::string& key) { return key == "ky_guest" ? std::string("Guest") : key; };
    hooks_.guestAvatarAssetName = [] { return std::string("avatar_guest"); };
    hooks_.sessionKeyForAppID = [this](uint32_t) { return key_.signal(); };
    // Made last, once the hooks are filled. The lambdas read the fields through `this`, so a test
    // can still change userSession_ or generation_ afterwards.
    module_ = std::make_shared<KWRCTUserManager>(bridge_, hooks_);
  }
  KWRCTUserManager::Hooks hooks_;
  bool userSession_ = true;
  uint64_t generation_ = 1;
  int requests_ = 0;
  rx::Subject<rx::Unit> login_;
  rx::Subject<json> info_;
  rx::Subject<std::string> key_;
  std::shared_ptr<KWRCTUserManager> module_;
};

TEST_F(KWRCTUserManagerTest, GuestKnownAndRefusedIds) {
  userSession_ = false;
  auto guest = call(*module_, "infoForUserID", json::array({0}));
  EXPECT_EQ(guest->result, (json{{"userID", 0}, {"username", "Guest"}, {"avatarURL", "avatar_guest"}}));
  // User 42 is known locally, yet without a user session the answer is a session error rather than
  // the held record.
  EXPECT_EQ(call(*module_, "infoForUserID", json::array({42}))->code(), "error_session");
  userSession_ = true;
  EXPECT_EQ(call(*module_, "infoForUserID", json::array({42}))->result.value("nickname", ""), "Known");
  // Negative, fractional, text, beyond 64 bits (1e30 against about 1.8e19) and null: none may be
  // rounded or converted into an ID.
  for (const json& bad : {json(-1), json(1.5), json("42"), json(1e30), json()})
    EXPECT_EQ(call(*module_, "infoForUserID", json::array({bad}))->code(), "error_params") << bad;
}

TEST_F(KWRCTUserManagerTest, AnUnknownUserWaitsForTheLoginThenTheInfo) {
  // ID 7 is not held locally, so the call must stay unanswered and send no request until the login
  // signal fires.
  auto answer = call(*module_, "infoForUserID", json::array({7}));
  EXPECT_EQ(answer->count, 0);
  EXPECT_EQ(requests_, 0);
  login_.sendNext(rx::Unit());
  EXPECT_EQ(requests_, 1);
  info_.sendNext(json{{"nickname", "Seven"}});
  ASSERT_EQ(answer->count, 1);
  // The nickname comes from the subject and the 7 from the stamp in the fixture's request hook.
  EXPECT_EQ(answer->result, (json{{"nickname", "Seven"}, {"userID", 7}}));
}

TEST_F(KWRCTUserManagerTest, TheLoginWaitIsBoundedAndALateAnswerOfAnEndedSessionIsRefused) {
  auto waiting = call(*module_, "infoForUserID", json::array({7}));
  // No login is sent here; going one second past the limit makes the wait itself produce the
  // answer.
  advance(std::chrono::seconds(KWRCTUserManager::kLoginWaitSeconds) + 1s);
  runUntilIdle();
  ASSERT_EQ(waiting->count, 1);
  EXPECT_EQ(waiting->code(), "error_user_info");

  // This time the login arrives and the request starts under generation 1. The generation is 2
  // when the info comes, so the answer is refused although a user session exists again.
  auto late = call(*module_, "infoForUserID", json::array({7}));
  login_.sendNext(rx::Unit());
  generation_ = 2;  // logged out and in again meanwhile
  info_.sendNext(json::object());
  ASSERT_EQ(late->count, 1);
  EXPECT_EQ(late->code(), "error_session");
}

TEST_F(KWRCTUserManagerTest, SessionKeys) {
  auto answer = call(*module_, "sessionKeyForAppID", json::array({10001}));
  key_.sendNext("key-1");
  EXPECT_EQ(answer->result, (json{{"sessionKey", "key-1"}}));
  auto empty = call(*module_, "sessionKeyForAppID", json::array({10001}));
  // An empty key counts as a failure with its own code, not as a result.
  key_.sendNext("");
  EXPECT_EQ(empty->code(), "error_empty_session_key");
  auto failed = call(*module_, "sessionKeyForAppID", json::array({10001}));
  // An error ends the subject, so this case comes after those that need key_ to deliver values.
  key_.sendError(platform::Error{"com.tolvan.client", 6, {}});
  EXPECT_EQ(failed->code(), "error_session");
  EXPECT_EQ(call(*module_, "sessionKeyForAppID", json::array({-3}))->code(), "error_params");
}

TEST_F(KWRCTModuleTest, SafeAreaPerStackReachabilityAndMemoryWarningsReachTheScript) {
  std::optional<std::array<double, 4>> insets;
  rx::Subject<rx::Unit> safeArea;
  rx::Subject<bool> reachability;
  auto area = std::make_shared<KWRCTSafeAreaManager>(
      bridge_, KWRCTSafeAreaManager::Hooks{[&] { return insets; }, safeArea.signal()});
  // No insets stands for no stack, which is an error rather than four zeros.
  EXPECT_EQ(call(*area, "safeAreaInsets")->code(), "error_invalid_stack");
  // The order is top, left, bottom, right, as the expected object below shows.
  insets = std::array<double, 4>{44, 0, 34, 0};
  EXPECT_EQ(call(*area, "safeAreaInsets")->result,
            (json{{"top", 44}, {"left", 0}, {"bottom", 34}, {"right", 0}}));

  bool reachable = true;
  auto net = std::make_shared<KWRCTReachabilityManager>(
      bridge_, KWRCTReachabilityManager::Hooks{[&] { return reachable; }, reachability.signal()});
  EXPECT_EQ(call(*net, "currentReachability")->result, (json{{"reachability", true}}));
  auto emitter = std::make_shared<KWRCTEventEmitter>(bridge_);

  safeArea.sendNext(rx::Unit());
  reachability.sendNext(false);
  platform::NotificationCenter::defaultCenter().postNotificationName(
      std::string(platform::ui::kApplicationDidReceiveMemoryWarningNotification), nullptr);
  // Events reach the script asynchronously, so wait for all three before comparing; their order is
  // the order of sending. The reachability body is the signal's false, although the hook still
  // returns true. The safe area event has an empty body, so a script has to ask for the new
  // insets.
  ASSERT_TRUE(waitForEvents(3));
  EXPECT_EQ(events_, (std::vector<std::string>{"event SafeAreaInsetsUpdated {}",
                                               "event ReachabilityChange {\"reachability\":false}",
                                               "event MemoryWarning null"}));
  // A module that has gone sends nothing more.
  area.reset();
  net.reset();
  emitter.reset();
  safeArea.sendNext(rx::Unit());
  reachability.sendNext(true);
  platform::NotificationCenter::defaultCenter().postNotificationName(
      std::string(platform::ui::kApplicationDidReceiveMemoryWarningNotification), nullptr);
  // Lets anything still queued run first; otherwise the unchanged count would prove nothing.
  runUntilIdle();
  EXPECT_EQ(events_.size(), 3u);
}

TEST_F(KWRCTModuleTest, LogLinesAreCappedAndRedactedAndAnalyticsPassThrough) {
  std::vector<std::string> lines;
  KWRCTLogManager log(bridge_, [&](const std::string& line) { lines.push_back(line); });
  call(log, "remoteLog", json::array({"https://x.test/?session_key=abc123 done"}));
  // The 5000 letters and the two-byte last character make 5002 bytes; the logged line must be
  // exactly the limit, which is counted in bytes.
  call(log, "remoteLog", json::array({std::string(5000, 'a') + "\u00e9"}));
  // A refused argument must add no line either, hence the count of two below.
  EXPECT_EQ(call(log, "remoteLog", json::array({5}))->code(), "error_params");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].find("abc123"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].size(), KWRCTLogManager::kMaxRemoteLogBytes);

  std::vector<std::string> cmds;
  KWRCTAnalyticsService analytics(
      bridge_, [&](const std::string& cmd, const std::string& d) { cmds.push_back(cmd + ":" + d); });
  call(analytics, "logCmd", json::array({"portal_open", "7"}));
  call(analytics, "logFabricEvent", json::array({"x", json::object()}));
  EXPECT_EQ(cmds, (std::vector<std::string>{"portal_open:7"}));
  // The odd spelling is what is being checked: correcting it in the module fails here.
  EXPECT_EQ(KWRCTCapabilityManager(bridge_).constantsToExport().count("webRequestWithCoookie"), 1u);
}

}  // namespace
}  // namespace tolvan
