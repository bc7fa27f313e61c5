#include "store/KWUserManager.h"

#include "hub/KWClientStream.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataClientSessionInfo.h"
#include "protocol/MoxDataUserAccountUpdateRequest.h"
#include "protocol/MoxDataUserAccountingInfo.h"
#include "store/KWChatObjectID.h"
#include "store/KWStoreWrite.h"
#include "store/MoxBuddyList.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxDiscussion.h"
#include "store/MoxDiscussionMember.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

KWUserManager::KWUserManager(KWClientStream& stream) : KWManager(stream, "KWUserManager") {}

void KWUserManager::start() {
  registerForNotify();
  registerForSyncs();
}

KWUserManager::KWUserManager(KWClientStream& stream, Hooks hooks) : KWUserManager(stream) {
  // The Facebook login and the feedback form may be missing (the token then
  // counts as unchecked; feedback fails with the nil-param error), the rest not.
  TOLVAN_DEBUG_CHECK(hooks.facebookAppID && hooks.languageCode && hooks.accountInfoStored,
                     "the user manager's hooks are bound");
  hooks_ = std::move(hooks);
}

bool KWUserManager::isFacebookConnected() {
  MoxUser user = currentMoxUser();
  return user && user.isFacebookConnectedValue();
}

MoxUser KWUserManager::currentMoxUser() {
  TOLVAN_ASSERT_MAIN();
  const uint64_t userID = stream().currentUserID();
  auto stack = stream().moxStorage();
  if (userID == 0 || !stack) return MoxUser();
  if (currentMoxUser_ && cachedUserID_ == userID) return currentMoxUser_;
  auto& main = *stack->mainContext();
  MoxUser found;
  bool hasBuddyList = false;
  main.performAndWait([&] {
    found = MoxUser::fetchUser(userID, main);
    hasBuddyList = static_cast<bool>(MoxBuddyList::fetchCurrentUserBuddyListContext(main));
  });
  if (found && hasBuddyList) {
    currentMoxUser_ = found;
    cachedUserID_ = userID;
    return found;
  }
  // A user or buddy list that is missing is made through the store's one
  // write path. The caller reads the row at once, so the main loop then waits
  // for the writer's queue to pass that write and its save (the queue runs in
  // the order asked) and reads the row back through the main context, which
  // the save has merged into. A failed save leaves no row to read.
  auto createdID = std::make_shared<std::optional<platform::store::ObjectID>>();
  kw_subscribeEmpty(kwStoreWrite(stack, [userID, createdID](MoxCoreDataStack& s) {
    auto& priv = *s.privateContext();
    auto user = MoxUser::getOrCreateUser(userID, &priv);
    MoxBuddyList::getOrCreateCurrentUserBuddyListContext(priv);
    if (user) *createdID = user.object()->objectID();
  }));
  stack->privateContext()->performAndWait([] {});
  if (!found && *createdID) {
    main.performAndWait([&] {
      auto object = main.existingObjectWithID(**createdID);
      if (object.ok() && *object) found = MoxUser(*object);
    });
  }
  currentMoxUser_ = found;
  cachedUserID_ = found ? userID : 0;
  return found;
}

bool KWUserManager::isUserBlocked(uint64_t userID) {
  auto stack = stream().moxStorage();
  if (!stack) return false;
  auto& main = *stack->mainContext();
  bool blocked = false;
  main.performAndWait([&] {
    auto chat = MoxChat::fetchChat(KWChatObjectID(userID, MoxChat::kTypeBuddy), main);
    blocked = chat && chat.isBlocked();
  });
  return blocked;
}

int64_t KWUserManager::currentUserBuddyCount() {
  auto stack = stream().moxStorage();
  if (!stack) return 0;
  auto& main = *stack->mainContext();
  int64_t count = 0;
  main.performAndWait([&] { count = static_cast<int64_t>(MoxBuddyList::buddiesInContext(main).size()); });
  return count;
}

int64_t KWUserManager::currentUserDiscussionCount() {
  auto stack = stream().moxStorage();
  if (!stack) return 0;
  auto& main = *stack->mainContext();
  int64_t count = 0;
  main.performAndWait([&] {
    count = static_cast<int64_t>(
        MoxDiscussion::currentUserDiscussionMembershipContext(stream().currentUserID(), main).size());
  });
  return count;
}

rx::Signal<rx::Unit> KWUserManager::writeCurrentUser(std::function<void(MoxUser&)> write) {
  TOLVAN_ASSERT_MAIN();
  const uint64_t userID = stream().currentUserID();
  return kwStoreWrite(stream().moxStorage(), [userID, write](MoxCoreDataStack& stack) {
    // A user who is not stored is left alone; the save and the answer still happen.
    if (auto user = MoxUser::fetchUser(userID, *stack.privateContext())) write(user);
  });
}

rx::Signal<rx::Unit> KWUserManager::digestMoxDataUserAccountingInfo(
    std::shared_ptr<MoxDataUserAccountingInfo> info) {
  const uint32_t vorns = info ? info->vorns().value_or(0) : 0;
  return writeCurrentUser([vorns](MoxUser& user) { user.setVornsValue(static_cast<int32_t>(vorns)); });
}

rx::Signal<rx::Unit> KWUserManager::digestMoxDataClientSessionInfoArr(
    std::vector<std::shared_ptr<MoxDataClientSessionInfo>> sessions) {
  return writeCurrentUser(
      [sessions = std::move(sessions)](MoxUser& user) { user.updateClientSessionInfo(sessions); });
}

rx::Signal<rx::Unit> KWUserManager::digestMoxDataUserAccountUpdateRequest(
    std::shared_ptr<MoxDataUserAccountUpdateRequest> request) {
  if (!request || !request->username()) return rx::Signal<rx::Unit>::just(rx::Unit());
  std::string username = *request->username();
  return writeCurrentUser([username](MoxUser& user) { user.setUsernameValue(username); });
}

rx::Signal<rx::Unit> KWUserManager::updateCurrentUserFacebookConnectedStatus(bool connected) {
  return writeCurrentUser([connected](MoxUser& user) { user.setIsFacebookConnectedValue(connected); });
}

rx::Signal<rx::Unit> KWUserManager::updateCurrentUserFBInfoVersion(std::optional<uint32_t> version) {
  return writeCurrentUser([version](MoxUser& user) { user.setFbInfoVersion(version); });
}

}  // namespace tolvan
