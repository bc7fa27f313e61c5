#pragma once
// A range of text in UTF-16 code units, as the phone counts positions.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

struct TextRange {
  static constexpr uint32_t kNotFound = std::numeric_limits<uint32_t>::max();

  uint32_t location = 0;
  uint32_t length = 0;

  uint32_t end() const { return location + length; }
  bool isNotFound() const { return location == kNotFound; }
  bool contains(uint32_t index) const { return index >= location && index < end(); }
  // The range limited to [0, size): never reaches past the text.
  TextRange clampedTo(uint32_t size) const {
    uint32_t loc = std::min(location, size);
    uint32_t len = std::min(length, size - loc);
    return {loc, len};
  }
  static TextRange notFound() { return {kNotFound, 0}; }

  bool operator==(const TextRange&) const = default;
};

}  // namespace platform
