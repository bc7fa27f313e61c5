#pragma once
// Ids of the users the store stored or updated: what a message list's rows
// follow (a row waiting for a user it could not name yet is made again when
// the record arrives). Never sends without a store.

#include <cstdint>
#include <memory>
#include <vector>

#include "rx/Signal.h"

namespace tolvan {

class MoxCoreDataStack;

rx::Signal<std::vector<uint64_t>> kwStoredOrUpdatedUserIDs(const std::shared_ptr<MoxCoreDataStack>& stack);

}  // namespace tolvan
