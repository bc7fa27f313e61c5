#pragma once
// The relocation tables of the executable and of every library loaded: the
// dynamic loader reads each once, when it binds the object, and never again,
// yet their pages stay resident (the app's own table is three megabytes of
// its idle memory). Releasing them unmaps those pages from this process; they
// are plain read-only file pages, read back from the file should anything
// ever touch them again. The tables of calls bound on first use are left.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct MemoryRange {
  uintptr_t address = 0;
  size_t length = 0;
};

// Gives back the whole pages of each loaded object's relocation table that
// lie in a read-only segment; the ranges given back.
std::vector<MemoryRange> releaseRelocationTablePages();

}  // namespace platform
