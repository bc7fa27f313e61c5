/*
 * Wraps a copy of a JSON value in shared, immutable storage, so copies are cheap.
 */
#include "platform/foundation/ArchiveValue.h"

#include <nlohmann/json.hpp>

namespace platform {

ArchiveValue ArchiveValue::fromJSON(const nlohmann::json& value) {
  ArchiveValue v;
  v.v_ = std::make_shared<const nlohmann::json>(value);
  return v;
}

}  // namespace platform
