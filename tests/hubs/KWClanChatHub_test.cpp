// Clan chats through the production hub against the devserver's clan relay:
// two accounts in one clan, each on its own hub and connection.
#include <gtest/gtest.h>

#include "chat/KWChatManager.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWGameShareItem.h"
#include "chat/KWMessageVM.h"
#include "chat/module/KWChatCodecServices.h"
#include "clans/KWClanChatManager.h"
#include "clans/KWClanManager.h"
#include "devserver/ClanRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/FileServer.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "net/KWServerConfigObj.h"
#include "notifications/KWBadgePushManager.h"
#include "notifications/KWRedDotManager.h"
#include "platform/notifications/StandInNotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "store/KWClanVM.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

// Runs the chat and clan managers of logged-in hubs against a clan relay that plays the server's
// side. The set-up seeds one clan and one message before a login, so the list notify at login
// already brings both. Tests then act through a manager or post straight into the relay, and spin
// waitFor until the effect shows in the hub. The relay's own ids are the reference for what a
// hub's batches and read marks should hold. Counts of received commands tell how often a hub
// asked, and failures are set per command on the messenger.
constexpr uint32_t kClan = 7001;
// The second part is the same 6 for the clan chats of these tests, the demo clans' included, so
// the clan id alone tells them apart.
const KWChatObjectID kChat(kClan, 6);

class KWClanChatHubTest : public testing::KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    // The base set-up goes first: the next line hooks the relay into its messenger and server.
    KWTwoAccountHubTest::SetUp();
    clans_.install(messenger(), &server());
    // The number beside a member is the rank, and 1 makes the owner: alice here, bob in the guilds
    // of the list test, where the two ranks are swapped.
    clans_.setClan({.id = kClan, .name = "Owls", .members = {{kAlice, 1}, {kBob, 2}}});
    // This seed is relay message 0 in each test. Later counts include it, such as 3 after two
    // sends or 25 after 24 posts.
    clans_.post(kBob, kClan, "first from bob");
  }
  // Ids in batch order. A bubble still pending has id 0, so a match with the relay's ids also
  // shows that the server's copy took its place.
  static std::vector<uint64_t> batchIDs(KWClientStream& hub) {
    std::vector<uint64_t> ids;
    for (const auto& m : hub.manager<KWClanChatManager>()->fetchFirstBatchFromMemory(kChat))
      ids.push_back(m->messageID().messageID());
    return ids;
  }
  // Ids in posting order, oldest first, so back() is the newest message and index 0 the seed.
  std::vector<uint64_t> relayIDs() const {
    std::vector<uint64_t> ids;
    for (const auto& m : clans_.messages(kClan)) ids.push_back(m.messageID);
    return ids;
  }
  // gtest builds a new fixture object for each test, so posts and the refusal count start afresh.
  devserver::ClanRelay clans_;
};

