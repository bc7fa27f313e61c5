/*
 * Maps the ids one by one through the context's lookup; rz_map drops empty results and keeps the
 * order.
 */
#include "util/store/ManagedObjectContextAdditions.h"

#include "util/Collections.h"

namespace tolvan {

std::vector<platform::store::ObjectPtr> objectsWithObjectIDs(
    platform::store::ObjectContext& context, const std::vector<platform::store::ObjectID>& ids) {
  return rz_map(ids, [&](const platform::store::ObjectID& id) { return context.objectWithID(id); });
}

}  // namespace tolvan
