/*
 * Builds a store-backed chats tab on top of the message list's fixture: SetUp() ties the store
 * observer's handlers to the chat, message, user and discussion view models, then
 * installServices() fills the ports the screens read. Stored chats, discussions and names are
 * changed by writes that reach the screens as change sets, while clans, answers and limits are
 * plain members a test edits. The port callbacks capture the fixture and read those members when
 * they are called, so an answer may still be changed after a screen exists. Navigation and
 * requests such as mute or rename are logged as strings in opened and requests, for the test to
 * compare.
 */
#pragma once
// Test-only: the chats tab's fixture. The message list's fixture (a real
// store, users, the fixed-metric font on the 375 × 667 phone) plus the chat
// engine's caches and chat lists over that store, whose observer's signals
// reach the screens as in the app; stored discussions as the discussion
// manager hands them out; scripted clans and clan chats; recording
// navigation and requests; and a contact picker that the test finishes.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chat/KWChatLists.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWMessageVMCache.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "chat/screens/chats/KWChatListPortsTestSupport.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"
#include "store/KWViewModelTestSupport.h"
#include "store/MoxDiscussion.h"
#include "store/MoxDiscussionMember.h"
#include "store/MoxUser.h"
#include "ui/screens/KWViewController.h"
#include "util/DateFormatting.h"

namespace tolvan::testing {

// The contact picker as the chat screens see it: a plain screen that keeps
// what it was asked for; the test finishes it with done().
class KWFakeContactPicker : public KWViewController {
 public:
  std::string className() const override { return "KWFakeContactPicker"; }
  void done(const std::vector<uint64_t>& ids) {
    // The picker hands itself over so that the callback can put a HUD on it or pop it. Nothing
    // here closes it, and without a callback done() has no effect.
    if (onDone) onDone(*this, ids);
  }
  KWContactPickerOptions options;
  KWContactPickerDone onDone;
};

class KWChatListTest : public KWMessageListTest {
 protected:
  static constexpr uint64_t kDave = 2003;
  static constexpr uint64_t kRaid = 7001;  // a discussion
  static constexpr uint32_t kGuild = 80001;