TEST_F(KWClanChatHubTest, TwoMembersExchangeMessagesAndBothStoresAgree) {
  alice_ = logIn("alice");
  bob_ = logIn("bob");
  auto& aliceClans = *alice_->manager<KWClanChatManager>();
  // The clan's details and its chat arrive separately, so both are awaited. The chat is tested
  // before its latest message is read, as it may not exist yet. On a timeout the counts printed
  // below show which exchange stalled.
  ASSERT_TRUE(waitFor([&] {
    auto clan = alice_->manager<KWClanManager>()->clanForClanID(kClan);
    return clan && clan->clanName() == "Owls" && aliceClans.clanChatVMForChatID(kChat) &&
           aliceClans.clanChatVMForChatID(kChat)->latestMsg();
  })) << received(502)
      << " " << received(503) << " " << received(4346) << " "
      << (alice_->manager<KWClanManager>()->clanForClanID(kClan) != nullptr) << " "
      << aliceClans.clanChatDict().size();
  EXPECT_EQ(alice_->manager<KWClanManager>()->clanForClanID(kClan)->owner()->memberID(), kAlice);
  // The latest message of the list notify counts as unread until read here.
  EXPECT_EQ(aliceClans.unreadChatCount(), 1u);
  // Reading the seed here brings the count to 0, so the 1 expected further down can come from
  // bob's reply alone.
  alice_->manager<KWChatManager>()->updateToLatestForChat(kChat);
  EXPECT_EQ(aliceClans.unreadChatCount(), 0u);

  size_t withdrawn = 0;
  aliceClans.didDeleteMessages().subscribe(aliceClans.sessionLifetime(), [&](const auto&) { ++withdrawn; });
  std::vector<int32_t> statuses;
  aliceClans.didReceiveNewClanMessage().subscribe(aliceClans.sessionLifetime(),
                                                  [&](const auto& m) { statuses.push_back(m->status()); });
  advance(std::chrono::seconds(1));  // news counts from after the dot was last seen
  alice_->manager<KWChatManager>()->sendTextMessage("hello bob", kChat);
  bob_->manager<KWChatManager>()->sendTextMessage("hello alice", kChat);
  // The relay holds the seed and two new messages, while each batch has just the two: the seed
  // came with the list notify, which does not fill a batch.
  ASSERT_TRUE(waitFor([&] {
    return clans_.messages(kClan).size() == 3 && batchIDs(*alice_).size() == 2 &&
           batchIDs(*bob_).size() == 2 && batchIDs(*alice_) == batchIDs(*bob_);
  }));
  // The two sends race, so the expected order is taken from the relay; + 1 skips the seed.
  auto relay = relayIDs();
  EXPECT_EQ(batchIDs(*alice_), std::vector<uint64_t>(relay.begin() + 1, relay.end()));
  // Alice saw her bubble pending (id 0, status 1), then the server's copies.
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.front(), 1);
  auto latest = aliceClans.clanChatVMForChatID(kChat)->latestMsg();
  ASSERT_TRUE(latest);
  EXPECT_NE(latest->messageID().messageID(), 0u);
  EXPECT_EQ(aliceClans.unreadChatCount(), 1u);  // bob's reply
  // Only alice's own message withdrew a pending bubble; bob's left hers alone.
  EXPECT_EQ(withdrawn, 1u);
  const std::string dot = KWRedDotManager::chatRedDotID();
  // The dot may follow the message on a later turn and is waited for. Reading clears it at once,
  // so the check after it does not wait.
  ASSERT_TRUE(waitFor([&] { return alice_->manager<KWRedDotManager>()->isShowing(dot); }));
  alice_->manager<KWChatManager>()->updateToLatestForChat(kChat);
  EXPECT_FALSE(alice_->manager<KWRedDotManager>()->isShowing(dot));
}

TEST_F(KWClanChatHubTest, ClanListsComeInChunksAreArchivedAndSearched) {
  // Ids 9000 to 9119, which with the seeded clan make 121.
  for (uint32_t i = 0; i < 120; ++i)
    clans_.setClan(
        {.id = 9000 + i, .name = "Guild " + std::to_string(i), .members = {{kAlice, 2}, {kBob, 1}}});
  alice_ = logIn("alice");
  auto& manager = *alice_->manager<KWClanManager>();
  // The name is awaited besides the count, so that the searches below have clan details to match.
  ASSERT_TRUE(waitFor([&] {
    auto last = manager.clanForClanID(9119);
    return manager.clanDict().size() == 121 && last && last->clanName();
  }));
  EXPECT_EQ(received(503), 3u);  // 50, 50 and 21 ids, all in flight together
  // Bob holds rank 1 in the guilds.
  EXPECT_EQ(manager.clanForClanID(9005)->owner()->memberID(), kBob);
  // By id or name, descending by name.
  auto found = manager.clanVMArrWithSearchString("9012");
  // 9012 occurs in one clan's id and in no name: that clan is called Guild 12.
  ASSERT_EQ(found.size(), 1u);
  // Matches regardless of case: the text fits Guild 11 as well as Guild 110 to Guild 119.
  auto byName = manager.clanVMArrWithSearchString("guild 11");
  ASSERT_GE(byName.size(), 2u);
  EXPECT_GT(byName.front()->displayName(), byName.back()->displayName());
  // The next session of the user starts from the archive.
  const size_t before = manager.clanDict().size();
  // The first hub has to be gone, with its leftover work run, before the same user logs in again.
  alice_.reset();
  runUntilIdle();
  // With the list request left unanswered, the clans can come from nowhere but the archive. That
  // is also why the count is checked right after the login, without a wait.
  messenger().setSilent(502, true);
  alice_ = logIn("alice");
  EXPECT_EQ(alice_->manager<KWClanManager>()->clanDict().size(), before);
}

