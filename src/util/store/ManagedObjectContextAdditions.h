#pragma once
// The object context's addition: many objects by their ids at once.

#include <vector>

#include "platform/store/ObjectContext.h"

namespace tolvan {

// The context's object for each id (objectWithID: a fault until used), in the
// order of the ids; ids the context gives nothing for are left out.
std::vector<platform::store::ObjectPtr> objectsWithObjectIDs(
    platform::store::ObjectContext& context, const std::vector<platform::store::ObjectID>& ids);

}  // namespace tolvan
