#pragma once
// Pixel buffers for a stream of pictures of one size (a video's frames): an
// image made here hands its buffer back when the last image sharing its
// pixels is gone, and a later picture of the same size is made in it. A
// picture the size of the screen is megabytes, so a new buffer per frame is
// an allocation of fresh pages, each faulted in as it is written and handed
// back to the system when the frame is dropped, dozens of times a second.
// Thread-safe: frames are made on a player's worker and dropped on the main
// loop.

#include <cstddef>
#include <memory>

namespace platform::ui {

class Image;

class ImageBufferPool {
 public:
  // Keeps at most `keep` buffers that no image uses; more are freed.
  explicit ImageBufferPool(size_t keep);
  ~ImageBufferPool();
  ImageBufferPool(const ImageBufferPool&) = delete;
  ImageBufferPool& operator=(const ImageBufferPool&) = delete;

  // A transparent image, as Image(pixelWidth, pixelHeight, scale) makes it,
  // on a kept buffer of its size when there is one.
  std::shared_ptr<Image> makeImage(int pixelWidth, int pixelHeight, double scale = 1);

  // Buffers kept for reuse now (tests).
  size_t keptCount() const;

  struct Shelf;

 private:
  std::shared_ptr<Shelf> shelf_;
};

}  // namespace platform::ui
