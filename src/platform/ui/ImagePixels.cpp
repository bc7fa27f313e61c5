#include "platform/ui/ImagePixels.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace platform::ui {

namespace {

constexpr size_t kImagePixelsHugePage = size_t{2} << 20;

// A zeroed mapping of `bytes` (a whole number of huge pages) starting on a
// huge page's boundary, so every page of it can be one; null if refused.
void* imagePixelsMapAligned(size_t bytes) {
  const size_t span = bytes + kImagePixelsHugePage;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kImagePixelsHugePage - 1) & ~(kImagePixelsHugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const uintptr_t end = aligned + bytes;
  if (end < start + span) munmap(reinterpret_cast<void*>(end), start + span - end);
  void* block = reinterpret_cast<void*>(aligned);
  // Advice only: where the system has no huge page to give, 4 KB pages.
  (void)madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

}  // namespace

ImagePixels::ImagePixels(size_t count) : count_(count) {
  if (count == 0) return;
  if (count > SIZE_MAX / sizeof(uint32_t)) throw std::bad_alloc();
  const size_t bytes = count * sizeof(uint32_t);
  if (bytes >= kOwnMappingBytes) {
    mappedBytes_ = (bytes + kImagePixelsHugePage - 1) & ~(kImagePixelsHugePage - 1);
    words_ = static_cast<uint32_t*>(imagePixelsMapAligned(mappedBytes_));
  } else {
    words_ = static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)));
  }
  if (!words_) throw std::bad_alloc();
}

ImagePixels::~ImagePixels() {
  if (mappedBytes_ > 0) {
    munmap(words_, mappedBytes_);
  } else {
    std::free(words_);
  }
}

void ImagePixels::clear() {
  if (count_ > 0) std::memset(words_, 0, count_ * sizeof(uint32_t));
}

}  // namespace platform::ui
