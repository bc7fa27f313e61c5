/*
 * Turns a recipe of nodes into a bitmap. The rectangle is checked and rounded out to whole pixels,
 * then cut into tiles that worker threads draw straight into the shared bitmap. No lock is needed
 * there, because the tiles don't overlap.
 */
#include "platform/coreimage/CIContext.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/coreimage/Node.h"
#include "platform/coreimage/SimdKernels.h"
#include "platform/coreimage/WorkerPool.h"
#include "platform/ui/Image.h"

namespace platform::ci {

using namespace detail;

CIContext::CIContext() : CIContext(Options{}) {}
CIContext::CIContext(Options options) : options_(options) {
  // The lower bound also keeps the tile counts below from dividing by zero.
  options_.tileWidth = std::max(options_.tileWidth, 16);
  options_.tileHeight = std::max(options_.tileHeight, 16);
}

std::shared_ptr<ui::Image> CIContext::createImage(const CIImage& image, const Rect& rect,
                                                  Error* error) const {
  auto fail = [&](int64_t code, const char* what) -> std::shared_ptr<ui::Image> {
    if (error) *error = Error(kCIContextErrorDomain, code, {{kLocalizedDescriptionKey, what}});
    return nullptr;
  };
  if (image.isNull()) return fail(kCIContextErrorEmptyImage, "no image");
  if (isInfinite(rect)) return fail(kCIContextErrorInfiniteExtent, "infinite extent");
  const IRect r = enclosing(rect);
  if (r.empty()) return fail(kCIContextErrorEmptyImage, "empty extent");
  // The sides are tested first, so the product is only formed from values within kMaxSide.
  if (r.w > ui::Image::kMaxSide || r.h > ui::Image::kMaxSide || r.w * r.h > ui::Image::kMaxPixels) {
    return fail(kCIContextErrorTooLarge, "image too large");
  }
  auto out = std::make_shared<ui::Image>(static_cast<int>(r.w), static_cast<int>(r.h));
  auto* bytes = reinterpret_cast<uint8_t*>(out->mutableData());
  const Node& node = *image.node();
  const int64_t tw = options_.tileWidth, th = options_.tileHeight;
  // Rounded up: 1000 pixels in tiles of 512 make 2 columns, the second cut to 488 by the
  // intersection.
  const int64_t cols = (r.w + tw - 1) / tw, rows = (r.h + th - 1) / th;
  const size_t threads = options_.threads ? options_.threads : WorkerPool::usableProcessors();
  WorkerPool::tiles().parallelFor(static_cast<size_t>(cols * rows), threads, [&](size_t index) {
    const int64_t col = static_cast<int64_t>(index) % cols, row = static_cast<int64_t>(index) / cols;
    const IRect tile = IRect{r.x + col * tw, r.y + row * th, tw, th}.intersect(r);
    // Our rows run from the bottom, the bitmap's from the top.
    uint8_t* bottomRow = bytes + ((r.maxY() - 1 - tile.y) * r.w + (tile.x - r.x)) * 4;
    // True means the node has written the bytes itself; otherwise the tile goes through a float
    // buffer.
    if (node.renderBytes(tile, bottomRow, -static_cast<std::ptrdiff_t>(r.w) * 4)) return;
    Buffer buffer(tile);
    node.render(buffer);
    for (int64_t j = 0; j < tile.h; ++j) {
      // Our rows run from the bottom, the bitmap's from the top.
      const int64_t imageRow = r.maxY() - 1 - (tile.y + j);
      simd::floatsToBytes(buffer.row(j), bytes + (imageRow * r.w + (tile.x - r.x)) * 4, tile.w * 4);
    }
  });
  return out;
}

}  // namespace platform::ci
