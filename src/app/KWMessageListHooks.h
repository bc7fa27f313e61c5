#pragma once
// The message list's services over the hub: users from the user manager,
// phrases and the current user, the store's message updates, the image
// manager's cache, and the engine side of a chat's list (the chat manager,
// the history pager, the store's user changes, the buddy list).

#include <cstdint>
#include <memory>
#include <vector>

#include "rx/Signal.h"

namespace tolvan {

class KWClientStream;
class MoxCoreDataStack;

void installMessageListServices(KWClientStream& hub);

// Ids of the users the store stored or updated: what a list's rows follow
// (a row waiting for a user it could not name yet is made again when the
// record arrives). Never sends without a store.
rx::Signal<std::vector<uint64_t>> kwStoredOrUpdatedUserIDs(const std::shared_ptr<MoxCoreDataStack>& stack);

}  // namespace tolvan
