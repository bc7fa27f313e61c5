// The user manager on a real hub: the current user's record across sign-in
// and switch, and the writes of what the server tells about that user.
#include <gtest/gtest.h>

#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "notifications/KWRedDotManager.h"
#include "platform/store/ObjectContext.h"
#include "platform/testing/PlatformTest.h"
#include "protocol/MoxDataClientSessionInfo.h"
#include "protocol/MoxDataUserAccountUpdateRequest.h"
#include "protocol/MoxDataUserAccountingInfo.h"
#include "store/KWChatObjectID.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxBuddyList.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxUser.h"

namespace tolvan {
namespace {

// Drives the user manager through a hub that is made new for each case and signed in by setting a
// session directly, with no server behind it. The digests and updates hand back signals, which the
// cases subscribe to before reading the record back from the store. Direct store writes go through
// the private context and a save, and the loop then runs so that what follows from the save can
// arrive. Most cases turn on the session: the user, its view model and the per-session values must
// follow a switch or a sign-out.
class KWUserManagerHubTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWClientStream::create();
  }
  void TearDown() override {
    // The hub is released first and the loop drained after it, so work its end leaves queued still
    // runs before the platform fixture is taken down.
    hub.reset();
    runUntilIdle();
    PlatformTest::TearDown();
  }
  // Subscribes, drives the loop, and says whether one value and the end came.
  bool completes(rx::Signal<rx::Unit> signal) {
    int values = 0;
    bool done = false;
    // An error is swallowed here: it leaves done false, so a failed write cannot come out as true,
    // but its reason is lost to the caller.
    auto sub = signal.subscribe([&](const rx::Unit&) { ++values; }, [&](const platform::Error&) {},
                                [&] { done = true; });
    runUntil([&] { return done; });
    // A signal that completes without a value, or sends two, counts as a failure too.
    return values == 1 && done;
  }
  // The stored record of the current user, read on the main context.
  MoxUser stored() {
    auto& main = *hub->moxStorage()->mainContext();
    MoxUser user;
    // The id is read at the time of the call, so after a switch from 42 to 43 this fetches user
    // 43's record.
    main.performAndWait([&] { user = MoxUser::fetchUser(hub->currentUserID(), main); });
    return user;
  }

  std::shared_ptr<KWClientStream> hub;
};

TEST_F(KWUserManagerHubTest, CurrentUserIsMadeWithItsBuddyListAndFollowsTheSession) {
  // The manager is dereferenced before any session is set, so the hub must hand one out even then;
  // only its user is empty.
  EXPECT_FALSE(hub->manager<KWUserManager>()->currentMoxUser());  // no session
  hub->setSession(std::make_shared<KWSessionUser>(42));
  auto user = hub->manager<KWUserManager>()->currentMoxUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user.userID(), 42u);
  auto& main = *hub->moxStorage()->mainContext();
  main.performAndWait([&] { EXPECT_TRUE(MoxBuddyList::fetchCurrentUserBuddyListContext(main)); });
  EXPECT_EQ(hub->manager<KWUserManager>()->currentMoxUser().object(), user.object());  // cached

  // The switch goes straight from 42 to 43 with no sign-out between, so a user cached for the
  // first session would show up here as 42.
  hub->setSession(std::make_shared<KWSessionUser>(43));
  auto switched = hub->manager<KWUserManager>()->currentMoxUser();
  ASSERT_TRUE(switched);
  EXPECT_EQ(switched.userID(), 43u);

  hub->setSession(nullptr);
  EXPECT_FALSE(hub->manager<KWUserManager>()->currentMoxUser());
}

