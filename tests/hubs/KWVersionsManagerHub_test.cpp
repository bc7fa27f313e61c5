// The versions manager on a real hub and store: which refreshes a login info
// starts against the stored versions, and when the result delivers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/store/ObjectContext.h"
#include "platform/testing/PlatformTest.h"
#include "protocol/MoxDataFacebookUserVersion.h"
#include "protocol/MoxDataLoginInfoGetReply.h"
#include "protocol/MoxDataUserAccountingInfo.h"
#include "rx/Subject.h"
#include "store/KWUserManager.h"
#include "store/KWVersionsManager.h"
#include "store/MoxBuddyList.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxUser.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;

// Drives the versions manager of a hub signed in as user 42, with recording hooks in place of the
// refresh requests. A test writes the stored versions with storeVersions, builds the server's side
// with loginInfo and calls run, which installs the hooks, subscribes and drains the queues. The
// hooks append their names to calls, so a test reads there which refreshes started and in what
// order. A signal put in pending under a hook's name delays, fails or silences that one refresh.
// Changes to pending and r must be made before run to count for it.
class KWVersionsManagerHubTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWClientStream::create();
    hub->setSession(std::make_shared<KWSessionUser>(42));
    // The lookup in pending happens when the hook is called, not here, so a test can still add a
    // signal after SetUp. Without an entry the hook gives one value and completes.
    auto record = [this](const std::string& name) {
      return [this, name] {
        calls.push_back(name);
        auto found = pending.find(name);
        return found != pending.end() ? found->second : UnitSignal::just(rx::Unit());
      };
    };
    r.userBasicInfo = record("basic");
    r.userMoxInfo = record("mox");
    r.updateSettings = record("settings");
    r.buddyUidList = record("buddyUids");
    r.buddyInfoList = record("buddyInfos");
    r.updateTagList = record("tags");
    r.updateBuddyTagList = record("tagBuddies");
    // The check's follow-ups run after the chat sessions' refresh.
    r.discussions = [this, check = record("discussions")](auto) {
      // The hook's value is itself a signal. The defer holds back the inner push until that signal
      // is subscribed to, so the name's place in calls tells when the follow-ups ran, not when the
      // check ended.
      return check().map([this](const rx::Unit&) {
        return UnitSignal::defer([this] {
          calls.push_back("discussionFollowUps");
          return UnitSignal::just(rx::Unit());
        });
      });
    };
    r.allSessionInfo = record("sessions");
    r.accountingInfo = [this](auto) {
      calls.push_back("accounting");
      return UnitSignal::just(rx::Unit());
    };
    r.facebookConnected = [this](bool value) {
      calls.push_back(value ? "fbConnected" : "fbDisconnected");
      return UnitSignal::just(rx::Unit());
    };
    r.facebookToken = record("fbToken");
    // The token counts as valid throughout, so a call of fbToken in these tests comes from a
    // version difference.
    r.facebookTokenStillValid = [] { return true; };
    r.accountInfo = record("account");
    // This hook returns no signal, so the result has nothing of it to wait for.
    r.fetchClanList = [this] { calls.push_back("clans"); };
    r.facebookAppID = "app";
  }
  void TearDown() override {
    // The hub goes first and the queues are drained after it, so work left by its release runs
    // while the platform fixture is still up.
    hub.reset();
    runUntilIdle();
    PlatformTest::TearDown();
  }
  // Stores the versions of the current user and its buddy list.
  void storeVersions(uint32_t mox, uint32_t setting, uint32_t buddyList, uint32_t tag, uint32_t tagBuddy,
                     uint32_t fb) {
    auto& priv = *hub->moxPrivateContext();
    priv.performAndWait([&] {
      auto user = MoxUser::fetchUser(42, priv);
      user.setMoxInfoVersionValue(static_cast<int32_t>(mox));
      user.setUserSettingVersion(setting);
      user.setTagVersion(tag);
      user.setTagBuddyVersion(tagBuddy);
      user.setFbInfoVersion(fb);
      // The buddy list keeps its version on its own record, while the other five are fields of the
      // user.
      MoxBuddyList::getOrCreateCurrentUserBuddyListContext(priv).setBuddyListVersionValue(
          static_cast<int32_t>(buddyList));
      ASSERT_TRUE(hub->moxStorage()->savePrivateContext().ok());
    });
    runUntilIdle();
  }
  // Sets no Facebook entries. Such a reply stands for an empty list and reads as disconnected
  // unless the test adds some.
  static std::shared_ptr<MoxDataLoginInfoGetReply> loginInfo(uint32_t mox, uint32_t setting,
                                                             uint32_t buddyList, uint32_t tag,
                                                             uint32_t tagBuddy) {
    auto info = std::make_shared<MoxDataLoginInfoGetReply>();
    info->setUserMoxVersion(mox);
    info->setSettingVersion(setting);
    info->setBuddyListVersion(buddyList);
    info->setTagVersion(tag);
    info->setTagBuddyVersion(tagBuddy);
    return info;
  }
  static std::shared_ptr<MoxDataFacebookUserVersion> fbEntry(const std::string& app, uint32_t version) {
    auto entry = std::make_shared<MoxDataFacebookUserVersion>();
    entry->setFbAppId(app);
    entry->setFbUserVersion(version);
    return entry;
  }
  // Runs the comparison; counts the values and keeps the error.
  struct Outcome {
    int values = 0;
    bool completed = false;
    std::optional<platform::Error> error;
  };
  // Returns once the queues are idle, even if a refresh is still held back. The outcome is shared
  // with the callbacks and the subscription is kept in subs, so a value that comes later is still
  // counted.
  std::shared_ptr<Outcome> run(std::shared_ptr<MoxDataLoginInfoGetReply> info) {
    auto manager = hub->manager<KWVersionsManager>();
    manager->setRefreshers(r);
    auto outcome = std::make_shared<Outcome>();
    subs.push_back(manager->requestVersionBasedUpdatesForLoginInfo(std::move(info))
                       .subscribe([outcome](const rx::Unit&) { ++outcome->values; },
                                  [outcome](const platform::Error& e) { outcome->error = e; },
                                  [outcome] { outcome->completed = true; }));
    runUntilIdle();
    return outcome;
  }
  bool called(const std::string& name) const {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
  }
  // A name that was not recorded gives calls.size(), which lies behind every recorded position.
  size_t position(const std::string& name) const {
    return static_cast<size_t>(std::find(calls.begin(), calls.end(), name) - calls.begin());
  }

  std::shared_ptr<KWClientStream> hub;
  KWVersionsManager::Refreshers r;
  std::map<std::string, UnitSignal> pending;
  std::vector<std::string> calls;
  std::vector<platform::Subscription> subs;
};