TEST_F(KWClanChatHubTest, AUserWithoutClansAsksForNoDetails) {
  // Carol's user id 503 merely equals the command number 503 counted below; received() counts
  // commands.
  messenger().addAccount("carol", "secret", 503);
  directory_.setUser({.uid = 503, .username = "carol"});
  auto carol = logIn("carol");
  ASSERT_TRUE(waitFor([&] { return received(502) == 1 && received(4346) == 1; }));
  // Gives a detail request that might follow the empty list time to go out; without this the zero
  // below would prove little.
  runUntilIdle();
  EXPECT_TRUE(carol->manager<KWClanManager>()->clanDict().empty());
  EXPECT_EQ(received(503), 0u);
  EXPECT_EQ(carol->manager<KWClanChatManager>()->unreadChatCount(), 0u);
  carol.reset();
}

TEST_F(KWClanChatHubTest, TheDemoAccountsClansTalk) {
  // The account, the profile and the clans are all in place before the login, whose first answers
  // already draw on them.
  messenger().addAccount("demo", "secret", devserver::kDemoUID);
  devserver::addDemoAccount(directory_);
  devserver::addDemoClans(clans_);
  auto demo = logIn("demo");
  auto& chats = *demo->manager<KWClanChatManager>();
  const KWChatObjectID first(devserver::kDemoClanID, 6), second(devserver::kDemoSecondClanID, 6);
  // Exactly two clans: the seeded Owls do not count the demo user among their members.
  ASSERT_TRUE(waitFor([&] {
    return demo->manager<KWClanManager>()->clanDict().size() == 2 && chats.clanChatArr().size() == 2 &&
           chats.clanChatVMForChatID(first)->latestMsg() && chats.clanChatVMForChatID(second)->latestMsg();
  }));
  EXPECT_EQ(demo->manager<KWClanManager>()->clanForClanID(devserver::kDemoClanID)->displayName(),
            "Northern Lights");
  const auto& said = chats.clanChatVMForChatID(first)->latestMsg()->elements();
  ASSERT_EQ(said.size(), 1u);
  // The emoticon splits the text into three runs, and the characters after it stay as typed,
  // leading blank included.
  ASSERT_EQ(said[0].runs.size(), 3u);
  EXPECT_EQ(said[0].runs[1].type, KWRichTextRun::Emoticon);
  EXPECT_EQ(said[0].runs[2].text, " <3");
  const auto& share = chats.clanChatVMForChatID(second)->latestMsg()->elements();
  ASSERT_EQ(share.size(), 1u);
  EXPECT_EQ(share[0].type, KWMessageElement::App);
  EXPECT_EQ(share[0].app->uris, std::vector<std::string>{"https://www.tolvan.test/tiles"});
  // One for each chat, as neither has been read.
  EXPECT_EQ(chats.unreadChatCount(), 2u);
  advance(std::chrono::seconds(1));  // news counts from after the dot was last seen
  clans_.post(10003, devserver::kDemoClanID, "See you there");
  ASSERT_TRUE(
      waitFor([&] { return demo->manager<KWRedDotManager>()->isShowing(KWRedDotManager::chatRedDotID()); }));
  // And can be written to.
  demo->manager<KWChatManager>()->sendTextMessage("On my way", second);
  // The pending bubble becomes the latest message first, with the same sender but id 0. The id
  // check keeps the wait going until the server's copy has arrived.
  ASSERT_TRUE(waitFor([&] {
    auto latest = chats.clanChatVMForChatID(second)->latestMsg();
    return latest && latest->messageID().messageID() != 0 && latest->fromUserID() == devserver::kDemoUID;
  }));
  demo.reset();
}

