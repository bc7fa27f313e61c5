/*
 * Checks which changes the observer reports and in what order. The handlers and the signals write
 * into one shared log, so a test sees their relative order by comparing the log after each write.
 */
#include "store/KWStoreObserver.h"

#include <gtest/gtest.h>

#include "store/MoxBuddyList.h"
#include "store/MoxChat.h"
#include "store/MoxDiscussion.h"
#include "store/MoxDiscussionMember.h"
#include "store/MoxMessage.h"
#include "store/MoxMessageRequest.h"
#include "store/MoxStoreTestSupport.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"

namespace tolvan {
namespace {

using platform::store::ObjectContext;
using Kind = KWStoreChangeKind;

// What one batch handed out, in order: "handler:Chat", "signal:Chat", ...
class KWStoreObserverTest : public testing::MoxStoreTest {
 protected:
  void SetUp() override {
    MoxStoreTest::SetUp();
    // The observer is the stack's own, and setHandlers replaces its whole set of handlers, so the
    // log shows this fixture's handlers only.
    auto& observer = stack_->observer();
    KWStoreObserver::Handlers h;
    h.processBuddyListChanges = [this] { events.push_back("handler:BuddyList"); };
    h.processChatChanges = [this](const KWChatChangeSet&) { events.push_back("handler:Chat"); };
    h.processDiscussionChanges = [this](const KWIDChangeSet&) { events.push_back("handler:Discussion"); };
    h.processMessageChanges = [this](const KWMessageChangeSet&) { events.push_back("handler:Message"); };
    h.processTagChanges = [this](const KWIDChangeSet&) { events.push_back("handler:Tag"); };
    h.processUserChanges = [this](const KWIDChangeSet&) { events.push_back("handler:User"); };
    observer.setHandlers(std::move(h));
    // Each of the five subscriptions counts its completion, which the last test adds up.
    subs.push_back(observer.notifChat().subscribe(
        [this](const KWChatChangeSet& s) {
          events.push_back("signal:Chat");
          // The set is copied, as the test looks into it after the callback has returned.
          lastChats = s;
        },
        {}, [this] { completed++; }));
    subs.push_back(observer.notifMessage().subscribe(
        [this](const KWMessageChangeSet& s) {
          events.push_back("signal:Message");
          lastMessages = s;
        },
        {}, [this] { completed++; }));
    subs.push_back(observer.notifDiscussion().subscribe(
        [this](const KWIDChangeSet&) { events.push_back("signal:Discussion"); }, {},
        [this] { completed++; }));
    subs.push_back(observer.notifTag().subscribe(
        [this](const KWIDChangeSet&) { events.push_back("signal:Tag"); }, {}, [this] { completed++; }));
    subs.push_back(observer.notifUser().subscribe(
        [this](const KWIDChangeSet& s) {
          events.push_back("signal:User");
          lastUsers = s;
        },
        {}, [this] { completed++; }));
  }
  void TearDown() override {
    // The callbacks capture the fixture, so they are dropped before the base class takes the store
    // down.
    subs.clear();
    MoxStoreTest::TearDown();
  }
  // Empties the log as it returns it, so each expectation covers only the writes since the last
  // call.
  std::vector<std::string> take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
  KWChatChangeSet lastChats;
  KWMessageChangeSet lastMessages;
  KWIDChangeSet lastUsers;
  int completed = 0;
  std::vector<platform::Subscription> subs;
  const KWChatObjectID chat_{5, MoxChat::kTypeBuddy};
};

TEST_F(KWStoreObserverTest, InsertedChatsAreReportedButInsertedMessagesAreNot) {
  // The main context holds nothing yet: the inserted chat comes as inserted.
  write([&](ObjectContext& ctx) {
    auto chat = MoxChat::getOrCreateChat(chat_, ctx);
    MoxMessage m(ctx.insertNewObject(MoxMessage::kEntityName));
    // Chat id 5, type 1 and message id 9 are what the lookups by {chat_, 9, 0} find later.
    m.setChatIDValue(5);
    m.setChatTypeValue(1);
    m.setMessageIDValue(9);
    chat.setLatestMessage(m);
  });
  // The write stored a chat and a message, yet only the chat leaves a trace in the log.
  EXPECT_EQ(take(), (std::vector<std::string>{"handler:Chat", "signal:Chat"}));
  ASSERT_EQ(lastChats.size(), 1u);
  ASSERT_TRUE(lastChats.contains(Kind::Inserted));
  EXPECT_TRUE(lastChats[Kind::Inserted].contains(chat_));

  // Held by the main context, then changed: reported as updated by its id.
  auto held = MoxMessage::fetchMessageWithMessageID({chat_, 9, 0}, main());
  write([&](ObjectContext& ctx) {
    MoxMessage::fetchMessageWithMessageID({chat_, 9, 0}, ctx).setStatusValue(MoxMessage::kStatusFailed);
  });
  EXPECT_EQ(take(), (std::vector<std::string>{"handler:Message", "signal:Message"}));
  ASSERT_TRUE(lastMessages.contains(Kind::Updated));
  // The set carries the main context's own object, the very one held here, not another copy of the
  // row.
  EXPECT_EQ(lastMessages[Kind::Updated].at({chat_, 9, 0}), held.object());
  EXPECT_EQ(held.statusValue(), MoxMessage::kStatusFailed);
}

TEST_F(KWStoreObserverTest, DeletionsMembersRequestsAndTheBuddyListSendNothing) {
  write([](ObjectContext& ctx) {
    MoxTag::getOrCreateTags({1}, ctx);
    MoxDiscussion::getOrCreateDiscussion(10, ctx);
  });
  // The tag was made first but the discussion is reported first: the order is that of
  // digestSignalInfo, not of the write.
  EXPECT_EQ(take(), (std::vector<std::string>{"handler:Discussion", "signal:Discussion", "handler:Tag",
                                              "signal:Tag"}));
  write([](ObjectContext& ctx) { ctx.deleteObject(MoxTag::fetchTag(1, ctx).object()); });
  write([](ObjectContext& ctx) {
    MoxDiscussionMember::insert(10, 3, 0, ctx);
    MoxMessageRequest(ctx.insertNewObject(MoxMessageRequest::kEntityName)).setRequestIDValue(1);
  });
  // Covers both writes above, the deletion and the two inserts, as the log was not taken between
  // them.
  EXPECT_TRUE(take().empty());
  write([](ObjectContext& ctx) { MoxBuddyList::getOrCreateCurrentUserBuddyListContext(ctx); });
  // The handler alone runs, as there is no signal for the buddy list.
  EXPECT_EQ(take(), (std::vector<std::string>{"handler:BuddyList"}));
  // A user without an id has no key and is left out.
  write([](ObjectContext& ctx) { ctx.insertNewObject(MoxUser::kEntityName); });
  EXPECT_TRUE(take().empty());
}

TEST_F(KWStoreObserverTest, TwoSavesArriveInOrderAndTheSignalsCompleteWithTheStore) {
  write([](ObjectContext& ctx) { MoxUser::getOrCreateUser(1, &ctx); });
  auto one = MoxUser::fetchUser(1, main());
  write([](ObjectContext& ctx) { MoxUser::fetchUser(1, ctx).setNicknameValue("a"); });
  write([](ObjectContext& ctx) { MoxUser::fetchUser(1, ctx).setNicknameValue("b"); });
  // Three writes with a handler and a signal each make 6 entries; had the writes been merged into
  // one batch, there would be 2.
  EXPECT_EQ(take().size(), 6u);
  // The set holds the object rather than its values, so the nickname read is the current one, from
  // the second change.
  EXPECT_EQ(MoxUser(lastUsers[Kind::Updated].at(1)).nicknameValue(), "b");
  // The subscriptions are still held here, so the completions the observer's destructor sends can
  // reach them.
  stack_.reset();  // sign-out
  runUntilIdle();
  // One completion for each of the chat, message, discussion, tag and user signals.
  EXPECT_EQ(completed, 5);
}

}  // namespace
}  // namespace tolvan
