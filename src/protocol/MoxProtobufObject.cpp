#include "protocol/MoxProtobufObject.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace tolvan {

std::string MoxProtobufObject::description() const {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  return "[" + std::string(className()) + ": " + address + "] " + propertiesDescription().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tolvan
