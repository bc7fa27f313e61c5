/*
 * Matches store change reports against maps of shown view models, keyed by ID. The three object
 * updates share one template and differ only in the wrapper they put around the store object
 * before passing it to the model. Membership changes arrive as plain IDs and make the model read
 * its members again, while the remaining helpers only answer questions and change nothing.
 */
#include "contacts/screens/KWContactChanges.h"

#include "store/KWDiscussionVM.h"
#include "store/KWTagVM.h"
#include "store/KWUserVM.h"
#include "store/MoxChat.h"
#include "store/MoxDiscussion.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"

namespace tolvan {
namespace {

// Calls `apply(model, object)` for every updated object that is shown.
template <class Map, class Apply>
bool applyUpdated(const KWIDChangeSet& changes, const Map& shown, Apply apply) {
  // A report need not have an entry for updates; none means nothing to apply.
  auto updated = changes.find(KWStoreChangeKind::Updated);
  if (updated == changes.end()) return false;
  bool any = false;
  for (const auto& [id, object] : updated->second) {
    auto it = shown.find(id);
    // Only a real update counts towards the result. If 1, 2 and 3 were updated, 2 and 3 are shown
    // and 3 comes with a null object, only 2 is applied and the answer is true; with 2 absent as
    // well it would be false.
    if (it == shown.end() || !it->second || !object) continue;
    apply(*it->second, object);
    any = true;
  }
  return any;
}

}  // namespace

bool kwUpdateUsersIn(const KWIDChangeSet& changes, const KWUserVMMap& shown) {
  return applyUpdated(changes, shown, [](KWUserVM& vm, const platform::store::ObjectPtr& o) {
    vm.updateWithUser(MoxUser(o));
  });
}

bool kwUpdateDiscussionsIn(const KWIDChangeSet& changes, const KWDiscussionVMMap& shown) {
  return applyUpdated(changes, shown, [](KWDiscussionVM& vm, const platform::store::ObjectPtr& o) {
    vm.updateWithMoxDiscussion(MoxDiscussion(o));
  });
}

bool kwUpdateTagsIn(const KWIDChangeSet& changes, const KWTagVMMap& shown) {
  return applyUpdated(changes, shown, [](KWTagVM& vm, const platform::store::ObjectPtr& o) {
    vm.updateWithMoxTag(MoxTag(o));
  });
}

bool kwUpdateMembershipsIn(const std::vector<uint64_t>& ids, const KWDiscussionVMMap& shown) {
  bool any = false;
  for (uint64_t id : ids) {
    auto it = shown.find(id);
    if (it == shown.end() || !it->second) continue;
    it->second->updateDiscussionMembership();
    any = true;
  }
  return any;
}

// An entry that exists but is empty counts as no insertion.
bool kwHasInserted(const KWIDChangeSet& changes) {
  auto inserted = changes.find(KWStoreChangeKind::Inserted);
  return inserted != changes.end() && !inserted->second.empty();
}

bool kwAnyBuddyChatIn(const std::vector<KWChatObjectID>& chats, const KWUserVMMap& shown) {
  // The type is tested first because the chat ID is compared with user IDs: a chat of another type
  // whose number equals a shown user's ID must not match.
  for (const auto& c : chats)
    if (c.chatType() == MoxChat::kTypeBuddy && shown.count(c.chatID()) != 0) return true;
  return false;
}

}  // namespace tolvan
