#pragma once
// Parses JSON from a file or the network with a cap on nesting, so that
// later recursive work on the value (copying, dumping, walking) stays within
// the stack. Every parse of outside JSON goes through here; the parse itself
// keeps its nesting on the heap and gives up at the first level too deep, so
// it runs in time linear in the text whatever the text is.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

inline constexpr int kDefaultMaxJSONDepth = 512;

// The value, or nullopt when the text is not JSON or nests deeper than `maxDepth`.
std::optional<nlohmann::json> parseBoundedJSON(std::span<const uint8_t> text,
                                               int maxDepth = kDefaultMaxJSONDepth);
std::optional<nlohmann::json> parseBoundedJSON(std::string_view text, int maxDepth = kDefaultMaxJSONDepth);

}  // namespace platform
