// What the buddy replies, the server's buddy notifies and the replays of the
// user's other sessions do to the store, and the buddies' view models that
// follow it.
#include <unordered_set>

#include "contacts/KWBuddyManager.h"

#include "hub/KWClientStream.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxPacketRouter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataBuddyDeleteRequest.h"
#include "protocol/MoxDataBuddyInfo.h"
#include "protocol/MoxDataBuddyNotifyRequest.h"
#include "protocol/MoxDataBuddyRenameRequest.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "store/KWStoreObserver.h"
#include "store/KWStoreWrite.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxBuddyList.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxStoreRows.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"

namespace tolvan {

namespace {
constexpr uint32_t kCmdBuddyRename = 323;
constexpr uint32_t kCmdBuddyDelete = 324;
constexpr uint32_t kCmdBuddyNotify = 326;

using Nil = KWBuddyManager::Nil;

// A digest started by a notify or a replay runs to its end unobserved.
void runDetached(const Nil& signal) {
  // Errors are dropped here, since no caller is left to hear them.
  signal.subscribe([](const rx::Unit&) {}, [](const platform::Error&) {}).detach();
}
}  // namespace

KWBuddyManager::KWBuddyManager(KWClientStream& stream) : KWManager(stream, "KWBuddyManager") {}

void KWBuddyManager::start() {
  registerForNotify();
  registerForSyncs();
}

KWBuddyManager::~KWBuddyManager() {
  didUpdateBuddyList_.sendCompleted();
}

void KWBuddyManager::registerForNotify() {
  auto router = stream().moxPacketRouter();
  if (!router) return;
  // The subscriptions end with the session, before the manager.
  router->onNotify<MoxDataBuddyNotifyRequest>(
      kCmdBuddyNotify, sessionLifetime(),
      [weak = platform::weakSelf(this)](const std::shared_ptr<MoxDataBuddyNotifyRequest>& body) {
        auto me = weak.lock();
        if (!me) return;
        runDetached(me->digestMoxDataBuddyNotifyRequest(body));
      });
}

void KWBuddyManager::registerForSyncs() {
  auto router = stream().moxPacketRouter();
  if (!router) return;
  router->onSync<MoxDataBuddyDeleteRequest>(
      kCmdBuddyDelete, sessionLifetime(),
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataBuddyDeleteRequest, MoxSyncNoBody>& sync) {
        auto me = weak.lock();
        if (!me) return;
        if (auto uid = sync.request->buddyUid()) runDetached(me->digestBuddyDelete(*uid));
      });
  router->onSync<MoxDataBuddyRenameRequest>(
      kCmdBuddyRename, sessionLifetime(),
      [weak = platform::weakSelf(this)](const MoxSync<MoxDataBuddyRenameRequest, MoxSyncNoBody>& sync) {
        auto me = weak.lock();
        if (!me) return;
        if (sync.request->buddyUid()) runDetached(me->digestMoxDataBuddyRenameRequest(sync.request));
      });
}

// Writes a confirmed or replayed rename. The user is created if not stored and put in the buddy
// list, so this must not run for a rename the server refused: it would bring back a buddy that is
// gone. Without a request or id it completes as a success and writes nothing.
Nil KWBuddyManager::digestMoxDataBuddyRenameRequest(std::shared_ptr<MoxDataBuddyRenameRequest> request) {
  if (!request || !request->buddyUid()) return Nil::just(rx::Unit());
  return kwStoreWrite(stream().moxStorage(), [request](MoxCoreDataStack& stack) {
    auto& priv = *stack.privateContext();
    auto user = MoxUser::getOrCreateUser(*request->buddyUid(), &priv);
    auto list = MoxBuddyList::getOrCreateCurrentUserBuddyListContext(priv);
    if (!user || !list) return;
    list.addBuddy(user);
    MoxStoreUserRow(user).setRename(request->rename());
  });
}

// Takes the user out of the buddy list and out of every tag, but does not delete the user. A
// second run for the same user finds no list and no tags and changes nothing. An unknown user is
// left alone rather than created.
Nil KWBuddyManager::digestBuddyDelete(uint64_t userID) {
  return kwStoreWrite(stream().moxStorage(), [userID](MoxCoreDataStack& stack) {
    auto& priv = *stack.privateContext();
    auto user = MoxUser::fetchUser(userID, priv);
    if (!user) return;
    if (auto list = user.partOfBuddyList()) list.removeBuddy(user);
    for (auto& tag : user.taggedAs()) tag.removeTaggedUser(user);
  });
}

