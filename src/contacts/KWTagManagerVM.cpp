// The tag manager's view models: one per tag id, and the users of a tag as
// the user manager's shared view models, read from the main context.
#include <algorithm>

#include "contacts/KWTagManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "platform/store/Predicate.h"
#include "platform/store/TextFolding.h"
#include "store/KWTagVM.h"
#include "store/KWUserManager.h"
#include "store/KWViewModelServices.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"

namespace tolvan {

// Hands out tag view models from a cache keyed by tag id, so repeated requests for one id share a
// single object, and keeps the cached ones current from the store's change notices. The queries
// read their rows inside performAndWait on the main context and build view models after that block
// returns. Tag rows all go through this method, which also starts the change subscription; a tag's
// users go to the user manager instead.
std::shared_ptr<KWTagVM> KWTagManager::tagVMWithMoxTag(const MoxTag& tag) {
  if (!tag) return nullptr;
  // The flag is set only once a store exists, so a call made earlier leaves the subscribing to a
  // later one. Without it each call would add another subscriber.
  if (!followsTagChanges_) {
    if (auto stack = stream().moxStorage()) {
      followsTagChanges_ = true;
      auto weak = platform::weakSelf(this);
      stack->observer().notifTag().subscribe(sessionLifetime(), [weak](const KWIDChangeSet& changes) {
        if (auto self = weak.lock()) self->processTagChanges(changes);
      });
    }
  }
  // Taken by reference so that the assignment below fills the map entry itself. On a hit the
  // passed row is not read: a cached view model changes only through processTagChanges.
  auto& cached = tagVMCache_[tag.tagID()];
  if (!cached) {
    cached = std::make_shared<KWTagVM>(tag);
    cached->setServices(kwViewModelServices(*this));
  }
  return cached;
}

std::vector<std::shared_ptr<KWTagVM>> KWTagManager::tagVMArrWithMoxTagArr(const std::vector<MoxTag>& tags) {
  std::vector<std::shared_ptr<KWTagVM>> out;
  out.reserve(tags.size());
  // Null tags are dropped, so the result can be shorter than the input; the order is kept.
  for (const auto& tag : tags)
    if (auto vm = tagVMWithMoxTag(tag)) out.push_back(std::move(vm));
  return out;
}

void KWTagManager::processTagChanges(const KWIDChangeSet& changes) {
  auto updated = changes.find(KWStoreChangeKind::Updated);
  if (updated == changes.end()) return;
  for (const auto& [id, object] : updated->second) {
    // Looked up with find, since operator[] would leave a null entry for an id nobody has asked
    // for.
    auto cached = tagVMCache_.find(id);
    if (cached != tagVMCache_.end() && object) cached->second->updateWithMoxTag(MoxTag(object));
  }
}

std::vector<std::shared_ptr<KWTagVM>> KWTagManager::currentUserTagOwnedArr() {
  auto stack = stream().moxStorage();
  if (!stack) return {};
  auto& main = *stack->mainContext();
  std::vector<MoxTag> tags;
  main.performAndWait([&] { tags = MoxTag::currentUserTagsInContext(main); });
  auto out = tagVMArrWithMoxTagArr(tags);
  std::vector<std::pair<std::string, std::shared_ptr<KWTagVM>>> keyed;
  keyed.reserve(out.size());
  for (auto& vm : out)
    keyed.emplace_back(platform::store::foldText(vm->name(), platform::store::kCaseInsensitive), vm);
  // Equal folded names fall back to the tag id, because std::sort does not keep the order of equal
  // elements: "Work" with id 7 and "work" with id 3 come out as 3, 7.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->tagID() < b.second->tagID();
  });
  for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
  return out;
}

std::vector<std::shared_ptr<KWTagVM>> KWTagManager::tagVMArrForCurrentUserWithSearchString(
    const std::string& text) {
  auto stack = stream().moxStorage();
  if (!stack) return {};
  auto& main = *stack->mainContext();
  std::vector<MoxTag> tags;
  main.performAndWait([&] { tags = MoxTag::filteredTagWithSearchString(text, main); });
  return tagVMArrWithMoxTagArr(tags);
}

std::vector<std::shared_ptr<KWUserVM>> KWTagManager::taggedUserVMArrOfTag(uint64_t tagID) {
  auto stack = stream().moxStorage();
  auto users = stream().manager<KWUserManager>();
  if (!stack || !users) return {};
  auto& main = *stack->mainContext();
  std::vector<MoxUser> tagged;
  main.performAndWait([&] { tagged = MoxTag::taggedUsersOfTag(tagID, main); });
  return users->userVMsForMoxUserArr(tagged);
}

}  // namespace tolvan