// An emoticon in a received clan message is fetched ahead from the emoji CDN
// of the host table, at the address its row draws it from.
TEST_F(KWClanChatHubTest, AClanEmoticonIsFetchedAheadAtTheAddressItsRowDraws) {
  // The fetch is set off by messages that come with the login, so the CDN must be set up before
  // it.
  useContentCDN();
  messenger().addAccount("demo", "secret", devserver::kDemoUID);
  devserver::addDemoAccount(directory_);
  devserver::addDemoClans(clans_);
  auto demo = logIn("demo");
  const std::string path = "/mox/resource/emoji/emoj/smile.png";
  // No chat screen is opened here, so the request does not come from drawing a row.
  ASSERT_TRUE(waitFor([&] { return server().requestLog().count("GET", path) > 0; }));
  const auto drawn = kwChatEmoticonURL(*demo, "emoj/smile.png");
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->path(), path);
  // Path and port together show that the drawn address leads to the server that got the early
  // fetch.
  EXPECT_EQ(drawn->port(), std::optional<int>(server().port("https")));
  demo.reset();
}

TEST_F(KWClanChatHubTest, HistoryPagesWithTheIMTokenAndFailedSendsResend) {
  // With the seed this makes 25 messages: one full page of 20 and a rest of 5.
  for (int i = 0; i < 24; ++i) clans_.post(kBob, kClan, "old " + std::to_string(i));
  alice_ = logIn("alice");
  auto& manager = *alice_->manager<KWClanChatManager>();
  // Start id 0 with the present time asks for the newest page.
  auto page =
      rx::testing::wait(manager.fetchWithStartID(0, platform::clock().now(), std::nullopt, 0, kChat), 20s);
  ASSERT_FALSE(page.error) << page.error->describe();
  ASSERT_EQ(page.values.size(), 1u);
  const auto& first = page.values[0];
  ASSERT_EQ(first.size(), 20u);
  auto relay = relayIDs();
  // Oldest first, the newest 20.
  EXPECT_EQ(first.front()->messageID().messageID(), relay[relay.size() - 20]);
  EXPECT_EQ(first.back()->messageID().messageID(), relay.back());
  ASSERT_FALSE(first.back()->elements().empty());
  EXPECT_EQ(first.back()->elements()[0].runs[0].text, "old 23");
  // The next page starts at the oldest shown; the token is reused.
  auto second =
      rx::testing::wait(manager.fetchWithStartID(first.front()->messageID().messageID(),
                                                 first.front()->createTime(), std::nullopt, 0, kChat),
                        20s);
  ASSERT_FALSE(second.error);
  // Indices 0 to 4. The start message itself is left out, or there would be 6.
  EXPECT_EQ(second.values[0].size(), 5u);
  // One token request served both pages.
  EXPECT_EQ(received(511), 1u);
  EXPECT_EQ(clans_.refusedHistoryRequests(), 0u);
  // Sender ids of 64 bits survive whole; a record without its number is none.
  const uint64_t wide = (uint64_t{1} << 40) + 7;
  auto record = manager.digestMessageJSON({{"I", 3}, {"T", 1700000000}, {"S", wide}}, 0, kChat);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->fromUserID(), wide);
  // The low 32 bits carry the record's "I"; the upper half is not checked here.
  EXPECT_EQ(record->messageID().messageID() & 0xFFFFFFFFu, 3u);
  EXPECT_FALSE(manager.digestMessageJSON({{"T", 1}}, 0, kChat));
  // The token is dropped 20 minutes after it came; the next page asks anew.
  advance(std::chrono::seconds(1201));
  runUntilIdle();
  EXPECT_FALSE(manager.imToken());
  ASSERT_FALSE(
      rx::testing::wait(manager.fetchWithStartID(0, platform::clock().now(), std::nullopt, 0, kChat), 20s)
          .error);
  EXPECT_EQ(received(511), 2u);
  // A fetch without a start time ends in an error.
  EXPECT_TRUE(rx::testing::wait(manager.fetchWithStartID(0, std::nullopt, std::nullopt, 0, kChat), 1s).error);

  // A refused send turns its bubble failed; a resend goes through.
  messenger().setErrorResult(505, 6);
  std::vector<KWClanMessageSendStatusBuilder> failed;
  std::shared_ptr<KWMessageVM> pending;
  manager.didUpdateMessageStatus().subscribe(manager.sessionLifetime(),
                                             [&](const auto& s) { failed.push_back(s); });
  // Id 0 picks out the local bubble; the same object is handed to the resend later.
  manager.didReceiveNewClanMessage().subscribe(manager.sessionLifetime(), [&](const auto& m) {
    if (m->messageID().messageID() == 0) pending = m;
  });
  alice_->manager<KWChatManager>()->sendTextMessage("try me", kChat);
  ASSERT_TRUE(waitFor([&] { return failed.size() == 1; }));
  ASSERT_TRUE(pending);
  // Status 2 is a failed send, where a pending bubble has 1.
  EXPECT_EQ(failed[0].status, 2);
  EXPECT_EQ(failed[0].messageID, pending->messageID());
  messenger().setErrorResult(505, std::nullopt);
  // Counted after the refusal, so the wait below sees the resend alone.
  const size_t before = clans_.messages(kClan).size();
  alice_->manager<KWChatManager>()->resendMessage(pending);
  ASSERT_TRUE(waitFor([&] { return clans_.messages(kClan).size() == before + 1; }));
  // A resend keeps the bubble's sequence number instead of drawing a new one; the low 32 bits are
  // compared.
  EXPECT_EQ(uint32_t(clans_.messages(kClan).back().sequenceID), uint32_t(pending->seqID()));
}

