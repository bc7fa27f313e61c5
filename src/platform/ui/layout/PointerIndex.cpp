#include "platform/ui/layout/PointerIndex.h"

#include <algorithm>
#include <bit>

namespace platform::ui::layout {

size_t PointerIndex::home(const void* key) const {
  // Objects lie 16 bytes or more apart: mix the address before masking.
  auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9e3779b97f4a7c15ull;
  return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
}

void PointerIndex::reserve(size_t n) {
  size_t capacity = std::bit_ceil(n * 2 + 2);
  if (capacity > slots_.size()) grow(capacity);
}

void PointerIndex::clear() {
  for (auto& s : slots_) s = Slot{};
  size_ = 0;
}

void PointerIndex::grow(size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  size_ = 0;
  for (const auto& s : old) {
    if (s.key) set(s.key, s.value);
  }
}

uint32_t PointerIndex::find(const void* key) const {
  if (slots_.empty() || !key) return kMissing;
  const size_t mask = slots_.size() - 1;
  for (size_t i = home(key);; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.key == key) return s.value;
    if (!s.key) return kMissing;
  }
}

void PointerIndex::set(const void* key, uint32_t value) {
  if (!key) return;
  if ((size_ + 1) * 2 > slots_.size()) grow(std::max<size_t>(16, slots_.size() * 2));
  const size_t mask = slots_.size() - 1;
  for (size_t i = home(key);; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (s.key == key) {
      s.value = value;
      return;
    }
    if (!s.key) {
      s = {key, value};
      ++size_;
      return;
    }
  }
}

bool PointerIndex::erase(const void* key) {
  if (slots_.empty() || !key) return false;
  const size_t mask = slots_.size() - 1;
  size_t i = home(key);
  while (slots_[i].key != key) {
    if (!slots_[i].key) return false;
    i = (i + 1) & mask;
  }
  // Backward shift: entries after the hole that would no longer be found
  // move into it, so that no probe sequence is broken.
  for (size_t j = (i + 1) & mask; slots_[j].key; j = (j + 1) & mask) {
    size_t h = home(slots_[j].key);
    // Does j's home lie cyclically in (i, j]? Then it stays.
    bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
    if (stays) continue;
    slots_[i] = slots_[j];
    i = j;
  }
  slots_[i] = Slot{};
  --size_;
  return true;
}

}  // namespace platform::ui::layout
