/*
 * Lets a test stand in for everything the chat list asks of its surroundings with a single object.
 * The test creates it as a shared pointer, registers it through `provide` and assigns functions to
 * the public `on...` fields. An override looks at its field at the moment of the call, so a
 * function can be set, swapped or cleared after registration, even halfway through a test. The
 * fallback follows the kind of call: requests fail through their signal, change feeds stay silent,
 * and lookups and screen makers give null or an empty list. No calls are recorded, so a test that
 * wants to count or inspect them does so in its own functions.
 */
#pragma once
// Test-only: the chat list's ports as a test sets them. Each call goes to
// the function of its name when the test set one; otherwise it does what a
// hub without that manager does (nothing, an empty list, a signal that
// never sends, the wrong-session error, the built-in limits).

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chat/screens/chats/KWChatListChats.h"
#include "chat/screens/chats/KWChatListClans.h"
#include "chat/screens/chats/KWChatListDiscussions.h"
#include "chat/screens/chats/KWChatListLimits.h"
#include "chat/screens/chats/KWChatListNavigation.h"
#include "chat/screens/chats/KWChatListStoreChanges.h"
#include "chat/screens/chats/KWChatListUsers.h"
#include "hub/KWPorts.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {

// The seven interfaces share no method name, so one class can override them all and the functions
// of one test can work on common state across ports.
class KWTestChatList final : public KWChatListChats,
                             public KWChatListClans,
                             public KWChatListUsers,
                             public KWChatListDiscussions,
                             public KWChatListStoreChanges,
                             public KWChatListLimits,
                             public KWChatListNavigation {
 public:
  using ChatPtr = std::shared_ptr<KWChatVM>;
  using Chats = std::vector<ChatPtr>;
  using Nil = rx::Signal<rx::Unit>;
  using IDs = std::vector<uint64_t>;
  using UserPtr = std::shared_ptr<KWUserVM>;
  using Users = std::vector<UserPtr>;
  using DiscussionPtr = std::shared_ptr<KWDiscussionVM>;
  using Screen = std::shared_ptr<platform::ui::ViewController>;

  // Provides every port of the chat list on `ports`.
  static void provide(KWPorts& ports, const std::shared_ptr<KWTestChatList>& fake) {
    // The same pointer is registered under each interface type, so whichever port the code looks
    // up, it reaches the functions set on this one fake. An interface added to the class needs its
    // own line here as well.
    ports.provide<KWChatListChats>(fake);
    ports.provide<KWChatListClans>(fake);
    ports.provide<KWChatListUsers>(fake);
    ports.provide<KWChatListDiscussions>(fake);
    ports.provide<KWChatListStoreChanges>(fake);
    ports.provide<KWChatListLimits>(fake);
    ports.provide<KWChatListNavigation>(fake);
  }

  Chats chatListSortedByTime() override {
    // The field is tested first because calling an empty std::function throws
    // std::bad_function_call. The other overrides guard their calls for the same reason.
    return onChatListSortedByTime ? onChatListSortedByTime() : Chats{};
  }
  // This is independent of the list above: a chat returned by `onChatListSortedByTime` still
  // counts as not listed until `onIsInChatList` says otherwise. Set both when a test updates
  // listed chats.
  bool isInChatList(const MoxChat& chat) override { return onIsInChatList ? onIsInChatList(chat) : false; }
  Chats chatVMArrWithMoxChatArr(const std::vector<MoxChat>& rows) override {
    // The fallback drops the rows: two rows in give an empty list, not two null entries.
    return onChatVMArrWithMoxChatArr ? onChatVMArrWithMoxChatArr(rows) : Chats{};
  }
  std::shared_ptr<KWMessageVM> latestMessageVM(KWChatVM& chat) override {
    return onLatestMessageVM ? onLatestMessageVM(chat) : nullptr;
  }
  // Unset means failure, not a quiet success, so a test of the success path has to set the
  // function.
  Nil updateAllToLatest() override { return onUpdateAllToLatest ? onUpdateAllToLatest() : wrongSession(); }
  Nil removeChatFromChatList(const KWChatObjectID& chat) override {
    return onRemoveChatFromChatList ? onRemoveChatFromChatList(chat) : wrongSession();
  }
  rx::Signal<ChatPtr> getOrCreateChatVMWithUserIDSet(const std::set<uint64_t>& ids) override {
    // The error is spelled out because `wrongSession()` returns a signal of Unit, while this one
    // carries a chat.
    return onGetOrCreateChatVMWithUserIDSet ? onGetOrCreateChatVMWithUserIDSet(ids)
                                            : rx::Signal<ChatPtr>::error(KWErrorUtility::wrongSessionError());
  }
  Nil chatMute(const KWChatObjectID& chat, bool mute) override {
    return onChatMute ? onChatMute(chat, mute) : wrongSession();
  }
  rx::Signal<std::vector<KWChatObjectID>> didDeleteChat() override {
    // A never signal neither completes nor fails, so a stream merged with it stays open and still
    // passes on what its other sources send.
    return onDidDeleteChat ? onDidDeleteChat() : rx::Signal<std::vector<KWChatObjectID>>::never();
  }
  bool shouldShowChatRedDot() override { return onShouldShowChatRedDot ? onShouldShowChatRedDot() : false; }
  std::vector<std::shared_ptr<KWClanChatVM>> clanChatArr() override {
    return onClanChatArr ? onClanChatArr() : std::vector<std::shared_ptr<KWClanChatVM>>{};
  }
  std::shared_ptr<KWClanVM> clanForClanID(uint32_t id) override {
    return onClanForClanID ? onClanForClanID(id) : nullptr;
  }
  // It has the return type of the requests but is a change feed, so it falls back to never; an
  // error here would end a stream merged from it.
  Nil clanChatsDidChange() override { return onClanChatsDidChange ? onClanChatsDidChange() : Nil::never(); }
  // With the fallback of 0, a user with a nonzero id does not match the current user. Set the
  // function when a test depends on telling the user's own id from others.
  uint64_t currentUserID() override { return onCurrentUserID ? onCurrentUserID() : 0; }
  UserPtr userVMForUserID(uint64_t id) override {
    return onUserVMForUserID ? onUserVMForUserID(id) : nullptr;
  }
  Users userVMsForUserIDs(const std::vector<uint64_t>& ids) override {
    // Three ids give zero users by default, so the result can't be matched to the ids by position.
    return onUserVMsForUserIDs ? onUserVMsForUserIDs(ids) : Users{};
  }
  Users sortUsersByName(const Users& users) override {
    // The fallback hands back the users in the order they came, so {B, A} stays {B, A}. An empty
    // list would lose them; a test of name order must supply the sorting.
    return onSortUsersByName ? onSortUsersByName(users) : users;
  }
  void updateBasicInfoForUserIDs(const std::vector<uint64_t>& ids) override {
    if (onUpdateBasicInfoForUserIDs) onUpdateBasicInfoForUserIDs(ids);
  }
  DiscussionPtr discussionVMWithDiscussionID(uint64_t id) override {
    return onDiscussionVMWithDiscussionID ? onDiscussionVMWithDiscussionID(id) : nullptr;
  }
  std::vector<DiscussionPtr> discussionVMArrWithDiscussionIDArr(const IDs& ids) override {
    return onDiscussionVMArrWithDiscussionIDArr ? onDiscussionVMArrWithDiscussionIDArr(ids)
                                                : std::vector<DiscussionPtr>{};
  }
  rx::Signal<IDs> didUpdateDiscussionMembership() override {
    return onDidUpdateDiscussionMembership ? onDidUpdateDiscussionMembership() : rx::Signal<IDs>::never();
  }
  rx::Signal<IDs> didDeleteDiscussion() override {
    return onDidDeleteDiscussion ? onDidDeleteDiscussion() : rx::Signal<IDs>::never();
  }
  Nil updateDiscussionName(const std::string& name, uint64_t id) override {
    return onUpdateDiscussionName ? onUpdateDiscussionName(name, id) : wrongSession();
  }
  Nil addMembers(const IDs& userIDs, uint64_t id) override {
    return onAddMembers ? onAddMembers(userIDs, id) : wrongSession();
  }
  Nil kickMembers(const IDs& userIDs, uint64_t id) override {
    return onKickMembers ? onKickMembers(userIDs, id) : wrongSession();
  }
  Nil leaveDiscussion(uint64_t id) override {
    return onLeaveDiscussion ? onLeaveDiscussion(id) : wrongSession();
  }
  rx::Signal<KWChatChangeSet> notifChat() override {
    // The function runs on each call, not once per fake. If several callers must see the same
    // changes, have it return a signal from one shared source.
    return onNotifChat ? onNotifChat() : rx::Signal<KWChatChangeSet>::never();
  }
  rx::Signal<KWMessageChangeSet> notifMessage() override {
    return onNotifMessage ? onNotifMessage() : rx::Signal<KWMessageChangeSet>::never();
  }
  rx::Signal<KWIDChangeSet> notifUser() override {
    return onNotifUser ? onNotifUser() : rx::Signal<KWIDChangeSet>::never();
  }
  rx::Signal<KWIDChangeSet> notifDiscussion() override {
    return onNotifDiscussion ? onNotifDiscussion() : rx::Signal<KWIDChangeSet>::never();
  }
  int64_t discussionMemberLimit() override {
    // The number is written out here and does not follow a change made elsewhere. A test of the
    // limit can return a small value such as 3 instead of building 200 members.
    return onDiscussionMemberLimit ? onDiscussionMemberLimit() : 200;
  }
  int64_t discussionNameMaxLength() override {
    return onDiscussionNameMaxLength ? onDiscussionNameMaxLength() : 40;
  }
  void navigateToSystemChat(const ChatPtr& chat) override {
    // Without a function the navigation vanishes without trace, so a test that expects it, or
    // expects none, must set one and note the calls.
    if (onNavigateToSystemChat) onNavigateToSystemChat(chat);
  }
  void navigateToNonSystemChat(const ChatPtr& chat) override {
    if (onNavigateToNonSystemChat) onNavigateToNonSystemChat(chat);
  }
  void navigateToFindBuddy() override {
    if (onNavigateToFindBuddy) onNavigateToFindBuddy();
  }
  void navigateToUserProfile(uint64_t id) override {
    if (onNavigateToUserProfile) onNavigateToUserProfile(id);
  }
  void presentOnFrontMost(const Screen& screen) override {
    // The screen is not kept here. A test that looks at it after the call must copy the shared
    // pointer inside its function.
    if (onPresentOnFrontMost) onPresentOnFrontMost(screen);
  }
  Screen makeContactPicker(const KWContactPickerOptions& options, KWContactPickerDone done) override {
    // `done` is moved on to the test's function, which then owns it. With no function set it is
    // destroyed on return without being called, and the caller gets a null screen.
    return onMakeContactPicker ? onMakeContactPicker(options, std::move(done)) : nullptr;
  }
  Screen makeQRCodeScanner(const std::string& myCode, const std::string& hint) override {
    // Both arguments are strings, so swapping them would compile; the label text goes first and
    // the hint second.
    return onMakeQRCodeScanner ? onMakeQRCodeScanner(myCode, hint) : nullptr;
  }
  Screen makeContactsScreen() override { return onMakeContactsScreen ? onMakeContactsScreen() : nullptr; }
  Screen makeGroupMemberList(const std::shared_ptr<KWDiscussionVM>& discussion) override {
    return onMakeGroupMemberList ? onMakeGroupMemberList(discussion) : nullptr;
  }

  // The fields start empty, and each has the signature of the method it backs. A function that
  // captures a shared pointer to this fake forms a cycle and keeps it alive, so capture a weak or
  // raw pointer instead.
  std::function<Chats()> onChatListSortedByTime;
  std::function<bool(const MoxChat&)> onIsInChatList;
  std::function<Chats(const std::vector<MoxChat>&)> onChatVMArrWithMoxChatArr;
  std::function<std::shared_ptr<KWMessageVM>(KWChatVM&)> onLatestMessageVM;
  std::function<Nil()> onUpdateAllToLatest;
  std::function<Nil(const KWChatObjectID&)> onRemoveChatFromChatList;
  std::function<rx::Signal<ChatPtr>(const std::set<uint64_t>&)> onGetOrCreateChatVMWithUserIDSet;
  std::function<Nil(const KWChatObjectID&, bool)> onChatMute;
  std::function<rx::Signal<std::vector<KWChatObjectID>>()> onDidDeleteChat;
  std::function<bool()> onShouldShowChatRedDot;
  std::function<std::vector<std::shared_ptr<KWClanChatVM>>()> onClanChatArr;
  std::function<std::shared_ptr<KWClanVM>(uint32_t)> onClanForClanID;
  std::function<Nil()> onClanChatsDidChange;
  std::function<uint64_t()> onCurrentUserID;
  std::function<UserPtr(uint64_t)> onUserVMForUserID;
  std::function<Users(const std::vector<uint64_t>&)> onUserVMsForUserIDs;
  std::function<Users(const Users&)> onSortUsersByName;
  std::function<void(const std::vector<uint64_t>&)> onUpdateBasicInfoForUserIDs;
  std::function<DiscussionPtr(uint64_t)> onDiscussionVMWithDiscussionID;
  std::function<std::vector<DiscussionPtr>(const IDs&)> onDiscussionVMArrWithDiscussionIDArr;
  std::function<rx::Signal<IDs>()> onDidUpdateDiscussionMembership;
  std::function<rx::Signal<IDs>()> onDidDeleteDiscussion;
  std::function<Nil(const std::string&, uint64_t)> onUpdateDiscussionName;
  // This has the same type as `onKickMembers`, so a function assigned to the wrong one of the two
  // still compiles.
  std::function<Nil(const IDs&, uint64_t)> onAddMembers;
  std::function<Nil(const IDs&, uint64_t)> onKickMembers;
  std::function<Nil(uint64_t)> onLeaveDiscussion;
  // The four change feeds are separate: setting this one leaves messages, users and discussions
  // silent.
  std::function<rx::Signal<KWChatChangeSet>()> onNotifChat;
  std::function<rx::Signal<KWMessageChangeSet>()> onNotifMessage;
  std::function<rx::Signal<KWIDChangeSet>()> onNotifUser;
  std::function<rx::Signal<KWIDChangeSet>()> onNotifDiscussion;
  std::function<int64_t()> onDiscussionMemberLimit;
  std::function<int64_t()> onDiscussionNameMaxLength;
  std::function<void(const ChatPtr&)> onNavigateToSystemChat;
  std::function<void(const ChatPtr&)> onNavigateToNonSystemChat;
  std::function<void()> onNavigateToFindBuddy;
  std::function<void(uint64_t)> onNavigateToUserProfile;
  std::function<void(const Screen&)> onPresentOnFrontMost;
  // The callback comes by value, so a test can store it and later play the user's Done by calling
  // it with a picker and ids such as {7, 9}.
  std::function<Screen(const KWContactPickerOptions&, KWContactPickerDone)> onMakeContactPicker;
  std::function<Screen(const std::string&, const std::string&)> onMakeQRCodeScanner;
  std::function<Screen()> onMakeContactsScreen;
  std::function<Screen(const std::shared_ptr<KWDiscussionVM>&)> onMakeGroupMemberList;

 private:
  // Builds a new failed signal per call for the requests that return no value. The error travels
  // in the signal and is not thrown, so a caller that never subscribes does not see it.
  static Nil wrongSession() { return Nil::error(KWErrorUtility::wrongSessionError()); }
};

}  // namespace tolvan::testing