TEST_F(KWClanChatHubTest, PicturesAndGameSharesReachTheOtherMember) {
  alice_ = logIn("alice");
  bob_ = logIn("bob");
  // The file server as the server configuration names it (the devserver's),
  // and the web session key the uploads are signed with.
  const auto& login = alice_->manager<KWLoginManager>();
  login->serverConfig()->updateWithDictionary({{"fileServer", server().httpsBaseURL()}});
  login->setupSessionKey("web-key", platform::clock().now() + std::chrono::hours(1));
  // The file server now asks for the very key the login manager was given, so the picture's
  // arrival also covers the signing.
  server().fileServer().setRequiredToken("web-key");
  std::vector<std::shared_ptr<KWMessageVM>> atBob;
  auto& bobClans = *bob_->manager<KWClanChatManager>();
  bobClans.didReceiveNewClanMessage().subscribe(bobClans.sessionLifetime(),
                                                [&](const auto& m) { atBob.push_back(m); });
  auto& aliceClans = *alice_->manager<KWClanChatManager>();
  size_t failures = 0;
  aliceClans.didUpdateMessageStatus().subscribe(aliceClans.sessionLifetime(),
                                                [&](const auto&) { ++failures; });
  aliceClans.sendImage(platform::ui::Image::solid(platform::ui::Color::green(), {8, 8}), kChat);
  // A failed send ends the wait early too, and the next line then reports it instead of a timeout.
  ASSERT_TRUE(waitFor([&] { return atBob.size() == 1 || failures > 0; }));
  ASSERT_EQ(failures, 0u) << received(505);
  ASSERT_EQ(atBob[0]->elements().size(), 1u);
  const auto& picture = atBob[0]->elements()[0];
  EXPECT_EQ(picture.type, KWMessageElement::Image);
  // rfind with position 0 tests for the prefix alone.
  EXPECT_EQ(picture.imageURL.rfind("https://", 0), 0u) << picture.imageURL;
  EXPECT_NE(picture.imageURL.find("/fileserver/download/"), std::string::npos);

  KWGameShareItem link;
  link.type = KWGameShareItem::URL;
  link.gameId = 42;
  link.shareURL = "https://www.tolvan.test/level/3";
  // Waiting for the link share to finish before the picture share starts fixes their order: index
  // 1 is the link, index 2 the picture.
  ASSERT_FALSE(rx::testing::wait(aliceClans.shareGameItem(link, kChat), 5s).error);
  KWGameShareItem shot;
  shot.type = KWGameShareItem::Image;
  shot.gameId = 42;
  shot.image = platform::ui::Image::solid(platform::ui::Color::green(), {8, 8});
  aliceClans.shareGameItem(shot, kChat).subscribe(aliceClans.sessionLifetime(), [](const rx::Unit&) {});
  ASSERT_TRUE(waitFor([&] { return atBob.size() == 3; }));
  ASSERT_EQ(atBob[1]->elements()[0].type, KWMessageElement::App);
  EXPECT_EQ(atBob[1]->messageType(), 13u);
  EXPECT_EQ(atBob[1]->elements()[0].app->uris, std::vector<std::string>{link.shareURL});
  EXPECT_EQ(atBob[1]->elements()[0].app->appID, 42u);
  ASSERT_EQ(atBob[2]->elements()[0].type, KWMessageElement::App);
  // The picture was given as an image in memory; what bob gets is the download address of its
  // upload.
  EXPECT_NE(atBob[2]->elements()[0].app->image.find("/fileserver/download/"), std::string::npos);
}

