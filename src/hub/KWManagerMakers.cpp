#include "hub/KWManagerMakers.h"

#include "platform/foundation/DebugChecks.h"

namespace tolvan {

void KWManagerMakers::set(const std::type_info& type, ErasedMaker maker) {
  // Two features claiming one row would make the order of the list decide.
  TOLVAN_DEBUG_CHECK(makers_.count(std::type_index(type)) == 0, "a manager has two makers");
  makers_[std::type_index(type)] = std::move(maker);
}

}  // namespace tolvan
