/*
 * Turns each set of user changes from the store's observer into a flat list of ids.
 */
#include "store/KWStoredOrUpdatedUserIDs.h"

#include "store/KWStoreObserver.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan {

rx::Signal<std::vector<uint64_t>> kwStoredOrUpdatedUserIDs(const std::shared_ptr<MoxCoreDataStack>& stack) {
  if (!stack) return rx::Signal<std::vector<uint64_t>>::never();
  return stack->observer().notifUser().map([](const KWIDChangeSet& c) {
    std::vector<uint64_t> ids;
    // Updated ids come before inserted ones, and an id present under both kinds is listed twice.
    for (auto kind : {KWStoreChangeKind::Updated, KWStoreChangeKind::Inserted}) {
      if (auto it = c.find(kind); it != c.end()) {
        for (const auto& [id, object] : it->second) ids.push_back(id);
      }
    }
    return ids;
  });
}

}  // namespace tolvan
