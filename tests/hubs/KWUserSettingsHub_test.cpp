// The user's flags on two devices of one account: the app's hub (the phone)
// and a bare signed-in connection of the same account (the tablet), both on
// the in-process devserver, which keeps the account's flags.

#include <gtest/gtest.h>

#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxPasswordCredentialsTestSupport.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientLogin.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataLoginPrepareReply.h"
#include "protocol/MoxDataLoginPrepareReplyData.h"
#include "protocol/MoxDataLoginReply.h"
#include "protocol/MoxDataLoginReplyData.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataUserSetting.h"
#include "protocol/MoxDataUserSettingSetReply.h"
#include "protocol/MoxDataUserSettingSetRequest.h"
#include "rx/Rx.h"
#include "settings/KWUserSettingManager.h"
#include "store/MoxUser.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan::testing {
namespace {

using platform::Bytes;

// Checks that a user's flags agree in the manager's copy, its update signal, the version in the
// store and the devserver's account. The phone is a full hub that changes flags through the
// settings manager; the tablet is wired up by hand from a router, a client and this delegate, and
// goes through both login steps itself. A set travels from one device to the server, which answers
// the sender and passes the change to the other connection as a sync. The later cases need only
// the phone and shape the server's account or its answers instead.
class TabletDelegate : public MoxNetworkClientDelegate {
 public:
  // Gives nothing until signInTablet has stored the key from the login reply.
  std::optional<Bytes> sessionKeyForTCPClient(MoxTCPClient&) override { return sessionKey; }
  rx::Signal<rx::Unit> onCurrentUserTCPLogin() override { return login.signal(); }
  void tcpClientDidConnectToServer(MoxTCPClient&, const std::string&) override {}
  void tcpClientDidDisconnectWithError(MoxTCPClient&, const platform::Error&) override {}
  std::optional<Bytes> sessionKey;
  // Replays its last value, so a subscriber that comes after the login still hears of it.
  rx::ReplaySubject<rx::Unit> login{1};
};

// A second device of an account: a bare session connection.
struct Tablet {
  std::shared_ptr<MoxPacketRouter> router = std::make_shared<MoxPacketRouter>();
  std::shared_ptr<MoxTCPClient> tcp;
  std::shared_ptr<TabletDelegate> delegate = std::make_shared<TabletDelegate>();
  // The setting syncs it read, as the settings manager reads them.
  std::unique_ptr<platform::Lifetime> reading = std::make_unique<platform::Lifetime>();
  std::vector<std::shared_ptr<MoxDataRequestSyncRequest>> syncs;
};

// The value is the whole word for its type, not a single switch: type 2 with 29 makes the
// account's word for type 2 exactly 29.
std::shared_ptr<MoxDataUserSettingSetRequest> setRequest(uint32_t type, uint32_t value) {
  auto setting = std::make_shared<MoxDataUserSetting>();
  setting->setType(type);
  setting->setValue(value);
  auto request = std::make_shared<MoxDataUserSettingSetRequest>();
  request->setSettings({setting});
  return request;
}

class KWUserSettingsHubTest : public KWTwoAccountHubTest {
 protected:
  void TearDown() override {
    // The tablet's connection goes first, while the server it talks to, which belongs to the base
    // fixture, is still there.
    tablet_.reset();
    KWTwoAccountHubTest::TearDown();
  }

  // The reference holds until the next call or TearDown. A failed step is reported but does not
  // stop the caller, which then gets a tablet that is not signed in.
  Tablet& signInTablet(const std::string& account) {
    tablet_ = std::make_unique<Tablet>();
    // The sync handler below captures this reference. That works because the Tablet stays at one
    // heap address behind tablet_, and the lifetime that bounds the handler is destroyed together
    // with it.
    Tablet& t = *tablet_;
    t.tcp = MoxTCPClient::create(t.router, true);
    t.router->setSessionClient(t.tcp);
    t.tcp->setDelegate(t.delegate);
    // Registered before the connection is opened, so no sync can come in without a reader.
    t.router->onSync<MoxDataUserSettingSetRequest, MoxDataUserSettingSetReply>(
        299, *t.reading, [&t](const MoxSync<MoxDataUserSettingSetRequest, MoxDataUserSettingSetReply>& sync) {
          t.syncs.push_back(sync.envelope);
        });
    t.tcp->connectToAddress("127.0.0.1:" + std::to_string(server().port("messengerTCP")));
    EXPECT_TRUE(waitFor([&] { return t.tcp->isConnected(); }));
    MoxTestPasswordCredentials credentials(account, "secret");
    auto pre =
        rx::testing::wait(t.router->didReceiveTCPPacketWithRequest(requestPreLogin(*t.tcp, credentials)));
    EXPECT_FALSE(pre.values.empty());
    // The ASSERT macros need a void function, so the check is paired with a return; front() on an
    // empty list would be undefined behaviour.
    if (pre.values.empty()) return t;
    auto& preReply = static_cast<MoxDataLoginPrepareReply&>(*pre.values.front()->body());
    MoxDataLoginPrepareReplyData data;
    // This reply brings the key to its own data. The salt and verify code inside must be in the
    // credentials before the login request is built from them.
    data.parseFromData(*decryptedXTEACBCWithData(*preReply.data(), *preReply.encryptKey()));
    credentials.salt = data.salt();
    credentials.verifyCode = data.verifyCode();
    auto login = rx::testing::wait(
        t.router->didReceiveTCPPacketWithRequest(requestLogin(*t.tcp, credentials, Bytes(16, 7))));
    EXPECT_FALSE(login.values.empty());
    if (login.values.empty()) return t;
    MoxDataLoginReplyData replyData;
    // The login reply is opened with a key derived from the credentials instead. XTEA takes a
    // 128-bit key, hence only the first 16 bytes.
    const Bytes derived = *credentials.encryptionKey();
    replyData.parseFromData(
        *decryptedXTEACBCWithData(*static_cast<MoxDataLoginReply&>(*login.values.front()->body()).data(),
                                  Bytes(derived.begin(), derived.begin() + 16)));
    // The key is stored before the login is announced, because whoever waits for that signal may
    // ask for the key at once.
    t.delegate->sessionKey = replyData.sessionKey();
    t.delegate->login.sendNext(rx::unit);
    return t;
  }