TEST_F(KWUserManagerHubTest, DigestsWriteTheCurrentUserAndAbsentFieldsCountAsZero) {
  hub->setSession(std::make_shared<KWSessionUser>(42));
  auto manager = hub->manager<KWUserManager>();
  // Asked for before the first digest, so that user 42 has a record for the writes to land on and
  // for stored() to find.
  ASSERT_TRUE(manager->currentMoxUser());

  auto info = std::make_shared<MoxDataUserAccountingInfo>();
  info->setVorns(250);
  ASSERT_TRUE(completes(manager->digestMoxDataUserAccountingInfo(info)));
  EXPECT_EQ(stored().vornsValue(), 250);
  // The 250 written before makes the zero telling: an info with nothing set must overwrite the old
  // amount, not skip it.
  ASSERT_TRUE(
      completes(manager->digestMoxDataUserAccountingInfo(std::make_shared<MoxDataUserAccountingInfo>())));
  EXPECT_EQ(stored().vornsValue(), 0);

  auto named = std::make_shared<MoxDataUserAccountUpdateRequest>();
  named->setUsername("kit");
  ASSERT_TRUE(completes(manager->digestMoxDataUserAccountUpdateRequest(named)));
  EXPECT_EQ(stored().usernameValue(), "kit");
  // A password-only change leaves the username and stores no password.
  auto passwordOnly = std::make_shared<MoxDataUserAccountUpdateRequest>();
  passwordOnly->setPassword(std::vector<uint8_t>{'p', 'w'});
  ASSERT_TRUE(completes(manager->digestMoxDataUserAccountUpdateRequest(passwordOnly)));
  EXPECT_EQ(stored().usernameValue(), "kit");

  ASSERT_TRUE(completes(manager->updateCurrentUserFacebookConnectedStatus(true)));
  ASSERT_TRUE(completes(manager->updateCurrentUserFBInfoVersion(7)));
  EXPECT_TRUE(stored().isFacebookConnectedValue());
  EXPECT_EQ(stored().fbInfoVersion(), 7u);

  auto session = std::make_shared<MoxDataClientSessionInfo>();
  session->setClientType(0x1001);
  ASSERT_TRUE(completes(manager->digestMoxDataClientSessionInfoArr({session})));
  EXPECT_EQ(stored().clientSessionDictionary().size(), 1u);
  // The array replaces the stored sessions rather than adding to them: an empty one takes the
  // count from 1 to 0.
  ASSERT_TRUE(completes(manager->digestMoxDataClientSessionInfoArr({})));
  EXPECT_TRUE(stored().clientSessionDictionary().empty());
}

TEST_F(KWUserManagerHubTest, AUserManagerMadeWithEmptyHooksIsCaught) {
  hub->setSession(std::make_shared<KWSessionUser>(42));  // the assembly's own passes
  ASSERT_TRUE(hub->manager<KWUserManager>());
#if defined(TOLVAN_DEBUG_CHECKS)
  // In this style the child process runs the test binary again up to the death statement instead
  // of going on from a bare fork, which suits a process that may have other threads. The
  // endSession() below therefore happens in the child, and this process keeps its manager.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The session's own manager ends first: a sync command has one reader.
  EXPECT_DEATH(
      {
        hub->manager<KWUserManager>()->endSession();
        KWManager::make<KWUserManager>(*hub, KWUserManager::Hooks{});
      },
      "hooks are bound");
#endif
}

TEST_F(KWUserManagerHubTest, WritesForAUserWhoSignedOutAreDropped) {
  hub->setSession(std::make_shared<KWSessionUser>(42));
  auto manager = hub->manager<KWUserManager>();
  ASSERT_TRUE(manager->currentMoxUser());
  auto info = std::make_shared<MoxDataUserAccountingInfo>();
  info->setVorns(9);
  // Only made here and not subscribed until after the switch, so the signal has to remember which
  // user it was made for.
  auto pending = manager->digestMoxDataUserAccountingInfo(info);  // made for user 42
  hub->setSession(std::make_shared<KWSessionUser>(43));
  // Gives user 43 a record, so the zero read at the end means "not written" rather than "no such
  // user".
  ASSERT_TRUE(hub->manager<KWUserManager>()->currentMoxUser());
  int values = 0;
  std::optional<platform::Error> error;
  auto sub =
      pending.subscribe([&](const rx::Unit&) { ++values; }, [&](const platform::Error& e) { error = e; });
  runUntil([&] { return error.has_value(); });
  EXPECT_EQ(values, 0);
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->isCancelled());    // the writer still answers
  EXPECT_EQ(stored().vornsValue(), 0);  // user 43's store is untouched
}

