/*
 * Keeps one hub's providers in a type-erased map keyed by pointer type; the header's templates
 * cast to void and back under the same key. In debug builds, set stops on a null or repeated
 * provider and require on a miss, while replace overwrites or erases and lookUp answers null
 * quietly.
 */
#include "hub/KWPorts.h"

#include <string>

#include "platform/foundation/DebugChecks.h"
#include "util/KWLog.h"

namespace tolvan {

void KWPorts::set(std::type_index type, std::shared_ptr<void> port) {
  TOLVAN_DEBUG_CHECK(port != nullptr, "a port is provided as null");
  TOLVAN_DEBUG_CHECK(ports_.count(type) == 0, "a port is provided twice");
  ports_[type] = std::move(port);
}

void KWPorts::replace(std::type_index type, std::shared_ptr<void> port) {
  if (port)
    ports_[type] = std::move(port);
  else
    ports_.erase(type);
}

std::shared_ptr<void> KWPorts::lookUp(std::type_index type) const {
  auto it = ports_.find(type);
  return it != ports_.end() ? it->second : nullptr;
}

std::shared_ptr<void> KWPorts::require(std::type_index type) const {
  auto it = ports_.find(type);
  if (it != ports_.end()) return it->second;
  std::string what = std::string("no feature provides the port ") + type.name();
  // The key is typeid(Port*), so a spelled-out type name may end in a star that is not part of the
  // port's name.
  if (what.ends_with("*")) what.pop_back();
  TOLVAN_DEBUG_CHECK(false, what.c_str());
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWPorts", this), "get", KWLogLevelError, "%@", what);
  return nullptr;
}

}  // namespace tolvan
