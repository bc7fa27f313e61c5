// A whole hub against the devserver: the login's version-based refreshes
// bring the buddy list, tags and their assignments into a fresh store, a
// pushed rename reaches the store and the observer, and after a restart on
// the same store folder only what the versions call for is asked again.
#include <algorithm>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/Reachability.h"
#include "platform/store/ObjectContext.h"
#include "rx/SignalTesting.h"
#include "settings/KWUserSettingManager.h"
#include "store/KWStoreObserver.h"
#include "store/KWUserManager.h"
#include "store/MoxBuddyList.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxDiscussion.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"
#include "util/KWLog.h"

namespace tolvan {
// Named as well: the folder's files share one compile in a cold build.
namespace user_sync_end_to_end_test {
namespace {

using namespace std::chrono_literals;

constexpr uint64_t kAlice = 501;

class KWUserSyncEndToEndTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    messenger().addAccount("alice", "secret", kAlice);
    directory_.install(messenger());
    directory_.setUser({.uid = kAlice, .username = "alice", .nickname = "Alice"});
    directory_.setUser({.uid = 601, .username = "ann", .nickname = "Ann"});
    directory_.setUser({.uid = 602, .username = "bea", .nickname = "Bea"});
    directory_.setUser({.uid = 603, .username = "cal", .nickname = "Cal"});
    devserver::UserDirectory::Account account;
    account.buddies = {{.uid = 601}, {.uid = 602, .rename = "B"}, {.uid = 603}};
    account.tags = {{.id = 1, .name = "Family", .buddyUids = {601, 602}},
                    {.id = 2, .name = "Work", .buddyUids = {603}}};
    account.settings = {{2, 3}};
    account.discussions = {{.id = 801,
                            .infoVersion = 2,
                            .listVersion = 3,
                            .name = "Trip",
                            .ownerUid = 601,
                            .memberUids = {kAlice, 601, 602}}};
    account.buddyListVersion = 4;
    account.tagVersion = 7;
    account.tagBuddyVersion = 9;
    account.settingVersion = 3;
    account.vorns = 55;
    directory_.setAccount(kAlice, account);
  }
  void TearDown() override {
    hub_.reset();
    KWHubDevserverTest::TearDown();
  }

  size_t received(uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<size_t>(std::count(all.begin(), all.end(), command));
  }
  // Starts a hub, logs in and waits for the login's refreshes to finish.
  void startAndLogIn() {
    KWLogCapture log;
    hub_ = KWClientStream::create();
    auto r = rx::testing::wait(hub_->manager<KWLoginManager>()->loginWithAccount("alice", "secret"), 20s);
    ASSERT_FALSE(r.error) << r.error->describe();
    ASSERT_TRUE(runUntil([&] { return log.contains("Finished with Version Based Requests"); }));
    ASSERT_TRUE(runUntil([&] { return log.contains("synced"); }));
  }

  struct Synced {
    std::map<uint64_t, std::string> buddies;  // id -> nickname
    std::map<uint64_t, std::string> aliases;
    std::map<std::string, std::vector<uint64_t>> tags;  // name -> tagged ids
    int32_t buddyListVersion = 0;
    std::optional<uint32_t> tagVersion, tagBuddyVersion, settingVersion;
    int32_t vorns = 0;
    std::map<uint64_t, std::pair<std::string, std::vector<uint64_t>>> discussions;  // id -> name, members
  };
  Synced synced() {
    Synced out;
    auto& main = *hub_->moxStorage()->mainContext();
    main.performAndWait([&] {
      for (auto& buddy : MoxBuddyList::buddiesInContext(main)) {
        out.buddies[buddy.userID()] = buddy.nicknameValue();
        if (!buddy.renameValue().empty()) out.aliases[buddy.userID()] = buddy.renameValue();
      }
      for (auto& tag : MoxTag::currentUserTagsInContext(main)) {
        std::vector<uint64_t> ids;
        for (auto& user : tag.taggedUsers()) ids.push_back(user.userID());
        std::sort(ids.begin(), ids.end());
        out.tags[tag.nameValue()] = ids;
      }
      if (auto list = MoxBuddyList::fetchCurrentUserBuddyListContext(main))
        out.buddyListVersion = list.buddyListVersionValue();
      for (auto& d : MoxDiscussion::allDiscussionContext(main)) {
        auto members = MoxDiscussion::memberIDArrForDiscussion(d.discussionID(), main);
        std::sort(members.begin(), members.end());
        out.discussions[d.discussionID()] = {d.nameValue(), members};
      }
      if (auto me = MoxUser::fetchUser(kAlice, main)) {
        out.tagVersion = me.tagVersion();
        out.tagBuddyVersion = me.tagBuddyVersion();
        out.settingVersion = me.userSettingVersion();
        out.vorns = me.vornsValue();
      }
    });
    return out;
  }

