#pragma once
// Parses JSON from a file or the network with a cap on nesting, so that
// later recursive work on the value (copying, dumping, walking) stays within
// the stack.

#include <cstdint>
#include <optional>
#include <span>

#include <nlohmann/json_fwd.hpp>

namespace platform {

inline constexpr int kDefaultMaxJSONDepth = 512;

// The value, or nullopt when the text is not JSON or nests deeper than `maxDepth`.
std::optional<nlohmann::json> parseBoundedJSON(std::span<const uint8_t> text,
                                               int maxDepth = kDefaultMaxJSONDepth);

}  // namespace platform
