// User view models of the user manager: the per-id cache kept current from
// store changes, the sort orders, the buddy search in the store, the server
// search, and the blacklist with its change signal.
#include <algorithm>
#include <cctype>

#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ObjectContext.h"
#include "platform/store/Predicate.h"
#include "store/KWChatObjectID.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/KWViewModelServices.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxFetching.h"
#include "util/SearchClassification.h"

namespace tolvan {
namespace {

using platform::store::FetchRequest;
using platform::store::key;

// Case-insensitive order of display names; equal names keep no fixed order.
bool nameLess(const KWUserManager::UserVMPtr& a, const KWUserManager::UserVMPtr& b) {
  const std::string x = a->displayName(), y = b->displayName();
  return std::lexicographical_compare(
      x.begin(), x.end(), y.begin(), y.end(),
      [](unsigned char l, unsigned char r) { return std::tolower(l) < std::tolower(r); });
}

}  // namespace

KWUserManager::~KWUserManager() {
  sessionLifetime().end();  // its subscriptions reach into the members below
  if (blacklistSubject_) blacklistSubject_->sendCompleted();
}

KWUserManager::UserVMPtr KWUserManager::userVMForMoxUser(const MoxUser& user) {
  if (!user) return nullptr;
  const uint64_t id = user.userID();
  auto& cached = userVMCache_[id];
  if (!cached) {
    cached = std::make_shared<KWUserVM>(user);
    cached->setServices(kwViewModelServices(*this));
  }
  return cached;
}

KWUserManager::UserVMList KWUserManager::userVMsForMoxUserArr(const UserList& users) {
  UserVMList out;
  out.reserve(users.size());
  for (const auto& user : users)
    if (auto vm = userVMForMoxUser(user)) out.push_back(vm);
  return out;
}

KWUserManager::UserVMList KWUserManager::userVMsForUserIDs(const std::vector<uint64_t>& userIDs) {
  auto stack = stream().moxStorage();
  if (!stack || userIDs.empty()) return {};
  auto& main = *stack->mainContext();
  UserList users;
  main.performAndWait([&] {
    for (auto& [id, user] : MoxUser::fetchUserArrMap(userIDs, main)) users.push_back(user);
  });
  return userVMsForMoxUserArr(users);
}

KWUserManager::UserVMPtr KWUserManager::userVMForUserID(uint64_t userID) {
  auto vms = userVMsForUserIDs({userID});
  return vms.empty() ? nullptr : vms.front();
}

void KWUserManager::processUserChanges(const KWIDChangeSet& changes) {
  auto updated = changes.find(KWStoreChangeKind::Updated);
  if (updated == changes.end()) return;
  for (const auto& [id, object] : updated->second) {
    auto cached = userVMCache_.find(id);
    if (cached != userVMCache_.end() && object) cached->second->updateWithUser(MoxUser(object));
  }
}

KWUserManager::UserVMList KWUserManager::sortUsersByName(UserVMList users) {
  std::stable_sort(users.begin(), users.end(), nameLess);
  return users;
}

KWUserManager::UserVMList KWUserManager::sortUsersByOnlineAndName(UserVMList users) {
  std::stable_sort(users.begin(), users.end(), [](const UserVMPtr& a, const UserVMPtr& b) {
    if (a->isOnline() != b->isOnline()) return a->isOnline();
    return nameLess(a, b);
  });
  return users;
}

rx::Signal<KWUserManager::UserVMList> KWUserManager::updatedInfoUserVMsForUserIDs(
    InfoKind kind, std::vector<uint64_t> userIDs) {
  auto weak = platform::weakSelf(this);
  return updatedInfoUsersForUserIDs(kind, std::move(userIDs)).map([weak](const UserList& users) {
    auto me = weak.lock();
    return me ? me->userVMsForMoxUserArr(users) : UserVMList{};
  });
}

KWUserManager::UserVMList KWUserManager::currentUserBuddyUserVMArrWithSearchString(const std::string& text) {
  auto stack = stream().moxStorage();
  if (!stack) return {};
  auto& main = *stack->mainContext();
  // The text is only ever a bound value of the predicate.
  const auto fold = platform::store::kCaseDiacriticInsensitive;
  auto matches = key("rename").contains(text, fold) || key("nickname").contains(text, fold) ||
                 key("username").contains(text, fold) || key("userID").decimalText().contains(text);
  FetchRequest request(MoxUser::kEntityName);
  request.where(key("partOfBuddyList").hasValue() && matches);
  request.batchSize = 20;
  UserList users;
  main.performAndWait([&] { users = mox::wrapAll<MoxUser>(mox::fetchObjects(main, request)); });
  return userVMsForMoxUserArr(users);
}

rx::Signal<KWUserManager::UserVMList> KWUserManager::searchUserByString(const std::string& text) {
  const auto type = static_cast<uint32_t>(userSearchType(text));
  auto weak = platform::weakSelf(this);
  return requestSearchUserByString(text, type).map([weak](const UserList& users) {
    auto me = weak.lock();
    return me ? me->userVMsForMoxUserArr(users) : UserVMList{};
  });
}

KWUserManager::UserVMList KWUserManager::blackListUserVMArr() {
  auto stack = stream().moxStorage();
  if (!stack) return {};
  auto& main = *stack->mainContext();
  // The chat id of a buddy chat is the partner's user id.
  std::vector<uint64_t> blocked;
  main.performAndWait([&] {
    FetchRequest request(MoxChat::kEntityName);
    request.where(key("chatType") == int32_t(MoxChat::kTypeBuddy));
    for (auto& chat : mox::wrapAll<MoxChat>(mox::fetchObjects(main, request)))
      if (chat.isBlocked()) blocked.push_back(static_cast<uint64_t>(chat.chatIDValue()));
  });
  UserVMList out;
  for (auto& vm : userVMsForUserIDs(blocked))
    if (!vm->isBuddy) out.push_back(vm);
  return out;
}

rx::Signal<rx::Unit> KWUserManager::didUpdateBlacklistUsers() {
  if (!blacklistSubject_) {
    blacklistSubject_.emplace();
    if (auto stack = stream().moxStorage()) {
      auto subject = *blacklistSubject_;
      auto& observer = stack->observer();
      observer.notifUser().subscribe(sessionLifetime(),
                                     [subject](const KWIDChangeSet&) { subject.sendNext(rx::Unit()); });
      observer.notifChat().subscribe(sessionLifetime(),
                                     [subject](const KWChatChangeSet&) { subject.sendNext(rx::Unit()); });
    }
  }
  return blacklistSubject_->signal();
}

std::optional<rx::Signal<rx::Unit>> KWUserManager::didUpdateBlacklistUsersSignalIfExists() const {
  if (!blacklistSubject_) return std::nullopt;
  return blacklistSubject_->signal();
}

void KWUserManager::notifyBlacklistUsersChanged() const {
  if (blacklistSubject_) blacklistSubject_->sendNext(rx::Unit());
}

}  // namespace tolvan