TEST_F(KWUserManagerHubTest, BlockedUsersAreThoseWhoseBuddyChatCarriesTheFlag) {
  hub->setSession(std::make_shared<KWSessionUser>(42));
  auto& priv = *hub->moxPrivateContext();
  priv.performAndWait([&] {
    // The two chats are made alike except for the peer and the flag, so the different answers for
    // 7 and 8 can only come from the flag. A chat's mere existence does not block.
    MoxChat::getOrCreateChat(KWChatObjectID(7, 1), priv).setFlagValue(MoxChat::kBlockedFlags);
    MoxChat::getOrCreateChat(KWChatObjectID(8, 1), priv);
    ASSERT_TRUE(hub->moxStorage()->savePrivateContext().ok());
  });
  runUntilIdle();
  auto manager = hub->manager<KWUserManager>();
  EXPECT_TRUE(manager->isUserBlocked(7));
  EXPECT_FALSE(manager->isUserBlocked(8));
  EXPECT_FALSE(manager->isUserBlocked(10));  // no stored chat
}

TEST_F(KWUserManagerHubTest, DiscussionCountAndTheCellularFlagResetWithTheSession) {
  hub->setSession(std::make_shared<KWSessionUser>(42));
  EXPECT_EQ(hub->manager<KWUserManager>()->currentUserDiscussionCount(), 0);
  // Set in user 42's session and read only in user 43's: the consent must not carry over to the
  // next account.
  hub->manager<KWUserManager>()->setUserAccept3GAlert(true);
  hub->setSession(std::make_shared<KWSessionUser>(43));
  EXPECT_FALSE(hub->manager<KWUserManager>()->userAccept3GAlert());
}

TEST_F(KWUserManagerHubTest, CurrentUserChangesReachItsViewModelAndDidUpdateCurrentUser) {
  EXPECT_EQ(hub->currentUserVM(), nullptr);
  EXPECT_EQ(hub->moxMainContext(), nullptr);
  hub->setSession(std::make_shared<KWSessionUser>(42));
  ASSERT_NE(hub->moxPrivateContext(), nullptr);
  auto vm = hub->currentUserVM();
  ASSERT_NE(vm, nullptr);
  EXPECT_EQ(vm->userId, 42u);
  int updates = 0;
  // Subscribed after the view model was first asked for, so the count covers only the writes
  // below.
  auto sub = hub->didUpdateCurrentUser().subscribeNext([&](const rx::Unit&) { ++updates; });

  auto& priv = *hub->moxPrivateContext();
  auto write = [&](uint64_t id, const std::string& nickname) {
    priv.performAndWait([&] {
      MoxUser::getOrCreateUser(id, &priv).setNicknameValue(nickname);
      ASSERT_TRUE(hub->moxStorage()->savePrivateContext().ok());
    });
    // The save happens on the private context; the loop has to run before the view model and the
    // update count can be expected to show it.
    runUntilIdle();
  };
  write(7, "Someone else");  // another user's record is not the current user's
  EXPECT_EQ(updates, 0);
  write(42, "Kit");
  EXPECT_EQ(updates, 1);
  // The same object is filled anew, so whoever already holds the pointer sees the new nickname
  // without asking the hub again.
  EXPECT_EQ(hub->currentUserVM(), vm);
  EXPECT_EQ(vm->nickname, "Kit");

  // The account red dot stays while a quota is open and goes once none is.
  const std::string dot = KWRedDotManager::accountStatusRedDotID();
  advance(std::chrono::seconds(1));  // a dot made after the last time it was seen
  hub->manager<KWRedDotManager>()->addRedDots({{dot, clock().now()}});
  advance(std::chrono::seconds(1));
  auto quotas = [&](int32_t username, int32_t password) {
    priv.performAndWait([&] {
      auto me = MoxUser::fetchUser(42, priv);
      me.setUsernameQuotaValue(username);
      me.setPasswordQuotaValue(password);
      ASSERT_TRUE(hub->moxStorage()->savePrivateContext().ok());
    });
    runUntilIdle();
  };
  // One open quota of the two is enough: 0 and 1 keep the dot, and only 0 and 0 clear it.
  quotas(0, 1);
  EXPECT_TRUE(hub->manager<KWRedDotManager>()->isShowing(dot));
  quotas(0, 0);
  EXPECT_FALSE(hub->manager<KWRedDotManager>()->isShowing(dot));

  hub->setSession(std::make_shared<KWSessionUser>(43));
  EXPECT_EQ(hub->currentUserVM()->userId, 43u);
  hub->setSession(nullptr);
  EXPECT_EQ(hub->currentUserVM(), nullptr);
}

}  // namespace
}  // namespace tolvan