  // Empty both when the user has no record and when the record has no version yet.
  std::optional<uint32_t> storedVersion(KWClientStream& hub) {
    std::optional<uint32_t> version;
    auto& main = *hub.moxStorage()->mainContext();
    main.performAndWait([&] {
      if (auto user = MoxUser::fetchUser(hub.currentUserID(), main)) version = user.userSettingVersion();
    });
    return version;
  }

  std::unique_ptr<Tablet> tablet_;
};

TEST_F(KWUserSettingsHubTest, AFlagChangedOnOneDeviceReachesTheOtherAndTheVersionFollows) {
  alice_ = logIn("alice");
  auto& phone = *alice_->manager<KWUserSettingManager>();
  EXPECT_TRUE(phone.settings().empty());
  Tablet& tablet = signInTablet("alice");
  // The tablet must join the phone's connection, not replace it; otherwise there would be no
  // second device to sync to.
  ASSERT_EQ(messenger().connectionsOf(kAlice), 2u);

  // The phone lets strangers chat: the tablet hears of it, the phone does not.
  rx::testing::Recorder<rx::Unit> phoneUpdates(phone.didUpdateSetting());
  auto set = rx::testing::wait(phone.updateSetting(KWUserSettingSwitchStrangerChat, true));
  ASSERT_FALSE(set.error) << set.error->describe();
  EXPECT_EQ(phoneUpdates->values.size(), 1u);
  EXPECT_TRUE(phone.acceptMessageFromStranger());
  EXPECT_EQ(directory_.account(kAlice).settings, (std::map<uint32_t, uint32_t>{{1, 15}}));
  // The sync travels over the tablet's own connection, so the phone's finished set does not mean
  // it has arrived.
  ASSERT_TRUE(waitFor([&] { return tablet.syncs.size() == 1; }));
  const auto& sync = *tablet.syncs.front();
  EXPECT_EQ(sync.requestHeader()->command(), 299u);
  EXPECT_EQ(storedVersion(*alice_), directory_.account(kAlice).settingVersion);

  // The tablet hides previews: the phone's copy and version follow, as a set
  // of its own would.
  auto tabletSet = rx::testing::wait(tablet.router->didReceiveTCPPacketWithRequest(
      tablet.tcp->sendPacketWithCommand(299, setRequest(2, 29))));
  ASSERT_FALSE(tabletSet.error) << tabletSet.error->describe();
  ASSERT_TRUE(waitFor([&] { return phone.settings().count(2) == 1; }));
  EXPECT_FALSE(phone.showNotificationPreview());
  // The word 29 is 31 without the 2: previews are off, while the 16 asked about here is still set.
  EXPECT_TRUE(phone.allowsNotification({KWUserSettingManager::kSettingPush, 16, true}));
  // The tablet's set named only type 2, so the phone's word for type 1 must survive the sync.
  EXPECT_TRUE(phone.acceptMessageFromStranger());
  ASSERT_TRUE(waitFor([&] { return storedVersion(*alice_) == directory_.account(kAlice).settingVersion; }));
  // One update came from the phone's own set and one from the tablet's sync.
  EXPECT_EQ(phoneUpdates->values.size(), 2u);
  EXPECT_EQ(tablet.syncs.size(), 1u);  // its own change is not echoed

  // Both changes are in the phone's stored copy, as a later session reads it
  // (this one's manager ends first: one reader per sync command).
  phone.endSession();
  auto reloaded = KWManager::make<KWUserSettingManager>(*alice_);
  // Called by hand since this manager was made directly rather than among the hub's own; it has to
  // load the stored copy before its settings are compared.
  reloaded->streamDidLoadAllManagers();
  EXPECT_EQ(reloaded->settings(), (std::map<uint32_t, uint32_t>{{1, 15}, {2, 29}}));
}

TEST_F(KWUserSettingsHubTest, OneSwitchChangesOneBitOfItsWordFromTheBaseWhenNothingIsKnown) {
  alice_ = logIn("alice");
  struct Case {
    int settingSwitch;
    bool value;
    uint32_t type;
    uint32_t sent;
  };
  // The expected words give away the base. For type 2, clearing one bit leaves 29 or 15, that is
  // 31 less 2 and 31 less 16, so the base is 31. For type 1, setting the chat bit gives 15 and
  // clearing the request bit gives 12, so the base has the request bit on and the chat bit off.
  const Case cases[] = {{KWUserSettingSwitchStrangerChat, true, 1, 15},
                        {KWUserSettingSwitchStrangerRequest, false, 1, 12},
                        {KWUserSettingSwitchPreviewContent, false, 2, 29},
                        {KWUserSettingSwitchGameReminder, false, 2, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settingSwitch);
    // An account without flags: the fetch empties the copy.
    directory_.setAccount(kAlice, {});
    ASSERT_FALSE(rx::testing::wait(alice_->manager<KWUserSettingManager>()->updateSettings()).error);
    // Without an empty copy the second case would start from the first one's 15, keep the chat bit
    // and not come to 12.
    ASSERT_TRUE(alice_->manager<KWUserSettingManager>()->settings().empty());
    ASSERT_FALSE(
        rx::testing::wait(alice_->manager<KWUserSettingManager>()->updateSetting(c.settingSwitch, c.value))
            .error);
    // The map holds a single entry, so a set sends the type of its switch and no other.
    EXPECT_EQ(directory_.account(kAlice).settings, (std::map<uint32_t, uint32_t>{{c.type, c.sent}}));
    EXPECT_EQ(alice_->manager<KWUserSettingManager>()->settings(),
              (std::map<uint32_t, uint32_t>{{c.type, c.sent}}));
  }
}

TEST_F(KWUserSettingsHubTest, AFetchDropsTypesTheServerLacksAndAFailedSetChangesNothing) {
  devserver::UserDirectory::Account account;
  account.settings = {{1, 3}};
  directory_.setAccount(kAlice, account);
  alice_ = logIn("alice");
  auto& settings = *alice_->manager<KWUserSettingManager>();
  // The login's end does not mean the flags are there yet, so the fetched word is waited for.
  ASSERT_TRUE(waitFor([&] { return settings.settings() == std::map<uint32_t, uint32_t>{{1, 3}}; }));
  EXPECT_TRUE(settings.acceptMessageFromStranger());

  account.settings = {{2, 31}};
  directory_.setAccount(kAlice, account);
  ASSERT_FALSE(rx::testing::wait(settings.updateSettings()).error);
  // With type 1 gone both answers fall back to its base: chat from strangers off, friend requests
  // on. A kept 3 would still allow the chat.
  EXPECT_FALSE(settings.acceptMessageFromStranger());
  EXPECT_TRUE(settings.acceptFriendRequestFromStranger());

  messenger().setErrorResult(299, 3);
  rx::testing::Recorder<rx::Unit> updates(settings.didUpdateSetting());
  // Taken after the fetch above, so the comparison at the end sees only what the failed set did.
  const auto version = storedVersion(*alice_);
  EXPECT_TRUE(rx::testing::wait(settings.updateSetting(KWUserSettingSwitchPreviewContent, false)).error);
  // The copy must still hold 31; had it been changed ahead of the server's answer, it would be 29
  // and previews off.
  EXPECT_TRUE(settings.showNotificationPreview());
  EXPECT_TRUE(updates->values.empty());
  EXPECT_EQ(storedVersion(*alice_), version);
}

TEST_F(KWUserSettingsHubTest, ASetReplyWithoutItsBodyConfirmsNothing) {
  devserver::UserDirectory::Account account;
  account.settings = {{2, 31}};
  directory_.setAccount(kAlice, account);
  alice_ = logIn("alice");
  auto& settings = *alice_->manager<KWUserSettingManager>();
  ASSERT_TRUE(waitFor([&] { return settings.settings() == std::map<uint32_t, uint32_t>{{2, 31}}; }));
  const auto version = storedVersion(*alice_);
  // The server answers 299 with success but no set reply in the body.
  messenger().setHandler(299, [](const devserver::Messenger::Request&) {
    return std::optional<devserver::Messenger::Reply>(devserver::Messenger::Reply{0, {}});
  });
  rx::testing::Recorder<rx::Unit> updates(settings.didUpdateSetting());
  auto answer = rx::testing::wait(settings.updateSetting(KWUserSettingSwitchPreviewContent, false));
  // The set ends without an error, yet nothing below may change: the result code alone does not
  // confirm a new word.
  EXPECT_FALSE(answer.error);
  EXPECT_TRUE(settings.showNotificationPreview());
  // The whole map is compared because a dropped type 2 would fall back to 31 and show previews
  // just the same.
  EXPECT_EQ(settings.settings(), (std::map<uint32_t, uint32_t>{{2, 31}}));
  EXPECT_TRUE(updates->values.empty());
  EXPECT_EQ(storedVersion(*alice_), version);
}

}  // namespace
}  // namespace tolvan::testing
