#include "hub/KWPorts.h"

#include <string>

#include "platform/foundation/DebugChecks.h"
#include "util/KWLog.h"

namespace tolvan {

void KWPorts::set(const std::type_info& type, std::shared_ptr<void> port) {
  TOLVAN_DEBUG_CHECK(port != nullptr, "a port is provided as null");
  TOLVAN_DEBUG_CHECK(ports_.count(std::type_index(type)) == 0, "a port is provided twice");
  ports_[std::type_index(type)] = std::move(port);
}

std::shared_ptr<void> KWPorts::require(const std::type_info& type) const {
  auto it = ports_.find(std::type_index(type));
  if (it != ports_.end()) return it->second;
  const std::string what = std::string("no feature provides the port ") + type.name();
  TOLVAN_DEBUG_CHECK(false, what.c_str());
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWPorts", this), "get", KWLogLevelError, "%@", what);
  return nullptr;
}

}  // namespace tolvan