TEST_F(KWClanChatHubTest, ReadMarksHiddenChatsAndFirstBatches) {
  alice_ = logIn("alice");
  auto& chats = *alice_->manager<KWClanChatManager>();
  ASSERT_TRUE(waitFor(
      [&] { return chats.clanChatVMForChatID(kChat) && chats.clanChatVMForChatID(kChat)->latestMsg(); }));
  // The list notify's latest message is not a first batch: the next message
  // starts a new one.
  for (int i = 0; i < 22; ++i) clans_.post(kBob, kClan, "m" + std::to_string(i));
  // The size reaches 20 before the last posts are in, so the newest id is awaited as well. Of 23
  // messages the batch keeps indices 3 to 22, "m2" to "m21".
  ASSERT_TRUE(waitFor(
      [&] { return batchIDs(*alice_).size() == 20 && batchIDs(*alice_).back() == relayIDs().back(); }));
  auto relay = relayIDs();
  EXPECT_EQ(batchIDs(*alice_), std::vector<uint64_t>(relay.end() - 20, relay.end()));
  // Chats are counted, not messages: 23 unread messages in one chat give 1.
  EXPECT_EQ(chats.unreadChatCount(), 1u);

  // A read mark never goes back; a newer one jumps to the latest message.
  size_t listUpdates = 0;
  chats.didUpdateChatList().subscribe(chats.sessionLifetime(), [&](const rx::Unit&) { ++listUpdates; });
  // Index 5 is far from the newest, yet newer than what was read so far, so the mark moves right
  // to the end.
  chats.updateToLatestReadToMessage(KWMessageObjectID(kChat, relay[5], 0));
  EXPECT_EQ(chats.clanChatVMForChatID(kChat)->lastReadMsgID()->messageID(), relay.back());
  EXPECT_EQ(chats.unreadChatCount(), 0u);
  const size_t updates = listUpdates;
  // Index 6 is newer than the message asked for before, but older than the stored mark, which
  // jumped to the latest. Nothing changes and no list update is sent.
  chats.updateToLatestReadToMessage(KWMessageObjectID(kChat, relay[6], 0));
  EXPECT_EQ(listUpdates, updates);

  // Hidden and open chats do not count; a new message brings a hidden chat back.
  clans_.post(kBob, kClan, "again");
  ASSERT_TRUE(waitFor([&] { return chats.unreadChatCount() == 1; }));
  alice_->manager<KWChatManager>()->removeChatFromChatList(kChat);
  EXPECT_EQ(chats.unreadChatCount(), 0u);
  EXPECT_TRUE(chats.clanChatArr().empty());
  clans_.post(kBob, kClan, "and again");
  ASSERT_TRUE(waitFor([&] { return chats.clanChatArr().size() == 1; }));
  alice_->manager<KWChatManager>()->chatBecomesActive(kChat);
  EXPECT_EQ(chats.unreadChatCount(), 0u);
  // The open chat's batch is its screen's: a message leaves it alone.
  const auto before = batchIDs(*alice_);
  clans_.post(kBob, kClan, "while open");
  // The batch is expected to stay as it is, so the chat's latest message is what shows that the
  // post has arrived.
  ASSERT_TRUE(waitFor([&] {
    return chats.clanChatVMForChatID(kChat)->latestMsg()->messageID().messageID() == relayIDs().back();
  }));
  EXPECT_EQ(batchIDs(*alice_), before);
  alice_->manager<KWChatManager>()->chatBecomesInactive();
  // The message that came while the chat was open was not marked read, so it counts once the chat
  // is closed.
  EXPECT_EQ(chats.unreadChatCount(), 1u);
}

