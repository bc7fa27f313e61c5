#pragma once
// The pixel words of one picture: a block of a fixed size, zero when made,
// whose pages are faulted in by whatever first draws into them (a render's
// tile workers, side by side) instead of being written with zeros first on
// the thread that made the picture and then written again. A small block
// comes from calloc; a large one (a photograph: tens of megabytes) is a
// mapping of its own in 2 MB pages, which the system hands over zeroed,
// a five-hundredth of the page faults of 4 KB pages, and takes back whole.

#include <cstddef>
#include <cstdint>

namespace platform::ui {

class ImagePixels {
 public:
  // Blocks of at least this many bytes are mappings of their own.
  static constexpr size_t kOwnMappingBytes = size_t{16} << 20;

  // `count` words of zero; throws std::bad_alloc when the memory is refused.
  explicit ImagePixels(size_t count);
  ~ImagePixels();
  ImagePixels(const ImagePixels&) = delete;
  ImagePixels& operator=(const ImagePixels&) = delete;

  size_t size() const { return count_; }
  uint32_t* data() { return words_; }
  const uint32_t* data() const { return words_; }
  uint32_t* begin() { return words_; }
  uint32_t* end() { return words_ + count_; }
  const uint32_t* begin() const { return words_; }
  const uint32_t* end() const { return words_ + count_; }

  // Every word zero again (a kept buffer made into a new picture).
  void clear();

 private:
  uint32_t* words_ = nullptr;
  size_t count_ = 0;
  size_t mappedBytes_ = 0;  // of an own mapping, else 0
};

}  // namespace platform::ui
