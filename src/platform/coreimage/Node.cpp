/*
 * Turns real-valued rectangles into integer pixel rectangles and recycles the float storage behind
 * tiles. A Buffer takes a block from a list kept per thread and gives it back when it is destroyed
 * or outgrown, so successive tiles on a thread share a few blocks.
 */
#include "platform/coreimage/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::ci::detail {
namespace {

// Tolerance for extents that rounding moved a hair off whole pixels (a
// quarter turn's cosine is 6e-17, not 0).
constexpr double kEpsilon = 1e-6;
// Twice this bound still leaves int64 room for the sums in outset and intersect. The area of such
// a rectangle does not fit, so it must be intersected before it sizes a buffer.
constexpr int64_t kHuge = int64_t{1} << 40;

thread_local std::vector<Buffer::Storage> tPool;

Buffer::Storage take(size_t n) {
  for (size_t i = 0; i < tPool.size(); ++i) {
    if (tPool[i].capacity >= n) {
      Buffer::Storage s = std::move(tPool[i]);
      tPool.erase(tPool.begin() + static_cast<std::ptrdiff_t>(i));
      return s;
    }
  }
  // Not value-initialised: a tile's floats are all written before they are read.
  return {std::unique_ptr<float[]>(new float[n]), n};
}

void give(Buffer::Storage&& s) {
  if (s.capacity == 0) return;
  if (tPool.size() >= 16) tPool.erase(tPool.begin());
  tPool.push_back(std::move(s));
}

int64_t clampCoord(double v) {
  return static_cast<int64_t>(std::clamp<double>(v, -kHuge, kHuge));
}

}  // namespace

IRect IRect::intersect(const IRect& o) const {
  const int64_t x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int64_t x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

IRect pixelsOf(const Rect& r) {
  if (isInfinite(r)) return {-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};
  // Pixel i belongs when its centre i + 0.5 lies in [min, max): edges 0.4 and 2.6 give pixels 0 to
  // 2. A centre exactly on an edge shared by two rectangles goes to one of them only.
  const int64_t x0 = clampCoord(std::ceil(r.minX() - 0.5 - kEpsilon));
  const int64_t y0 = clampCoord(std::ceil(r.minY() - 0.5 - kEpsilon));
  const int64_t x1 = clampCoord(std::ceil(r.maxX() - 0.5 - kEpsilon));
  const int64_t y1 = clampCoord(std::ceil(r.maxY() - 0.5 - kEpsilon));
  return {x0, y0, std::max<int64_t>(0, x1 - x0), std::max<int64_t>(0, y1 - y0)};
}

IRect enclosing(const Rect& r) {
  if (isInfinite(r)) return {-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};
  const int64_t x0 = clampCoord(std::floor(r.minX() + kEpsilon));
  const int64_t y0 = clampCoord(std::floor(r.minY() + kEpsilon));
  const int64_t x1 = clampCoord(std::ceil(r.maxX() - kEpsilon));
  const int64_t y1 = clampCoord(std::ceil(r.maxY() - kEpsilon));
  return {x0, y0, std::max<int64_t>(0, x1 - x0), std::max<int64_t>(0, y1 - y0)};
}

Buffer::~Buffer() {
  give({std::move(data_), capacity_});
}

void Buffer::reset(const IRect& rect) {
  const size_t n = static_cast<size_t>(std::max<int64_t>(rect.w, 0) * std::max<int64_t>(rect.h, 0) * 4);
  // A block that is large enough is kept with its contents. AffineNode relies on this when it
  // relabels a tile with another rectangle of the same size.
  if (capacity_ < n) {
    give({std::move(data_), capacity_});
    Storage s = take(n);
    data_ = std::move(s.data);
    capacity_ = s.capacity;
  }
  size_ = n;
  rect_ = rect;
}

void Buffer::clear() {
  std::fill(data_.get(), data_.get() + size_, 0.0f);
}

void Node::renderChannel(const IRect& rect, int channel, float* out) const {
  Buffer tile(rect);
  render(tile);
  const float* p = tile.data();
  const int64_t n = rect.w * rect.h;
  for (int64_t i = 0; i < n; ++i) out[i] = p[4 * i + channel];
}

void renderInto(const Node& node, const IRect& rect, Buffer& out) {
  out.reset(rect);
  node.render(out);
}

}  // namespace platform::ci::detail