  void SetUp() override {
    // The base fixture goes first: the clock, the users and the store stack used below come from
    // it.
    KWMessageListTest::SetUp();
    // A fixed zone and locale keep formatted times the same on every machine. TearDown() clears
    // both overrides so that they do not carry over into other tests.
    setFormattingTimeZone("UTC");
    setFormattingLocale("en_US");
    clock().setWallTime(at(12, 0, 0));
    addUser(kDave, "Dave", true);
    // Stored rows of the users, so that a change of one is an update.
    write([&](platform::store::ObjectContext& ctx) {
      for (const auto& [id, user] : users_) {
        auto row = MoxUser::getOrCreateUser(id, &ctx);
        // The nickname is dereferenced without a check, so each user in users_ must have one by
        // now.
        row.setNicknameValue(*user->nickname);
      }
    });
    // The view models' services: this test's users.
    struct ViewModels : KWViewModelTestServices {
      // A plain pointer back to the fixture: these services must not be asked for users once the
      // fixture has been destroyed.
      KWChatListTest* test = nullptr;
      std::vector<std::shared_ptr<KWUserVM>> userVMsForUserIDs(
          const std::vector<uint64_t>& ids) const override {
        return test->usersFor(ids);
      }
    };
    auto vm = std::make_shared<ViewModels>();
    vm->test = this;
    vm->userID = kMe;
    vm->context = stack_->mainContext();
    viewModelServices_ = std::move(vm);
    // Reaches the users present at this point, Dave included; this loop does not touch one added
    // later.
    for (const auto& [id, user] : users_) user->setServices(viewModelServices_);
    // The managers take the store's changes over before the signals, as in the app.
    KWStoreObserver::Handlers handlers;
    // Just the Updated rows are handed on. A change set with nothing but inserts calls the cache
    // with an empty list.
    handlers.processChatChanges = [this](const KWChatChangeSet& changes) {
      std::vector<MoxChat> updated;
      if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end())
        for (const auto& [id, o] : it->second) updated.emplace_back(o);
      chats_.processChatChanges(updated);
    };
    handlers.processMessageChanges = [this](const KWMessageChangeSet& changes) {
      std::vector<MoxMessage> updated;
      if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end())
        for (const auto& [id, o] : it->second) updated.emplace_back(o);
      messages_.processMessageChanges(updated);
    };
    // Changes the shared view model in place, so whoever holds the same pointer sees the new
    // values. A user missing from users_ is skipped, not added.
    handlers.processUserChanges = [this](const KWIDChangeSet& changes) {
      if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end())
        for (const auto& [id, o] : it->second)
          if (auto user = users_.find(id); user != users_.end()) user->second->updateWithUser(MoxUser(o));
    };
    // Only discussions already handed out by discussionVM() have a view model to update. The
    // others are skipped and get theirs from the stored row when first asked for.
    handlers.processDiscussionChanges = [this](const KWIDChangeSet& changes) {
      if (auto it = changes.find(KWStoreChangeKind::Updated); it != changes.end())
        for (const auto& [id, o] : it->second)
          if (auto vm = discussionVMs_.find(id); vm != discussionVMs_.end())
            vm->second->updateWithMoxDiscussion(MoxDiscussion(o));
    };
    stack_->observer().setHandlers(handlers);
    chatHub_ = KWTestHub::create();
    KWTestChatList::provide(chatHub_->ports(), chatListServices_);
    chatHub_->ports().provide<KWMessageTextContext>(listPorts_->get<KWMessageTextContext>());
    // The call is made from SetUp() and not from a constructor, so a derived fixture's override is
    // the one that runs, with the hub, the users and the store already in place.
    installServices();
  }
  void TearDown() override {
    // The fixture lets go of the hub first, while the store and users that the port callbacks
    // reach are still there.
    chatHub_.reset();
    setFormattingTimeZone(std::nullopt);
    setFormattingLocale(std::nullopt);
    KWMessageListTest::TearDown();
  }

  // Keeps the order of the ids, and a repeated id yields its user twice. Unknown ids are left out,
  // so the result can be shorter than the request: 2003 and an id nobody has give Dave alone.
  std::vector<std::shared_ptr<KWUserVM>> usersFor(const std::vector<uint64_t>& ids) {
    std::vector<std::shared_ptr<KWUserVM>> out;
    for (uint64_t id : ids)
      if (auto it = users_.find(id); it != users_.end()) out.push_back(it->second);
    return out;
  }
  // Looks in the map, then in the store, and remembers what it makes, so that callers share one
  // view model and the discussion handler can find it for updates. A missing row gives null, which
  // is not remembered: a discussion stored later is found by the next call.
  std::shared_ptr<KWDiscussionVM> discussionVM(uint64_t id) {
    if (auto it = discussionVMs_.find(id); it != discussionVMs_.end()) return it->second;
    auto row = MoxDiscussion::fetchDiscussion(id, main());
    if (!row) return nullptr;
    auto vm = std::make_shared<KWDiscussionVM>(row, viewModelServices_);
    discussionVMs_[id] = vm;
    return vm;
  }

  // Fills the test hub's chat list ports anew.
  virtual void installServices() {
    auto& s = *chatListServices_;
    // Assigning a fresh value drops the callbacks of an earlier call but keeps the object itself,
    // which SetUp() has already given to the hub's ports. A new object here would leave the hub
    // with the old one.
    s = KWTestChatList{};
    s.onChatListSortedByTime = [this] { return lists().chatListSortedByTime(); };
    s.onIsInChatList = [](const MoxChat& chat) { return kwIsInChatList(chat); };
    s.onChatVMArrWithMoxChatArr = [this](const std::vector<MoxChat>& rows) {
      return chats_.chatVMArrWithMoxChatArr(rows);
    };
    s.onLatestMessageVM = [this](KWChatVM& chat) {
      auto l = lists();
      return chat.latestMessageVM(l);
    };
    // Reading all and hiding succeed at once, whatever requestAnswer holds; mute, rename, add,
    // kick and leave return requestAnswer instead.
    s.onUpdateAllToLatest = [this] {
      requests.push_back("read all");
      return rx::Signal<rx::Unit>::just(rx::Unit());
    };
    s.onRemoveChatFromChatList = [this](const KWChatObjectID& id) {
      // Logged as type and id: hiding chat 2003 of type 1 reads "hide 1:2003". The mute entries
      // below carry the id alone.
      requests.push_back("hide " + std::to_string(id.chatType()) + ":" + std::to_string(id.chatID()));
      return rx::Signal<rx::Unit>::just(rx::Unit());
    };
    s.onGetOrCreateChatVMWithUserIDSet = [this](const std::set<uint64_t>& ids) {
      // The sets of ids are kept in the order of the calls. Unless a test replaces it,
      // createAnswer completes without sending a chat or an error.
      createdWith.push_back(ids);
      return createAnswer;
    };
    s.onChatMute = [this](const KWChatObjectID& id, bool mute) {
      requests.push_back(std::string(mute ? "mute " : "unmute ") + std::to_string(id.chatID()));
      return requestAnswer;
    };
    s.onDidDeleteChat = [this] { return deletedChats.signal(); };
    s.onClanChatArr = [this] { return clanChats; };
    s.onClanForClanID = [this](uint32_t id) -> std::shared_ptr<KWClanVM> {
      auto it = clans.find(id);
      return it == clans.end() ? nullptr : it->second;
    };
    s.onClanChatsDidChange = [this] { return clanChatsChanged.signal(); };
    s.onCurrentUserID = [] { return kMe; };
    s.onUserVMForUserID = [this](uint64_t id) -> std::shared_ptr<KWUserVM> {
      auto it = users_.find(id);
      return it == users_.end() ? nullptr : it->second;
    };
    s.onUserVMsForUserIDs = [this](const std::vector<uint64_t>& ids) { return usersFor(ids); };
    // The vector comes in by value, so sorting it leaves the caller's order alone.
    s.onSortUsersByName = [](std::vector<std::shared_ptr<KWUserVM>> users) {
      std::sort(users.begin(), users.end(),
                [](const auto& a, const auto& b) { return a->displayName() < b->displayName(); });
      return users;
    };
    // Each call overwrites the last one, so the test sees the ids of the latest request only.
    s.onUpdateBasicInfoForUserIDs = [this](const std::vector<uint64_t>& ids) { basicInfoAskedFor = ids; };
    s.onDiscussionVMWithDiscussionID = [this](uint64_t id) { return discussionVM(id); };
    s.onDiscussionVMArrWithDiscussionIDArr = [this](const std::vector<uint64_t>& ids) {
      std::vector<std::shared_ptr<KWDiscussionVM>> out;
      // Ids without a stored discussion are dropped, so positions in the result need not line up
      // with those in ids.
      for (uint64_t id : ids)
        if (auto vm = discussionVM(id)) out.push_back(vm);
      return out;
    };
    s.onDidUpdateDiscussionMembership = [this] { return membershipChanged.signal(); };
    s.onDidDeleteDiscussion = [this] { return discussionsDeleted.signal(); };
    s.onUpdateDiscussionName = [this](const std::string& name, uint64_t id) {
      requests.push_back("rename " + std::to_string(id) + " " + name);
      return requestAnswer;
    };
    s.onAddMembers = [this](const std::vector<uint64_t>& ids, uint64_t id) {
      requests.push_back("add " + std::to_string(id) + idList(ids));
      return requestAnswer;
    };
    s.onKickMembers = [this](const std::vector<uint64_t>& ids, uint64_t id) {
      requests.push_back("kick " + std::to_string(id) + idList(ids));
      return requestAnswer;
    };
    s.onLeaveDiscussion = [this](uint64_t id) {
      requests.push_back("leave " + std::to_string(id));
      return requestAnswer;
    };
    s.onNotifChat = [this] { return stack_->observer().notifChat(); };
    s.onNotifMessage = [this] { return stack_->observer().notifMessage(); };
    s.onNotifUser = [this] { return stack_->observer().notifUser(); };
    s.onNotifDiscussion = [this] { return stack_->observer().notifDiscussion(); };
    // Read at each call, so a test can lower memberLimit while a screen is open; the name limit
    // below is fixed at 40.
    s.onDiscussionMemberLimit = [this] { return memberLimit; };
    s.onDiscussionNameMaxLength = [] { return int64_t{40}; };
    s.onShouldShowChatRedDot = [this] { return chatRedDot; };
    s.onNavigateToSystemChat = [this](const std::shared_ptr<KWChatVM>& c) {
      opened.push_back("system " + idOf(*c));
    };
    s.onNavigateToNonSystemChat = [this](const std::shared_ptr<KWChatVM>& c) {
      opened.push_back("chat " + idOf(*c));
    };
    s.onNavigateToFindBuddy = [this] { opened.push_back("find buddy"); };
    s.onNavigateToUserProfile = [this](uint64_t id) { opened.push_back("profile " + std::to_string(id)); };
    s.onPresentOnFrontMost = [this](const KWChatListNavigation::Screen& screen) {
      // Without a navigation controller, or with an empty one, the screen is not presented and
      // nothing is logged.
      if (auto* top = nav_ ? nav_->topViewController() : nullptr) top->presentViewController(screen, false);
    };
    s.onMakeContactPicker = [this](const KWContactPickerOptions& options, KWContactPickerDone done) {
      auto picker = KWViewController::make<KWFakeContactPicker>();
      picker->options = options;
      picker->onDone = std::move(done);
      // Held weakly, so the fixture does not keep a closed picker alive: a test has to lock it and
      // gets null once nobody else holds the picker. A later picker takes the place of an earlier
      // one.
      picker_ = picker;
      return picker;
    };
    s.onMakeQRCodeScanner = [this](const std::string& myCode, const std::string& hint) {
      opened.push_back("scanner " + myCode + " / " + hint);
      return KWViewController::make<KWViewController>();
    };
    s.onMakeGroupMemberList = [this](const std::shared_ptr<KWDiscussionVM>& d) {
      opened.push_back("members " + std::to_string(d->discussionID()));
      return KWViewController::make<KWViewController>();
    };
  }

  // The hub the screens are made with, and its chat list ports.
  std::shared_ptr<KWClientStream> chatHub_;
  std::shared_ptr<KWTestChatList> chatListServices_ = std::make_shared<KWTestChatList>();
  KWScreenContext chatListContext() const { return chatHub_->screenContext(); }

  // Lets transitions and HUD timers run their course.
  void settle() {
    // Twelve steps of 100 ms cover 1.2 seconds. The loop is drained after each step, so that work
    // started by one timer can set up the next before time moves on.
    for (int i = 0; i < 12; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }

  // Each id brings its own leading space, so the list can follow a number directly: ids 2003 and
  // 2004 after "add 7001" give "add 7001 2003 2004", and an empty list adds nothing.
  static std::string idList(const std::vector<uint64_t>& ids) {
    std::string out;
    for (uint64_t id : ids) out += " " + std::to_string(id);
    return out;
  }
  // The type is part of the text because chats of different types may have the same number.
  static std::string idOf(const KWChatVM& chat) {
    return std::to_string(chat.chatID().chatType()) + ":" + std::to_string(chat.chatID().chatID());
  }

  // A new object on each call, but over the fixture's own caches, so the results of separate calls
  // draw on the same view models.
  KWChatLists lists() { return KWChatLists(main(), chats_, messages_); }

  // --- the store ---
  struct Line {
    // The defaults describe an unread "hi" from Bob at 10:00, two hours before the time SetUp()
    // gives the clock, so a test names only the fields it cares about.
    KWChatObjectID chat = KWChatObjectID(kBob, 1);
    // Zero stands for a message that is not verified: putAll() then leaves the chat's latest
    // verified message as it was.
    uint64_t serverID = 1;
    uint64_t from = kBob;
    platform::WallTime time = at(10, 0, 0);
    std::vector<KWMessageElement> elements = {text("hi")};
    int16_t status = 0;
    int32_t messageFlag = 0;
    int32_t messageType = 1;
    bool read = false;  // the chat's read mark moves to this message
    int32_t chatFlag = 0;
    int32_t chatStatus = 0;  // 1 hidden
  };
  // Stores the message and makes it the chat's latest (the chat and the
  // buddy's user row are made when missing).
  void put(const Line& l) { putAll({l}); }
  // The lines in one save: one change of every chat they name.
  void putAll(const std::vector<Line>& lines) {
    write([&](platform::store::ObjectContext& ctx) {
      // Lines are applied in the order given and not by time: with two lines for one chat, the
      // second becomes the latest message even if its time is earlier.
      for (const Line& l : lines) {
        MoxChat chat = MoxChat::fetchChat(l.chat, ctx);
        if (!chat) {
          chat = MoxChat(ctx.insertNewObject(MoxChat::kEntityName));
          chat.setChatIDValue(static_cast<int64_t>(l.chat.chatID()));
          chat.setChatTypeValue(static_cast<int32_t>(l.chat.chatType()));
        }
        // A new row for each line: putting the same server id twice adds a second message and does
        // not edit the first.
        MoxMessage m(ctx.insertNewObject(MoxMessage::kEntityName));
        m.setChatIDValue(static_cast<int64_t>(l.chat.chatID()));
        m.setChatTypeValue(static_cast<int32_t>(l.chat.chatType()));
        m.setMessageIDValue(static_cast<int64_t>(l.serverID));
        // Derived from the server id so that it rises with it yet differs from it: server id 1
        // gives 5001. Lines with server id 0 all get 5000.
        m.setSeqIDValue(static_cast<int64_t>(l.serverID) + 5000);
        m.setFromUserIDValue(static_cast<int64_t>(l.from));
        m.setCreateTimeValue(l.time);
        m.setMessageTypeValue(l.messageType);
        m.setStatusValue(l.status);
        m.setFlagValue(l.messageFlag);
        m.setMessageValue(kwArchiveElements(l.elements));
        chat.setLatestMessage(m);
        if (l.serverID) chat.setLatestVerifiedMessage(m);
        // A line that is not read leaves an existing read mark where it was, so the chat becomes
        // unread by having a newer message.
        if (l.read) chat.setLastReadMessage(m);
        chat.setLatestMessageTimeValue(l.time);
        // Flag and status are written even at their defaults: a plain put() after a hidden one
        // shows the chat again. To keep special values, call setChatFields() after the last put().
        chat.setFlagValue(l.chatFlag);
        chat.setStatusValue(l.chatStatus);
      }
    });
  }
  // Writes just the fields that are given; nullopt leaves the stored value alone.
  void setChatFields(const KWChatObjectID& id, std::optional<int32_t> flag, std::optional<int32_t> status) {
    write([&](platform::store::ObjectContext& ctx) {
      MoxChat chat = MoxChat::fetchChat(id, ctx);
      // A failed ASSERT_TRUE returns from this lambda only: the test is marked as failed, but its
      // body goes on after the call.
      ASSERT_TRUE(chat);
      if (flag) chat.setFlagValue(*flag);
      if (status) chat.setStatusValue(*status);
    });
  }
  void putDiscussion(uint64_t id, const std::string& name, uint64_t owner,
                     const std::vector<uint64_t>& members, int32_t maxMembers = 200) {
    write([&](platform::store::ObjectContext& ctx) {
      auto d = MoxDiscussion::getOrCreateDiscussion(id, ctx);
      d.setNameValue(name);
      d.setMaxMemberCountValue(maxMembers);
      // Makes user rows for the members in the same save. The owner gets none from this loop
      // unless listed among them.
      for (uint64_t u : members) (void)MoxUser::getOrCreateUser(u, &ctx);
      d.setMemberArr(members, ctx);
      d.setOwner(owner, ctx);
    });
  }
  // Changes the stored row and not the view model, which follows through the user handler set in
  // SetUp(). For an id without a row the write is an insert, which that handler passes over.
  void renameUserInStore(uint64_t id, const std::string& nickname) {
    write([&](platform::store::ObjectContext& ctx) {
      auto u = MoxUser::getOrCreateUser(id, &ctx);
      u.setNicknameValue(nickname);
    });
  }
  // Clan chats live in these members and not in the store. Nothing is sent here, so a screen that
  // is already open learns of the clan when the test sends clanChatsChanged.
  std::shared_ptr<KWClanChatVM> addClan(uint32_t id, const std::string& name, platform::WallTime latest,
                                        bool read = false) {
    clans[id] = std::make_shared<KWClanVM>(id, name, std::nullopt, std::nullopt,
                                           std::vector<KWClanMemberVM>{{kBob, 1}, {kMe, 2}, {kCarol, 2}});
    auto chat = std::make_shared<KWClanChatVM>(KWChatObjectID(id, KWChatVM::kTypeClan));
    chat->updateWithClanLatestMessageTime(latest);
    // Each clan's message has the id 900; the chat id inside the message id tells them apart.
    auto msg = std::make_shared<KWMessageVM>(KWMessageObjectID(chat->chatID(), 900, 0),
                                             std::vector<KWMessageElement>{text("raid at nine")});
    chat->setLatestMsg(msg);
    // Read means that the mark equals the id of the latest message, so it has to be set from the
    // message made above.
    if (read) chat->setLastReadMsgID(msg->messageID());
    clanChats.push_back(chat);
    return chat;
  }

  KWChatVMCache chats_{kMe};
  KWMessageVMCache messages_{kMe};
  std::map<uint64_t, std::shared_ptr<KWDiscussionVM>> discussionVMs_;
  std::vector<std::shared_ptr<KWClanChatVM>> clanChats;
  std::map<uint32_t, std::shared_ptr<KWClanVM>> clans;
  // Subjects let the test choose the moment of a change. One sent before a screen has subscribed
  // is not repeated for it.
  rx::Subject<std::vector<KWChatObjectID>> deletedChats;
  rx::Subject<rx::Unit> clanChatsChanged;
  rx::Subject<std::vector<uint64_t>> membershipChanged;
  rx::Subject<std::vector<uint64_t>> discussionsDeleted;
  rx::Signal<std::shared_ptr<KWChatVM>> createAnswer = rx::Signal<std::shared_ptr<KWChatVM>>::empty();
  // Succeeds at once by default. A test can put in an error, or a subject's signal to hold a
  // request open.
  rx::Signal<rx::Unit> requestAnswer = rx::Signal<rx::Unit>::just(rx::Unit());
  std::vector<std::set<uint64_t>> createdWith;
  std::vector<std::string> requests;
  std::vector<std::string> opened;
  std::vector<uint64_t> basicInfoAskedFor;
  int64_t memberLimit = 200;
  bool chatRedDot = false;
  std::weak_ptr<KWFakeContactPicker> picker_;
};

}  // namespace tolvan::testing
