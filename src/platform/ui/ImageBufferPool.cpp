#include "platform/ui/ImageBufferPool.h"

#include <mutex>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImagePixels.h"

namespace platform::ui {

using PooledPixels = ImagePixels;

struct ImageBufferPool::Shelf {
  explicit Shelf(size_t k) : keep(k) {}
  const size_t keep;
  std::mutex mutex;
  std::vector<std::unique_ptr<PooledPixels>> free;
};

namespace {

// Runs when the last image sharing the buffer is gone, on whichever thread
// dropped it: the buffer goes back on the shelf, or is freed when the pool is
// gone or already keeps enough.
struct GiveBackToShelf {
  std::weak_ptr<ImageBufferPool::Shelf> shelf;
  void operator()(PooledPixels* pixels) const {
    std::unique_ptr<PooledPixels> owned(pixels);
    if (auto s = shelf.lock()) {
      std::lock_guard lock(s->mutex);
      if (s->free.size() < s->keep) s->free.push_back(std::move(owned));
    }
  }
};

}  // namespace

ImageBufferPool::ImageBufferPool(size_t keep) : shelf_(std::make_shared<Shelf>(keep)) {}

ImageBufferPool::~ImageBufferPool() = default;

std::shared_ptr<Image> ImageBufferPool::makeImage(int pixelWidth, int pixelHeight, double scale) {
  const size_t count = Image::pixelCount(pixelWidth, pixelHeight);
  std::unique_ptr<PooledPixels> buffer;
  {
    std::lock_guard lock(shelf_->mutex);
    auto& free = shelf_->free;
    for (auto it = free.begin(); it != free.end(); ++it) {
      if ((*it)->size() != count) continue;
      buffer = std::move(*it);
      free.erase(it);
      break;
    }
    // Buffers of another size (the stream changed its picture size) are not
    // wanted again.
    if (!buffer) free.clear();
  }
  // A kept buffer was drawn into; a new one is zero as it comes.
  if (buffer) {
    buffer->clear();
  } else {
    buffer = std::make_unique<PooledPixels>(count);
  }
  std::shared_ptr<PooledPixels> pixels(buffer.release(), GiveBackToShelf{shelf_});
  return std::shared_ptr<Image>(new Image(pixelWidth, pixelHeight, scale, std::move(pixels)));
}

size_t ImageBufferPool::keptCount() const {
  std::lock_guard lock(shelf_->mutex);
  return shelf_->free.size();
}

}  // namespace platform::ui
