#include "net/MoxLogDescription.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/Redaction.h"
#include "protocol/MoxProtobufObject.h"

namespace tolvan {

std::string moxLogDescription(const MoxProtobufObject* object) {
  if (!object) return "(null)";
  // The wrappers hide their secret fields themselves; redactJson catches
  // secrets inside free-form texts.
  const nlohmann::json properties = platform::redactJson(object->propertiesDescription());
  return properties.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string moxLogClassName(const MoxProtobufObject* object) {
  return object ? object->className() : "(null)";
}

}  // namespace tolvan
