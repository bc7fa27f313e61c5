#pragma once
// A map from pointers to small numbers in one flat table (open addressing,
// linear probing): the layout engine looks its views and constraints up by
// address many times per build, and a node per entry costs more than the
// look-up itself.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::ui::layout {

class PointerIndex {
 public:
  static constexpr uint32_t kMissing = UINT32_MAX;

  // Room for `n` entries without growing.
  void reserve(size_t n);
  void clear();
  size_t size() const { return size_; }
  bool contains(const void* key) const { return find(key) != kMissing; }
  uint32_t find(const void* key) const;
  // Sets (or replaces) the value of `key`.
  void set(const void* key, uint32_t value);
  // False when `key` was not there.
  bool erase(const void* key);

 private:
  struct Slot {
    const void* key = nullptr;
    uint32_t value = 0;
  };
  size_t home(const void* key) const;
  void grow(size_t capacity);

  std::vector<Slot> slots_;  // capacity a power of two, at most half full
  size_t size_ = 0;
};

}  // namespace platform::ui::layout
