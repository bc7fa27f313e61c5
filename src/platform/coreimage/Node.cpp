#include "platform/coreimage/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::ci::detail {
namespace {

// Tolerance for extents that rounding moved a hair off whole pixels (a
// quarter turn's cosine is 6e-17, not 0).
constexpr double kEpsilon = 1e-6;
constexpr int64_t kHuge = int64_t{1} << 40;

thread_local std::vector<std::vector<float>> tPool;

std::vector<float> take(size_t n) {
  for (size_t i = 0; i < tPool.size(); ++i) {
    if (tPool[i].capacity() >= n) {
      std::vector<float> v = std::move(tPool[i]);
      tPool.erase(tPool.begin() + static_cast<std::ptrdiff_t>(i));
      v.resize(n);
      return v;
    }
  }
  return std::vector<float>(n);
}

void give(std::vector<float>&& v) {
  if (v.capacity() == 0) return;
  if (tPool.size() >= 16) tPool.erase(tPool.begin());
  tPool.push_back(std::move(v));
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
  give(std::move(data_));
}

void Buffer::reset(const IRect& rect) {
  const size_t n = static_cast<size_t>(std::max<int64_t>(rect.w, 0) * std::max<int64_t>(rect.h, 0) * 4);
  if (data_.size() != n) {
    if (data_.capacity() < n) {
      give(std::move(data_));
      data_ = take(n);
    } else {
      data_.resize(n);
    }
  }
  rect_ = rect;
}

void Buffer::clear() {
  std::fill(data_.begin(), data_.end(), 0.0f);
}

void renderInto(const Node& node, const IRect& rect, Buffer& out) {
  out.reset(rect);
  node.render(out);
}

}  // namespace platform::ci::detail
