// The discussion view models: one per discussion id for the session, shared
// by every screen that shows the discussion and updated in place from the
// store's change reports, the member changes and the removals.
#include <algorithm>

#include "contacts/KWDiscussionManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "platform/store/Predicate.h"
#include "platform/store/TextFolding.h"
#include "store/KWDiscussionVM.h"
#include "store/KWViewModelServices.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan {

// Subscribes at most once. The flag is set only after a store was found, so a call made while
// there is none changes nothing and a later call tries again. The callback holds the manager
// weakly and does nothing once it is gone.
void KWDiscussionManager::followStoreChanges() {
  if (followsStoreChanges_) return;
  auto stack = store();
  if (!stack) return;
  followsStoreChanges_ = true;
  auto weak = platform::weakSelf(this);
  stack->observer().notifDiscussion().subscribe(sessionLifetime(), [weak](const KWIDChangeSet& changes) {
    if (auto self = weak.lock()) self->processDiscussionChanges(changes);
  });
}

// The lookups in this file all end here, so asking twice for one discussion id gives the same
// object while it stays cached. A null discussion returns before the cache is touched and leaves
// no empty slot behind.
KWDiscussionManager::VMPtr KWDiscussionManager::discussionVMWithMoxDiscussion(
    const MoxDiscussion& discussion) {
  if (!discussion) return nullptr;
  followStoreChanges();
  // The subscript adds an empty slot for a new id and the reference lets the next line fill it. A
  // view model already cached is returned as it is; the passed discussion does not refresh it.
  auto& cached = discussionVMCache_[discussion.discussionID()];
  if (!cached) cached = std::make_shared<KWDiscussionVM>(discussion, kwViewModelServices(*this));
  return cached;
}

std::vector<KWDiscussionManager::VMPtr> KWDiscussionManager::discussionVMArrWithMoxDiscussionArr(
    const std::vector<MoxDiscussion>& discussions) {
  std::vector<VMPtr> out;
  out.reserve(discussions.size());
  // Null discussions are skipped, so the result can be shorter than the input; the order is kept.
  for (const auto& d : discussions)
    if (auto vm = discussionVMWithMoxDiscussion(d)) out.push_back(std::move(vm));
  return out;
}

KWDiscussionManager::VMPtr KWDiscussionManager::discussionVMWithDiscussionID(uint64_t discussionID) {
  auto stack = store();
  if (!stack) return nullptr;
  auto& main = *stack->mainContext();
  MoxDiscussion found;
  // The block has finished when this call returns, so capturing the local by reference is fine and
  // the next line reads a filled value.
  main.performAndWait([&] { found = MoxDiscussion::fetchDiscussion(discussionID, main); });
  return discussionVMWithMoxDiscussion(found);
}

// An unknown discussion, or no store, counts as not being a member. Asking also creates and caches
// the view model.
bool KWDiscussionManager::isCurrentUserMemberOfDiscussion(uint64_t discussionID) {
  auto discussion = discussionVMWithDiscussionID(discussionID);
  return discussion && discussion->isCurrentUserMember();
}

std::vector<KWDiscussionManager::VMPtr> KWDiscussionManager::discussionVMArrWithDiscussionIDArr(
    const IDs& discussionIDs) {
  auto stack = store();
  if (!stack) return {};
  auto& main = *stack->mainContext();
  std::vector<MoxDiscussion> found;
  main.performAndWait([&] { found = MoxDiscussion::fetchDiscussionArr(discussionIDs, main); });
  return discussionVMArrWithMoxDiscussionArr(found);
}

// Sorts by case-folded name, then id: "Beta" (2), "alpha" (9) and "Alpha" (4) come out as 4, 9, 2.
std::vector<KWDiscussionManager::VMPtr> KWDiscussionManager::currentUserDiscussionVMArr() {
  auto stack = store();
  if (!stack) return {};
  auto& main = *stack->mainContext();
  std::vector<MoxDiscussion> all;
  main.performAndWait([&] { all = MoxDiscussion::allDiscussionContext(main); });
  auto out = discussionVMArrWithMoxDiscussionArr(all);
  // Names are folded once per view model here instead of in each comparison of the sort.
  std::vector<std::pair<std::string, VMPtr>> keyed;
  keyed.reserve(out.size());
  for (auto& vm : out)
    keyed.emplace_back(platform::store::foldText(vm->name(), platform::store::kCaseInsensitive), vm);
  // Equal names keep a stable order: by id.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->discussionID() < b.second->discussionID();
  });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
  return out;
}

// The result keeps the order of the fetch; unlike the full list, it is not sorted here.
std::vector<KWDiscussionManager::VMPtr> KWDiscussionManager::discussionVMArrForCurrentUserWithSearchString(
    const std::string& text) {
  auto stack = store();
  if (!stack) return {};
  auto& main = *stack->mainContext();
  const uint64_t userID = stream().currentUserID();
  std::vector<MoxDiscussion> found;
  main.performAndWait([&] { found = MoxDiscussion::filteredDiscussionOfUser(userID, text, main); });
  return discussionVMArrWithMoxDiscussionArr(found);
}

// Reads just the updated entries. Ids without a cached view model are passed over, and a null
// object leaves its view model unchanged.
void KWDiscussionManager::processDiscussionChanges(const KWIDChangeSet& changes) {
  auto updated = changes.find(KWStoreChangeKind::Updated);
  if (updated == changes.end()) return;
  for (const auto& [id, object] : updated->second) {
    auto cached = discussionVMCache_.find(id);
    if (cached != discussionVMCache_.end() && object)
      cached->second->updateWithMoxDiscussion(MoxDiscussion(object));
  }
}

// Erasing drops the manager's own reference: a screen still holding the view model keeps it, but
// later changes no longer reach it from here.
void KWDiscussionManager::processDeletedDiscussion(const IDs& discussionIDs) {
  for (auto id : discussionIDs) discussionVMCache_.erase(id);
}

void KWDiscussionManager::processUpdatedDiscussionMembership(const IDs& discussionIDs) {
  for (auto id : discussionIDs) {
    auto cached = discussionVMCache_.find(id);
    if (cached != discussionVMCache_.end()) cached->second->updateDiscussionMembership();
  }
}

}  // namespace tolvan