// Applies a notify in three steps: fetch full info for the new ids, write the list changes, fetch
// basic info for the new ids. For new id 7 and deleted id 5, 7 is fetched, then one write adds 7
// and removes 5, then 7's basic info is fetched. With no new ids both fetches are skipped and just
// the write runs. If the last fetch fails the signal fails, but the write stays.
Nil KWBuddyManager::digestMoxDataBuddyNotifyRequest(std::shared_ptr<MoxDataBuddyNotifyRequest> notify) {
  if (!notify) return Nil::just(rx::Unit());
  auto users = stream().manager<KWUserManager>();
  const std::vector<uint64_t> newIDs = notify->theNewUids();
  std::weak_ptr<MoxCoreDataStack> weakStack = stream().moxStorage();
  std::weak_ptr<KWUserManager> weakUsers = users;
  // The new buddies' details first: a store change without them would show
  // empty rows. A failed fetch changes nothing.
  Nil details = newIDs.empty() || !users
                    ? Nil::just(rx::Unit())
                    : users->updateInfoForUserIDs(KWUserManager::InfoKind::Full, newIDs).take(1);
  return details
      .flattenMap([weakStack, notify](const rx::Unit&) {
        return kwStoreWrite(weakStack, [notify](MoxCoreDataStack& stack) {
          auto& priv = *stack.privateContext();
          auto list = MoxBuddyList::getOrCreateCurrentUserBuddyListContext(priv);
          if (!list) return;
          // Additions come before removals, so an id named in both ends up outside the list.
          for (auto& user : MoxUser::getOrCreateUserArr(notify->theNewUids(), priv)) list.addBuddy(user);
          // The tags of a buddy the server dropped stay: it may come back.
          if (!notify->deletedUids().empty())
            for (auto& [id, user] : MoxUser::fetchUserArrMap(notify->deletedUids(), priv))
              list.removeBuddy(user);
          // Sets aliases only: a user named here is created if missing but is not added to the
          // buddy list, unlike in the rename digest.
          for (const auto& entry : notify->buddies()) {
            if (!entry || !entry->uid()) continue;
            if (auto user = MoxUser::getOrCreateUser(*entry->uid(), &priv))
              MoxStoreUserRow(user).setRename(entry->rename());
          }
        });
      })
      .flattenMap([weakUsers, newIDs](const rx::Unit&) -> Nil {
        auto users = weakUsers.lock();
        if (newIDs.empty() || !users) return Nil::just(rx::Unit());
        return users->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, newIDs);
      });
}

// --- view models ---------------------------------------------------------------------------

bool KWBuddyManager::rebuildBuddies() {
  auto stack = stream().moxStorage();
  auto users = stream().manager<KWUserManager>();
  // An unset buddies_ means not built or no list stored, which differs from a list that was built
  // and is empty. It makes the next buddies() call try again. True is returned only when a stored
  // list was read.
  if (!stack || !users) {
    buddies_.reset();
    buddyMap_.clear();
    return false;
  }
  auto& main = *stack->mainContext();
  std::vector<MoxUser> buddies;
  bool hasList = false;
  main.performAndWait([&] {
    hasList = static_cast<bool>(MoxBuddyList::fetchCurrentUserBuddyListContext(main));
    if (hasList) buddies = MoxBuddyList::buddiesInContext(main);
  });
  buddyMap_.clear();
  if (!hasList) {
    buddies_.reset();
    return false;
  }
  buddies_ = users->userVMsForMoxUserArr(buddies);
  // A null view model would stay in the vector but is left out of the map.
  for (const auto& vm : *buddies_)
    if (vm) buddyMap_[vm->userId] = vm;
  return true;
}

// The reference stays good only until the next rebuild, which replaces or drops the vector; copy
// it to keep it longer.
const std::vector<std::shared_ptr<KWUserVM>>& KWBuddyManager::buddies() {
  static const std::vector<std::shared_ptr<KWUserVM>> none;
  if (!buddies_) rebuildBuddies();
  return buddies_ ? *buddies_ : none;
}

// Subscribers are told after the rebuild, so they read the new view models. The signal is sent
// even when no list was found and the view models are now empty.
void KWBuddyManager::processBuddyListChanges() {
  rebuildBuddies();
  didUpdateBuddyList_.sendNext(rx::Unit());
}

void KWBuddyManager::streamDidLoadAllManagers() {
  auto stack = stream().moxStorage();
  if (!stack) return;
  auto weak = platform::weakSelf(this);
  stack->observer().notifUser().subscribe(sessionLifetime(), [weak](const KWIDChangeSet& changes) {
    auto self = weak.lock();
    if (!self) return;
    // Changed buddies update their view models in place; a user who became
    // or stopped being a buddy changes the list.
    bool listChanged = false;
    for (const auto& [kind, objects] : changes) {
      for (const auto& [id, object] : objects) {
        if (!object) continue;
        MoxUser user(object);
        auto cached = self->buddyMap_.find(id);
        const bool known = cached != self->buddyMap_.end();
        if (known && kind == KWStoreChangeKind::Updated) cached->second->updateWithUser(user);
        // known is the cached membership and isBuddy() the stored one. A cached user who is no
        // longer a buddy gives true != false, a new buddy false != true; both call for a rebuild.
        // Before the first build there is nothing to bring up to date, as buddies() will read the
        // store itself.
        if (self->buddies_ && known != user.isBuddy()) listChanged = true;
      }
    }
    // One rebuild covers the whole change set. It waits for the loop to end because it clears
    // buddyMap_, in which the loop looks users up.
    if (listChanged) self->processBuddyListChanges();
  });
}

}  // namespace tolvan
