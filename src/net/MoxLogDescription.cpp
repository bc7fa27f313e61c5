#include "net/MoxLogDescription.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/Redaction.h"
#include "protocol/MoxProtobufObject.h"

namespace tolvan {

namespace {

struct HiddenProperty {
  std::string_view classPrefix;  // matches the class name's beginning
  std::string_view property;
};

// Property values that are secrets by what they carry, not by their names.
constexpr HiddenProperty kHidden[] = {
    {"MoxDataLogin", "data"},
    {"MoxDataAppOauthLoginReply", "responseData"},
};

}  // namespace

std::string moxLogDescription(const MoxProtobufObject* object) {
  if (!object) return "(null)";
  nlohmann::json properties = platform::redactJson(object->propertiesDescription());
  const std::string_view name = object->className();
  for (const auto& hidden : kHidden) {
    if (name.substr(0, hidden.classPrefix.size()) != hidden.classPrefix) continue;
    auto it = properties.find(hidden.property);
    if (it != properties.end()) *it = platform::kRedacted;
  }
  return properties.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string moxLogClassName(const MoxProtobufObject* object) { return object ? object->className() : "(null)"; }

}  // namespace tolvan