TEST_F(KWVersionsManagerHubTest, EqualVersionsStillAskTheAlwaysRefreshedParts) {
  storeVersions(3, 4, 5, 6, 7, 0);
  auto outcome = run(loginInfo(3, 4, 5, 6, 7));
  EXPECT_EQ(outcome->values, 1);
  EXPECT_TRUE(outcome->completed);
  for (const char* name :
       {"basic", "buddyInfos", "discussions", "accounting", "account", "clans", "fbDisconnected"})
    EXPECT_TRUE(called(name)) << name;
  for (const char* name : {"mox", "settings", "buddyUids", "tags", "tagBuddies", "fbToken"})
    EXPECT_FALSE(called(name)) << name;
  // The discussions' follow-ups wait for the refresh of every chat session.
  EXPECT_LT(position("discussions"), position("sessions"));
  EXPECT_LT(position("sessions"), position("discussionFollowUps"));
}

TEST_F(KWVersionsManagerHubTest, ANewStoreRefreshesEverythingWithBuddyUidsBeforeTheirInfo) {
  // Nothing was stored beforehand, so the versions 3 to 7 and the Facebook version 2 all count as
  // newer.
  auto info = loginInfo(3, 4, 5, 6, 7);
  info->setFbUserVersions({fbEntry("app", 2)});
  auto outcome = run(info);
  EXPECT_EQ(outcome->values, 1);
  for (const char* name :
       {"basic", "mox", "settings", "buddyUids", "buddyInfos", "tags", "tagBuddies", "fbToken"})
    EXPECT_TRUE(called(name)) << name;
  EXPECT_LT(position("buddyUids"), position("buddyInfos"));
}

