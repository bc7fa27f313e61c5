#pragma once
// How the contact screens and searches apply the store's change reports to
// the view models they show: each helper updates, in place, the models of
// the shown ids that the report names as updated, and answers whether any
// was (then the screen redraws). Inserted objects are left to a rebuild.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "store/KWChatObjectID.h"
#include "store/KWStoreObserver.h"

namespace tolvan {

class KWDiscussionVM;
class KWTagVM;
class KWUserVM;

using KWUserVMMap = std::unordered_map<uint64_t, std::shared_ptr<KWUserVM>>;
using KWDiscussionVMMap = std::unordered_map<uint64_t, std::shared_ptr<KWDiscussionVM>>;
using KWTagVMMap = std::unordered_map<uint64_t, std::shared_ptr<KWTagVM>>;

bool kwUpdateUsersIn(const KWIDChangeSet& changes, const KWUserVMMap& shown);
bool kwUpdateDiscussionsIn(const KWIDChangeSet& changes, const KWDiscussionVMMap& shown);
bool kwUpdateTagsIn(const KWIDChangeSet& changes, const KWTagVMMap& shown);
// Re-reads the members of the shown discussions among `ids`.
bool kwUpdateMembershipsIn(const std::vector<uint64_t>& ids, const KWDiscussionVMMap& shown);
// The report holds inserted objects.
bool kwHasInserted(const KWIDChangeSet& changes);
// A one-to-one chat (type 1) of a shown user is among `chats`.
bool kwAnyBuddyChatIn(const std::vector<KWChatObjectID>& chats, const KWUserVMMap& shown);
// One of `ids` is shown.
template <class Map>
bool kwAnyIn(const std::vector<uint64_t>& ids, const Map& shown) {
  for (uint64_t id : ids)
    if (shown.count(id) != 0) return true;
  return false;
}

}  // namespace tolvan
