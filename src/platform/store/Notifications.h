#pragma once
// What a save and a merge announce.

#include <memory>
#include <vector>

#include "platform/store/ObjectID.h"

namespace platform::store {

class ManagedObject;

// A save of the writing context: the ids of the objects it inserted, updated
// and deleted.
struct SaveNotification {
  std::vector<ObjectID> inserted, updated, deleted;
  bool empty() const { return inserted.empty() && updated.empty() && deleted.empty(); }
};

// A batch of changes the main context took in: `refreshed` objects were
// already held there and now hold the saved values; `updated` ones were
// changed by the save but not held before; `deleted` ones are gone.
struct ObjectsDidChange {
  std::vector<std::shared_ptr<ManagedObject>> inserted, updated, refreshed, deleted;
};

}  // namespace platform::store