TEST_F(KWVersionsManagerHubTest, TagAssignmentsWaitForTheBuddyPartAndReadTheirVersionThen) {
  // The tag versions agree at 7, so tags has no reason to run. The tag assignments differ, 1
  // stored against 2 in the reply, and have to wait for the buddy part.
  storeVersions(3, 4, 5, 7, 1, 0);
  rx::Subject<rx::Unit> buddies;
  pending["buddyInfos"] = buddies.signal();
  auto outcome = run(loginInfo(3, 4, 5, 7, 2));
  EXPECT_FALSE(called("tags"));
  EXPECT_FALSE(called("tagBuddies"));
  EXPECT_EQ(outcome->values, 0);
  // The subject sends a value but does not complete, so the value alone must release the waiting
  // part.
  buddies.sendNext(rx::Unit());
  runUntilIdle();
  EXPECT_TRUE(called("tagBuddies"));
  EXPECT_EQ(outcome->values, 1);
}

TEST_F(KWVersionsManagerHubTest, FacebookEntriesOfOtherAppsConnectAndAnEmptyListDisconnects) {
  storeVersions(3, 4, 5, 6, 7, 2);
  auto info = loginInfo(3, 4, 5, 6, 7);
  info->setFbUserVersions({fbEntry("other", 9)});
  run(info);
  EXPECT_TRUE(called("fbConnected"));
  // Without this, the fbConnected left by the first run would satisfy the check on the second.
  calls.clear();
  info->setFbUserVersions({fbEntry("app", 2)});  // the stored version and a valid token
  run(info);
  EXPECT_TRUE(called("fbConnected"));
  EXPECT_FALSE(called("fbToken"));
  calls.clear();
  run(loginInfo(3, 4, 5, 6, 7));
  EXPECT_TRUE(called("fbDisconnected"));
}

TEST_F(KWVersionsManagerHubTest, FailingOrSilentRefreshesDoNotStallOrFailTheResult) {
  // The store is new, so settings version 4 does start this refresh and its error reaches the
  // manager.
  pending["settings"] = UnitSignal::error(platform::Error("settings", 1));
  pending["discussions"] = UnitSignal::empty();  // completes without a value
  auto outcome = run(loginInfo(3, 4, 5, 6, 7));
  EXPECT_FALSE(outcome->error);
  EXPECT_EQ(outcome->values, 1);
}

TEST_F(KWVersionsManagerHubTest, ANullLoginInfoFailsWithTheNilParameterError) {
  auto outcome = run(nullptr);
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->code(), 2457);
  EXPECT_EQ(outcome->error->domain(), "KWVersionsManager nil param error");
  EXPECT_TRUE(calls.empty());
}

TEST_F(KWVersionsManagerHubTest, WithoutHooksTheBalanceAndFacebookStateAreStored) {
  // An empty hook makes the manager do the work itself, here writing the balance and the connected
  // state to the user.
  r.accountingInfo = nullptr;
  r.facebookConnected = nullptr;
  auto info = loginInfo(3, 4, 5, 6, 7);
  auto accounting = std::make_shared<MoxDataUserAccountingInfo>();
  accounting->setVorns(70);
  info->setAccountingInfo(accounting);
  info->setFbUserVersions({fbEntry("other", 9)});
  auto outcome = run(info);
  runUntil([&] { return outcome->values == 1; });
  // Reading through the main context shows that the values arrived there too, not just in the
  // context that wrote them.
  auto& main = *hub->moxMainContext();
  main.performAndWait([&] {
    auto user = MoxUser::fetchUser(42, main);
    EXPECT_EQ(user.vornsValue(), 70);
    EXPECT_TRUE(user.isFacebookConnectedValue());
  });
}

}  // namespace
}  // namespace tolvan
