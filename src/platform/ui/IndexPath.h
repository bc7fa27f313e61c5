#pragma once
// A row (or item) in a section of a table or collection view.

#include <compare>
#include <cstdint>

namespace platform::ui {

struct IndexPath {
  int64_t section = 0;
  int64_t row = 0;

  int64_t item() const { return row; }
  static IndexPath forRow(int64_t row, int64_t section) { return {section, row}; }
  static IndexPath forItem(int64_t item, int64_t section) { return {section, item}; }

  auto operator<=>(const IndexPath&) const = default;
};

}  // namespace platform::ui
