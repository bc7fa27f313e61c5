#pragma once
// The inside of a recipe. Every node draws any integer rectangle of the plane
// into a float buffer (premultiplied, 4 floats a pixel in the UI stand-in's
// memory order B, G, R, A, rows from the bottom up), pulling from its inputs
// only the rectangle it needs. A context asks for one tile at a time, so a
// whole recipe runs in one pass per tile; only the blur and resampling read
// a margin around the tile.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/coreimage/CIImage.h"

namespace platform::ci::detail {

// Channel positions within a pixel of a buffer (and of an Image's bytes).
inline constexpr int kB = 0, kG = 1, kR = 2, kA = 3;

struct IRect {
  int64_t x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  int64_t maxX() const { return x + w; }
  int64_t maxY() const { return y + h; }
  IRect intersect(const IRect& o) const;
  IRect outset(int64_t d) const { return {x - d, y - d, w + 2 * d, h + 2 * d}; }
};

// The pixels whose centres lie inside `r`; an infinite rectangle gives a
// very large one (callers intersect it first).
IRect pixelsOf(const Rect& r);
// The smallest integer rectangle that holds `r`.
IRect enclosing(const Rect& r);

// Tile storage; its memory comes from a per-thread pool, so drawing tile
// after tile does not fault fresh pages in every time. It is never filled
// on its own: every node writes each pixel it is asked for.
class Buffer {
 public:
  Buffer() = default;
  explicit Buffer(const IRect& rect) { reset(rect); }
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  // Contents are unspecified after a reset (of any size).
  void reset(const IRect& rect);
  const IRect& rect() const { return rect_; }
  float* row(int64_t j) { return data_.get() + j * rect_.w * 4; }
  const float* row(int64_t j) const { return data_.get() + j * rect_.w * 4; }
  float* data() { return data_.get(); }
  const float* data() const { return data_.get(); }
  void clear();

  // Storage of a size, left as it was (not zeroed).
  struct Storage {
    std::unique_ptr<float[]> data;
    size_t capacity = 0;
  };

 private:
  IRect rect_;
  std::unique_ptr<float[]> data_;
  size_t capacity_ = 0;  // floats
  size_t size_ = 0;      // floats of rect_
};

class Node {
 public:
  virtual ~Node() = default;
  virtual Rect extent() const = 0;
  // Fills every pixel of out.rect(): transparent outside the extent.
  virtual void render(Buffer& out) const = 0;
  // The same pixels in the blur's fixed point (simd::kFixed14One = 1), 4
  // int16 a pixel, for nodes that have them without going through float (a
  // bitmap's bytes); false when this node has no such path.
  virtual bool renderFixed14(const IRect& /*rect*/, int16_t* /*out*/) const { return false; }
  // The pixels of `rect` straight as a bitmap's bytes (B, G, R, A, rounded
  // to nearest), row j at firstRow + j * rowStride (a negative stride flips
  // the rows), for nodes that can skip the float tile; false otherwise.
  virtual bool renderBytes(const IRect& /*rect*/, uint8_t* /*firstRow*/, std::ptrdiff_t /*rowStride*/) const {
    return false;
  }
  // One channel (kB ... kA) of the pixels of `rect`, rect.w * rect.h floats
  // row after row from the bottom (a mask reads only its green). By default
  // from a whole tile drawn aside; a node that has the channel cheaper says so.
  virtual void renderChannel(const IRect& rect, int channel, float* out) const;
};

// A node's output for `rect` (a convenience for nodes that pull inputs).
void renderInto(const Node& node, const IRect& rect, Buffer& out);

}  // namespace platform::ci::detail