// Clan messages reach the badge manager: in the background each raises a
// notification that leads to the clan chat, three at most (the third says
// more wait), and the icon badge marks the chats' red dot, set by the unread
// clan chat and cleared when it is read.
TEST_F(KWClanChatHubTest, ClanMessagesInTheBackgroundNotifyAndTheBadgeFollowsTheRedDot) {
  using platform::notifications::NotificationCenter;
  using platform::notifications::StandInNotificationCenter;
  auto center = std::make_shared<StandInNotificationCenter>(StandInNotificationCenter::Options{});
  NotificationCenter::setShared(center);
  // The notification center and the application are shared by the whole process. A destructor puts
  // them back even when a failed ASSERT returns from the test early.
  struct Restore {
    ~Restore() {
      NotificationCenter::setShared(nullptr);
      platform::ui::Application::shared().reset();
    }
  } restore;
  alice_ = logIn("alice");
  auto& aliceClans = *alice_->manager<KWClanChatManager>();
  ASSERT_TRUE(waitFor([&] {
    auto chat = aliceClans.clanChatVMForChatID(kChat);
    return chat && chat->latestMsg();
  }));
  // The seed is read first, so the badge starts from 0.
  alice_->manager<KWChatManager>()->updateToLatestForChat(kChat);
  EXPECT_EQ(center->applicationIconBadgeNumber(), 0);

  platform::ui::Application::shared().enterBackground();
  advance(std::chrono::seconds(1));  // news counts from after the dot was last seen
  for (int i = 1; i <= 4; ++i) clans_.post(kBob, kClan, "news " + std::to_string(i));
  // All four messages must be in, though three notifications are expected. The idle run after this
  // gives a fourth the chance to appear before the exact count is checked.
  ASSERT_TRUE(
      waitFor([&] { return batchIDs(*alice_).size() == 4 && center->localNotifications().size() >= 3; },
              std::chrono::seconds(20)))
      << batchIDs(*alice_).size() << " " << center->localNotifications().size();
  runUntilIdle();
  const auto& shown = center->localNotifications();
  ASSERT_EQ(shown.size(), 3u);
  for (const auto& n : shown) {
    // Compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(n.userInfoJSON),
              (nlohmann::json{{"data", {{"type", "clan_message"}, {"clan_id", kClan}}}}));
    EXPECT_EQ(n.owner, kKWBadgePushNotificationOwner);
  }
  // The first notification quotes its message, while the third names no single one.
  EXPECT_NE(shown[0].alertBody.find("news 1"), std::string::npos) << shown[0].alertBody;
  EXPECT_EQ(shown[2].alertBody.find("news"), std::string::npos)
      << shown[2].alertBody;  // "new messages in ..."
  // The badge stands for the one red dot, not for the four messages.
  EXPECT_EQ(center->applicationIconBadgeNumber(), 1);

  alice_->manager<KWChatManager>()->updateToLatestForChat(kChat);
  ASSERT_TRUE(waitFor([&] { return center->applicationIconBadgeNumber() == 0; }));
}

}  // namespace
}  // namespace tolvan