  devserver::UserDirectory directory_;
  std::shared_ptr<KWClientStream> hub_;
};

TEST_F(KWUserSyncEndToEndTest, LoginSyncsThePeoplePushesLandAndARestartAsksOnlyWhatChanged) {
  ASSERT_NO_FATAL_FAILURE(startAndLogIn());
  Synced first = synced();
  EXPECT_EQ(first.buddies, (std::map<uint64_t, std::string>{{601, "Ann"}, {602, "Bea"}, {603, "Cal"}}));
  EXPECT_EQ(first.aliases, (std::map<uint64_t, std::string>{{602, "B"}}));
  EXPECT_EQ(first.tags,
            (std::map<std::string, std::vector<uint64_t>>{{"Family", {601, 602}}, {"Work", {603}}}));
  EXPECT_EQ(first.buddyListVersion, 4);
  EXPECT_EQ(first.tagVersion, std::optional<uint32_t>(7));
  EXPECT_EQ(first.tagBuddyVersion, std::optional<uint32_t>(9));
  EXPECT_EQ(first.settingVersion, std::optional<uint32_t>(3));
  EXPECT_EQ(first.vorns, 55);
  EXPECT_EQ(hub_->manager<KWUserManager>()->currentUserBuddyCount(), 3);
  EXPECT_EQ(hub_->manager<KWUserManager>()->currentUserDiscussionCount(), 1);
  EXPECT_EQ(hub_->manager<KWUserSettingManager>()->settings(), (std::map<uint32_t, uint32_t>{{2, 3}}));
  using Discussions = std::map<uint64_t, std::pair<std::string, std::vector<uint64_t>>>;
  EXPECT_EQ(first.discussions, (Discussions{{801, {"Trip", {kAlice, 601, 602}}}}));
  // A fresh store asks for the buddy ids before their info.
  auto all = messenger().receivedCommands();
  EXPECT_LT(std::find(all.begin(), all.end(), 321u), std::find(all.begin(), all.end(), 322u));

  // A rename pushed by the server reaches the store and the observer's
  // change set.
  std::vector<KWIDChangeSet> changes;
  rx::Lifetime lifetime;
  hub_->moxStorage()->observer().notifUser().subscribe(lifetime,
                                                       [&](const KWIDChangeSet& c) { changes.push_back(c); });
  directory_.renameUser(602, "Beatrice");
  directory_.pushUserInfoNotify({602});
  ASSERT_TRUE(runUntil([&] { return synced().buddies[602] == "Beatrice"; }));
  ASSERT_TRUE(runUntil([&] {
    return std::any_of(changes.begin(), changes.end(), [](const KWIDChangeSet& c) {
      auto updated = c.find(KWStoreChangeKind::Updated);
      return updated != c.end() && updated->second.count(602);
    });
  }));
  lifetime.end();

  // A restart on the same store folder: what the versions call current is
  // read back, not asked again; the buddies' info and the account always are.
  const size_t uidLists = received(321), infoLists = received(322), tagLists = received(305),
               tagBuddyLists = received(309), settings = received(298), accounts = received(342),
               discussionInfos = received(369), memberLists = received(371);
  hub_.reset();
  runUntilIdle();
  ASSERT_NO_FATAL_FAILURE(startAndLogIn());
  Synced second = synced();
  EXPECT_EQ(second.buddies, (std::map<uint64_t, std::string>{{601, "Ann"}, {602, "Beatrice"}, {603, "Cal"}}));
  EXPECT_EQ(second.tags, first.tags);
  EXPECT_EQ(received(321), uidLists);
  EXPECT_EQ(received(305), tagLists);
  EXPECT_EQ(received(309), tagBuddyLists);
  EXPECT_EQ(received(298), settings);
  EXPECT_EQ(received(369), discussionInfos);
  EXPECT_EQ(received(371), memberLists);
  EXPECT_EQ(second.discussions, first.discussions);
  EXPECT_EQ(received(322), infoLists + 1);
  EXPECT_EQ(received(342), accounts + 1);

  // A raised version is fetched again on the next login; a discussion the
  // login info no longer names is removed.
  auto account = directory_.account(kAlice);
  account.tags[1].buddyUids = {601, 603};
  ++account.tagBuddyVersion;
  account.discussions.clear();
  directory_.setAccount(kAlice, account);
  hub_.reset();
  runUntilIdle();
  ASSERT_NO_FATAL_FAILURE(startAndLogIn());
  EXPECT_EQ(received(309), tagBuddyLists + 1);
  EXPECT_EQ(received(305), tagLists);
  EXPECT_EQ(synced().tags["Work"], (std::vector<uint64_t>{601, 603}));
  EXPECT_TRUE(synced().discussions.empty());
  EXPECT_EQ(hub_->manager<KWUserManager>()->currentUserDiscussionCount(), 0);
}

TEST_F(KWUserSyncEndToEndTest, AFailingRefreshStillLetsTheOthersLand) {
  messenger().setErrorResult(298, 5);  // the settings
  messenger().setErrorResult(305, 5);  // the tag list
  ASSERT_NO_FATAL_FAILURE(startAndLogIn());
  Synced synced_ = synced();
  EXPECT_EQ(synced_.buddies.size(), 3u);
  EXPECT_EQ(synced_.settingVersion, std::nullopt);
  EXPECT_EQ(synced_.tagVersion, std::nullopt);
  // The assignments still ran after the failed tag list; they name tags the
  // store does not know, so neither they nor their version are stored...
  EXPECT_EQ(received(309), 1u);
  EXPECT_TRUE(synced_.tags.empty());
  EXPECT_EQ(synced_.tagBuddyVersion, std::nullopt);

  // ...and the next login brings the tags with their buddies.
  messenger().setErrorResult(298, std::nullopt);
  messenger().setErrorResult(305, std::nullopt);
  hub_.reset();
  runUntilIdle();
  ASSERT_NO_FATAL_FAILURE(startAndLogIn());
  EXPECT_EQ(synced().tags,
            (std::map<std::string, std::vector<uint64_t>>{{"Family", {601, 602}}, {"Work", {603}}}));
  EXPECT_EQ(synced().settingVersion, std::optional<uint32_t>(3));
}

}  // namespace
}  // namespace user_sync_end_to_end_test
}  // namespace tolvan
