#include "platform/foundation/BoundedJSON.h"

#include <nlohmann/json.hpp>

namespace platform {

std::optional<nlohmann::json> parseBoundedJSON(std::span<const uint8_t> text, int maxDepth) {
  using json = nlohmann::json;
  struct TooDeep {};
  json value;
  try {
    value = json::parse(
        text.begin(), text.end(),
        [maxDepth](int depth, json::parse_event_t event, json&) {
          if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
              depth > maxDepth) {
            throw TooDeep{};
          }
          return true;
        },
        /*allow_exceptions=*/false);
  } catch (const TooDeep&) {
    return std::nullopt;
  }
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::optional<nlohmann::json> parseBoundedJSON(std::string_view text, int maxDepth) {
  return parseBoundedJSON(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), maxDepth);
}

}  // namespace platform
