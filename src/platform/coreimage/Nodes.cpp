/*
 * Implements the concrete recipe nodes and the make functions that build them. Drawing is a
 * recursive pull: a node asked for a tile works out which rectangle of its inputs it needs, has
 * them draw it, and combines the result into premultiplied floats. Some nodes also answer narrower
 * requests, for one channel, fixed-point rows or finished bytes; a false return means that the
 * caller must take another path. Drawing leaves the nodes themselves unchanged, and the last
 * colour pass is remembered per thread while a blend draws its layers.
 */
#include "platform/coreimage/Nodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/coreimage/SimdKernels.h"
#include "platform/ui/Image.h"

namespace platform::ci::detail {
namespace {

// An empty rectangle is left out rather than joined, since its corner would stretch the result. An
// empty one at (0, 0) and a 5 × 5 one at (10, 10) give the latter, not a 15 × 15 rectangle.
Rect unionOf(const Rect& a, const Rect& b) {
  if (isInfinite(a) || isInfinite(b)) return infiniteRect();
  if (a.width() <= 0 || a.height() <= 0) return b;
  if (b.width() <= 0 || b.height() <= 0) return a;
  double x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
  double x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// An infinite side hands back the other rectangle as it is, without corner arithmetic. Rectangles
// that are apart or merely touch give the zero rectangle at the origin.
Rect intersectionOf(const Rect& a, const Rect& b) {
  if (isInfinite(a)) return b;
  if (isInfinite(b)) return a;
  double x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  if (x1 <= x0 || y1 <= y0) return Rect(0, 0, 0, 0);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// ---- sources and generators ----

class SourceNode : public Node {
 public:
  // The image must not be null: the extent and both ways of drawing dereference it without a
  // check.
  explicit SourceNode(std::shared_ptr<const ui::Image> image) : image_(std::move(image)) {}
  Rect extent() const override { return Rect(0, 0, image_->pixelWidth(), image_->pixelHeight()); }
  void render(Buffer& out) const override {
    const IRect r = out.rect();
    const int64_t W = image_->pixelWidth(), H = image_->pixelHeight();
    const auto* bytes = reinterpret_cast<const uint8_t*>(image_->data());
    for (int64_t j = 0; j < r.h; ++j) {
      float* row = out.row(j);
      const int64_t y = r.y + j;
      // Both ends are clamped to the bitmap, so a tile wholly beside it gets x1 <= x0 and
      // transparent rows. With a bitmap 10 wide and a tile over columns -2 to 3, x0 is 0 and x1 is
      // 4: two pixels are zeroed, then four converted.
      const int64_t x0 = std::clamp<int64_t>(r.x, 0, W), x1 = std::clamp<int64_t>(r.maxX(), 0, W);
      if (y < 0 || y >= H || x1 <= x0) {
        std::memset(row, 0, sizeof(float) * 4 * r.w);
        continue;
      }
      if (x0 > r.x) std::memset(row, 0, sizeof(float) * 4 * (x0 - r.x));
      if (r.maxX() > x1) std::memset(row + 4 * (x1 - r.x), 0, sizeof(float) * 4 * (r.maxX() - x1));
      // Image rows run from the top; ours from the bottom.
      simd::bytesToFloats(bytes + ((H - 1 - y) * W + x0) * 4, row + 4 * (x0 - r.x), 4 * (x1 - x0));
    }
  }
  // Clips and flips rows just as render does, and zero means transparent here too. It writes each
  // value of the rectangle and always accepts, so a blur can ask for single rows that lie partly
  // or wholly outside the bitmap.
  bool renderFixed14(const IRect& r, int16_t* out) const override {
    const int64_t W = image_->pixelWidth(), H = image_->pixelHeight();
    const auto* bytes = reinterpret_cast<const uint8_t*>(image_->data());
    const int64_t x0 = std::clamp<int64_t>(r.x, 0, W), x1 = std::clamp<int64_t>(r.maxX(), 0, W);
    for (int64_t j = 0; j < r.h; ++j) {
      int16_t* row = out + j * r.w * 4;
      const int64_t y = r.y + j;
      if (y < 0 || y >= H || x1 <= x0) {
        std::memset(row, 0, sizeof(int16_t) * 4 * r.w);
        continue;
      }
      if (x0 > r.x) std::memset(row, 0, sizeof(int16_t) * 4 * (x0 - r.x));
      if (r.maxX() > x1) std::memset(row + 4 * (x1 - r.x), 0, sizeof(int16_t) * 4 * (r.maxX() - x1));
      simd::bytesToFixed14(bytes + ((H - 1 - y) * W + x0) * 4, row + 4 * (x0 - r.x), 4 * (x1 - x0));
    }
    return true;
  }

 private:
  std::shared_ptr<const ui::Image> image_;
};

std::array<float, 4> premultiplied(const ui::Color& c) {
  float a = static_cast<float>(std::clamp(c.a, 0.0, 1.0));
  return {static_cast<float>(c.b) * a, static_cast<float>(c.g) * a, static_cast<float>(c.r) * a, a};
}

class ConstantNode : public Node {
 public:
  explicit ConstantNode(const ui::Color& c) : px_(premultiplied(c)) {}
  Rect extent() const override { return infiniteRect(); }
  void render(Buffer& out) const override {
    const IRect r = out.rect();
    float* p = out.data();
    for (int64_t i = 0; i < r.w * r.h; ++i) std::memcpy(p + 4 * i, px_.data(), sizeof(float) * 4);
  }

 private:
  std::array<float, 4> px_;
};

class GradientNode : public Node {
 public:
  // The end colours are premultiplied once here, so the ramp mixes premultiplied values. Fading to
  // a transparent colour then lowers colour and alpha together.
  GradientNode(Point c, double r0, double r1, const ui::Color& c0, const ui::Color& c1)
      : center_(c), r0_(r0), r1_(r1), c0_(premultiplied(c0)), c1_(premultiplied(c1)) {}
  Rect extent() const override { return infiniteRect(); }
  void render(Buffer& out) const override {
    const IRect r = out.rect();
    // The ramp in float, a row at a time (every focus blur's mask): over a
    // picture's width a float distance keeps a thousandth of a pixel.
    const bool step = r1_ == r0_;
    // Equal radii would divide by zero, so that case is passed on through the step flag. Otherwise
    // radii 10 and 30 give 0.05, which puts distance 20 at (20 - 10) × 0.05 = 0.5. When the first
    // radius is the larger, the factor is negative.
    const float inverse = step ? 0.0f : static_cast<float>(1 / (r1_ - r0_));
    // Distances are measured from pixel centres, hence the half.
    const float x0 = static_cast<float>(r.x + 0.5 - center_.x);
    std::vector<float> ts(static_cast<size_t>(r.w));
    for (int64_t j = 0; j < r.h; ++j) {
      float* row = out.row(j);
      const float dy = static_cast<float>(r.y + j + 0.5 - center_.y);
      simd::radialRamp(x0, dy, static_cast<float>(r0_), inverse, step, ts.data(), ts.size());
      for (int64_t i = 0; i < r.w; ++i) {
        for (int c = 0; c < 4; ++c) row[4 * i + c] = c0_[c] + (c1_[c] - c0_[c]) * ts[i];
      }
    }
  }
  // A mask's one channel straight from the ramp, without the other three.
  void renderChannel(const IRect& r, int channel, float* out) const override {
    const bool step = r1_ == r0_;
    // The set-up has to stay the same as in render, or a mask read through this shortcut would
    // differ from the same gradient drawn as a tile.
    const float inverse = step ? 0.0f : static_cast<float>(1 / (r1_ - r0_));
    const float x0 = static_cast<float>(r.x + 0.5 - center_.x);
    const float from = c0_[channel], span = c1_[channel] - c0_[channel];
    for (int64_t j = 0; j < r.h; ++j) {
      float* row = out + j * r.w;
      const float dy = static_cast<float>(r.y + j + 0.5 - center_.y);
      simd::radialRamp(x0, dy, static_cast<float>(r0_), inverse, step, row, static_cast<size_t>(r.w));
      // The ramp was written into the output row itself, so each position is replaced in place by
      // its channel value and no scratch row is needed.
      for (int64_t i = 0; i < r.w; ++i) row[i] = from + span * row[i];
    }
  }

 private:
  Point center_;
  double r0_, r1_;
  std::array<float, 4> c0_, c1_;
};

// ---- geometry ----

class CropNode : public Node {
 public:
  // The rectangle's initialiser reads the member input_, not the parameter, which has been moved
  // from by then. This needs input_ to stay declared before rect_.
  CropNode(NodePtr input, const Rect& rect)
      : input_(std::move(input)), rect_(intersectionOf(input_->extent(), rect)) {}
  Rect extent() const override { return rect_; }
  bool renderBytes(const IRect& r, uint8_t* firstRow, std::ptrdiff_t rowStride) const override {
    const IRect keep = r.intersect(pixelsOf(rect_));
    const bool whole = keep.x == r.x && keep.y == r.y && keep.w == r.w && keep.h == r.h;
    // Bytes are passed through only when the crop removes nothing from the request. This path has
    // no way to blank the pixels outside, so a partly cropped request is declined and the caller
    // must draw floats.
    return whole && input_->renderBytes(r, firstRow, rowStride);
  }
  void renderChannel(const IRect& r, int channel, float* out) const override {
    const IRect keep = r.intersect(pixelsOf(rect_));
    if (keep.x == r.x && keep.y == r.y && keep.w == r.w && keep.h == r.h) {
      input_->renderChannel(r, channel, out);  // all inside: the crop changes nothing
      return;
    }
    Node::renderChannel(r, channel, out);
  }
  void render(Buffer& out) const override {
    const IRect r = out.rect();
    const IRect keep = r.intersect(pixelsOf(rect_));
    if (keep.empty()) {
      out.clear();
      return;
    }
    // A tile wholly inside is drawn straight into the output, which saves a second buffer and a
    // copy.
    if (keep.x == r.x && keep.y == r.y && keep.w == r.w && keep.h == r.h) {
      input_->render(out);
      return;
    }
    // The input is asked for the kept part only, so it spends no work on pixels that the crop
    // discards.
    Buffer inner(keep);
    input_->render(inner);
    out.clear();
    // Copies the kept part to its place in the cleared tile. For a tile starting at x = 0 and a
    // crop starting at x = 5, each row is written from float 4 × 5 = 20 on.
    for (int64_t j = 0; j < keep.h; ++j) {
      std::memcpy(out.row(keep.y - r.y + j) + 4 * (keep.x - r.x), inner.row(j), sizeof(float) * 4 * keep.w);
    }
  }

 private:
  NodePtr input_;
  Rect rect_;
};

// The comparison is exact on purpose: only a true whole-pixel shift may skip resampling. A matrix
// that rounding has moved slightly off takes the bilinear path.
bool isIntegerTranslation(const AffineTransform& t) {
  return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == std::round(t.tx) && t.ty == std::round(t.ty);
}

class AffineNode : public Node {
 public:
  AffineNode(NodePtr input, const AffineTransform& t)
      : input_(std::move(input)), t_(t), inverse_(t.inverted()) {}
  Rect extent() const override {
    Rect e = input_->extent();
    if (isInfinite(e)) return e;
    return t_.apply(e);
  }
  void render(Buffer& out) const override {
    const IRect r = out.rect();
    if (isIntegerTranslation(t_)) {
      // Output pixel x shows input pixel x - tx: with tx = 5, a tile starting at 10 needs the
      // input from 5 on. The output buffer is relabelled with the shifted rectangle while the
      // input draws into it, then given its own rectangle back, so nothing is copied.
      const IRect shifted{r.x - static_cast<int64_t>(t_.tx), r.y - static_cast<int64_t>(t_.ty), r.w, r.h};
      out.reset(shifted);
      input_->render(out);
      out.reset(r);  // same size: the pixels stay
      return;
    }
    // The tile is mapped back into the input's plane to find what to read. The extra pixel on each
    // side holds the neighbours that bilinear sampling mixes in at the border.
    IRect roi = enclosing(inverse_.apply(Rect(r.x, r.y, r.w, r.h))).outset(1);
    const Rect e = input_->extent();
    // Beyond the input's extent there are only transparent pixels, which the sampler supplies
    // itself, so they need not be drawn. This also bounds the buffer when the transform shrinks a
    // picture strongly.
    if (!isInfinite(e)) roi = roi.intersect(enclosing(e));
    if (roi.empty()) {
      out.clear();
      return;
    }
    Buffer in(roi);
    input_->render(in);
    for (int64_t j = 0; j < r.h; ++j) {
      float* row = out.row(j);
      for (int64_t i = 0; i < r.w; ++i) {
        // The pixel's centre is mapped, not its corner. The half is taken off again for the
        // sampler, which places the value of pixel i at coordinate i.
        const Point p = inverse_.apply(Point{r.x + i + 0.5, r.y + j + 0.5});
        sample(in, p.x - 0.5, p.y - 0.5, row + 4 * i);
      }
    }
  }

 private:
  // Bilinear, transparent outside the buffer.
  static void sample(const Buffer& in, double x, double y, float* px) {
    const IRect& b = in.rect();
    const double fx = std::floor(x), fy = std::floor(y);
    const float ax = static_cast<float>(x - fx), ay = static_cast<float>(y - fy);
    const int64_t x0 = static_cast<int64_t>(fx) - b.x, y0 = static_cast<int64_t>(fy) - b.y;
    float acc[4] = {0, 0, 0, 0};
    // Bit 0 of the index selects the right-hand neighbour and bit 1 the one above. At x = 2.25, y
    // = 1 the weights are 0.75, 0.25, 0 and 0.
    const float w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
    for (int k = 0; k < 4; ++k) {
      const int64_t xx = x0 + (k & 1), yy = y0 + (k >> 1);
      // A neighbour outside the buffer adds nothing, and the other weights are not scaled up, so
      // the edges of a turned picture fade toward transparent.
      if (w[k] == 0 || xx < 0 || yy < 0 || xx >= b.w || yy >= b.h) continue;
      const float* s = in.row(yy) + 4 * xx;
      for (int c = 0; c < 4; ++c) acc[c] += w[k] * s[c];
    }
    std::memcpy(px, acc, sizeof(acc));
  }

  NodePtr input_;
  AffineTransform t_, inverse_;
};

class ClampNode : public Node {
 public:
  // The box is in whole pixels, so a fractional extent is widened to the pixels that hold it.
  // Those outermost pixels are the ones repeated.
  explicit ClampNode(NodePtr input) : input_(std::move(input)), box_(enclosing(input_->extent())) {}
  // An empty input has no edge pixel to repeat, so it stays empty instead of becoming infinite.
  Rect extent() const override { return box_.empty() ? Rect(0, 0, 0, 0) : infiniteRect(); }
  void render(Buffer& out) const override {
    const IRect r = out.rect();
    if (box_.empty()) {
      out.clear();
      return;
    }
    auto cx = [&](int64_t x) { return std::clamp<int64_t>(x, box_.x, box_.maxX() - 1); };
    auto cy = [&](int64_t y) { return std::clamp<int64_t>(y, box_.y, box_.maxY() - 1); };
    // Clamping the tile's first and last pixel gives the part of the input to draw. It is at least
    // one pixel in each direction for a tile that is not empty: with a box over columns 0 to 9 and
    // a tile over 20 to 35, both ends clamp to 9 and the width is 1.
    const IRect roi{cx(r.x), cy(r.y), cx(r.maxX() - 1) - cx(r.x) + 1, cy(r.maxY() - 1) - cy(r.y) + 1};
    if (roi.x == r.x && roi.y == r.y && roi.w == r.w && roi.h == r.h) {
      input_->render(out);
      return;
    }
    Buffer in(roi);
    input_->render(in);
    // Output rows above or below the box clamp to the same input row, which is then read again for
    // each of them.
    for (int64_t j = 0; j < r.h; ++j) extendRow(in.row(cy(r.y + j) - roi.y), roi, r, out.row(j));
  }
  bool renderFixed14(const IRect& r, int16_t* out) const override {
    // Declining here sends the blur to its float path, where render clears the tile.
    if (box_.empty()) return false;
    auto cx = [&](int64_t x) { return std::clamp<int64_t>(x, box_.x, box_.maxX() - 1); };
    auto cy = [&](int64_t y) { return std::clamp<int64_t>(y, box_.y, box_.maxY() - 1); };
    const IRect roi{cx(r.x), cy(r.y), cx(r.maxX() - 1) - cx(r.x) + 1, cy(r.maxY() - 1) - cy(r.y) + 1};
    if (roi.x == r.x && roi.y == r.y && roi.w == r.w && roi.h == r.h) return input_->renderFixed14(r, out);
    // Every value is written by the input before it is read: not zeroed.
    std::unique_ptr<int16_t[]> in(new int16_t[static_cast<size_t>(roi.w * roi.h * 4)]);
    // Whether fixed-point pixels exist is up to the input, so its refusal is handed on, with the
    // output still unwritten.
    if (!input_->renderFixed14(roi, in.get())) return false;
    for (int64_t j = 0; j < r.h; ++j)
      extendRow(in.get() + (cy(r.y + j) - roi.y) * roi.w * 4, roi, r, out + j * r.w * 4);
    return true;
  }

 private:
  // One row of `r` from a row of the input's `roi`: the part inside in one
  // copy, the edge pixel repeated on either side of it.
  template <class T>
  static void extendRow(const T* src, const IRect& roi, const IRect& r, T* row) {
    // For a tile over columns -3 to 6 and an input part over 0 to 4, left is 3, inside is 5, and
    // the last two pixels repeat column 4. If the tile lies wholly to the left, left covers the
    // entire row; if it lies wholly to the right, inside is negative and the last loop fills the
    // row.
    const int64_t left = std::min(std::max<int64_t>(roi.x - r.x, 0), r.w);
    const int64_t inside = std::min(roi.maxX(), r.maxX()) - std::max(roi.x, r.x);
    for (int64_t i = 0; i < left; ++i) std::memcpy(row + 4 * i, src, sizeof(T) * 4);
    if (inside > 0)
      std::memcpy(row + 4 * left, src + 4 * (r.x + left - roi.x),
                  sizeof(T) * 4 * static_cast<size_t>(inside));
    const T* last = src + 4 * (roi.w - 1);
    for (int64_t i = left + std::max<int64_t>(inside, 0); i < r.w; ++i)
      std::memcpy(row + 4 * i, last, sizeof(T) * 4);
  }

  NodePtr input_;
  IRect box_;
};

// ---- blur ----

class BlurNode : public Node {
 public:
  // Sigma must be above zero, because it divides in the exponent. The kernel reaches three sigma,
  // rounded up to whole pixels: sigma 2 gives radius 6 and 13 taps.
  BlurNode(NodePtr input, double sigma) : input_(std::move(input)) {
    radius_ = static_cast<int>(std::ceil(3 * sigma));
    const int k = 2 * radius_ + 1;
    weights_.resize(k);
    double sum = 0;
    for (int i = 0; i < k; ++i) {
      const double d = i - radius_;
      weights_[i] = static_cast<float>(std::exp(-d * d / (2 * sigma * sigma)));
      sum += weights_[i];
    }
    // Dividing by the sum makes the weights add up to one, apart from float rounding, so the blur
    // keeps the overall brightness although its tails are cut off.
    for (auto& w : weights_) w = static_cast<float>(w / sum);
    // The fixed-point weights sum to exactly one (the centre takes the
    // rounding), so a flat picture stays flat. Its per-tap rounding stays
    // far under a byte level up to this radius; wider blurs, whose taps
    // would round to few bits, keep the float sums.
    if (radius_ <= kFixedMaxRadius) {
      // The kernel is symmetric, so only one half and the centre are stored, with the centre last.
      // Each stored side weight counts twice in the sum of pairs.
      fixedWeights_.resize(radius_ + 1);
      int64_t pairs = 0;
      for (int i = 0; i < radius_; ++i) {
        fixedWeights_[i] = static_cast<int16_t>(std::lround(weights_[i] * 32768.0));
        pairs += 2 * fixedWeights_[i];
      }
      const int64_t centre = 32768 - pairs;
      // The centre has to fit an int16. With sigma 0.1 the side weights round to 0 and the centre
      // would be 32768, one too many, so the table is emptied and the blur uses float sums.
      if (centre >= 0 && centre <= 32767) {
        fixedWeights_[radius_] = static_cast<int16_t>(centre);
      } else {
        fixedWeights_.clear();
      }
    }
  }
  Rect extent() const override {
    Rect e = input_->extent();
    // An infinite extent has no edge to move, and an empty one must stay empty rather than become
    // a rectangle twice the radius wide.
    if (isInfinite(e) || e.width() <= 0 || e.height() <= 0) return e;
    return Rect(e.x() - radius_, e.y() - radius_, e.width() + 2 * radius_, e.height() + 2 * radius_);
  }
  bool renderBytes(const IRect& r, uint8_t* firstRow, std::ptrdiff_t rowStride) const override {
    // An empty table marks a blur that sums in float. With a table, bytes can be produced even
    // when the input has no fixed-point pixels, since renderFixed then draws it in float and
    // converts.
    if (fixedWeights_.empty()) return false;
    renderFixed(r, [&](int64_t j, const int16_t* const* taps, int k) {
      simd::fixedSymmetricSumToBytes(taps, fixedWeights_.data(), k, firstRow + j * rowStride,
                                     static_cast<size_t>(r.w) * 4);
    });
    return true;
  }
  void render(Buffer& out) const override {
    if (!fixedWeights_.empty()) {
      renderFixed(out.rect(), [&](int64_t j, const int16_t* const* taps, int k) {
        simd::fixedSymmetricSumToFloats(taps, fixedWeights_.data(), k, out.row(j),
                                        static_cast<size_t>(out.rect().w) * 4);
      });
      return;
    }
    // The sums at the tile's border read radius pixels beyond it on all four sides, so the input
    // is drawn with that margin.
    Buffer in(out.rect().outset(radius_));
    input_->render(in);
    renderFloat(in, out);
  }

 private:
  static constexpr int kFixedMaxRadius = 32;

  // Sums in int16 lanes: twice the lanes of float (see simd::kFixed14One).
  // Sums rows of `r` and hands each row's taps along the row to `emit`
  // (row j, the k taps), which writes the row's last pass.
  template <class Emit>
  void renderFixed(const IRect& r, Emit&& emit) const {
    const IRect inRect = r.outset(radius_);
    const int k = 2 * radius_ + 1;
    const size_t rowValues = static_cast<size_t>(inRect.w) * 4;
    thread_local std::vector<int16_t> source, sumRows;
    sumRows.resize(rowValues * 4);
    int16_t* sums[4] = {sumRows.data(), sumRows.data() + rowValues, sumRows.data() + 2 * rowValues,
                        sumRows.data() + 3 * rowValues};
    std::vector<const int16_t*> taps(k + 3);
    // An input with fixed-point pixels of its own (a bitmap, through a
    // clamp) gives them a row at a time, just before the sums read them: a
    // ring of the k + 3 rows that four output rows read stays in the
    // processor's cache, where the tile with its whole margin (hundreds of
    // kilobytes) would not, and would be read back from memory.
    const int64_t ringRows = k + 3;
    source.resize(rowValues * static_cast<size_t>(ringRows));
    // Source row j sits in slot j modulo the ring's size. With radius 2 the ring has 8 rows:
    // output rows 0 to 3 read source rows 0 to 7, then rows 8 to 11 replace 0 to 3, which are no
    // longer needed.
    auto ringRow = [&](int64_t j) { return source.data() + static_cast<size_t>(j % ringRows) * rowValues; };
    int64_t ready = 0;  // source rows [0, ready) are in the ring
    auto fill = [&](int64_t upTo) {
      for (; ready < upTo; ++ready)
        (void)input_->renderFixed14(IRect{inRect.x, inRect.y + ready, inRect.w, 1}, ringRow(ready));
    };
    // The first row doubles as the test for fixed-point support. Results for later rows are
    // ignored, so an input must give the same answer for each row of a rectangle.
    if (input_->renderFixed14(IRect{inRect.x, inRect.y, inRect.w, 1}, ringRow(0))) {
      ready = 1;
      for (int64_t j = 0; j < r.h;) {
        // Four rows go at a time while four are left, then single rows: a tile 10 rows high is
        // done as 4, 4, 1 and 1.
        const int64_t rows = j + 4 <= r.h ? 4 : 1;
        fill(j + k + rows - 1);
        // Row 0 of the source lies radius rows below the tile, so tap t of output row j is source
        // row j + t and the centre tap falls on the output row itself. Four output rows together
        // need k + 3 source rows.
        for (int t = 0; t < k + rows - 1; ++t) taps[t] = ringRow(j + t);
        sumFixedRows(j, rows, taps, sums, rowValues, emit);
        j += rows;
      }
      return;
    }
    // Else the input is drawn in float in one piece (so a colour pass under
    // it is drawn once over the whole margin, which a blend can reuse) and
    // turned to fixed point.
    source.resize(rowValues * static_cast<size_t>(inRect.h));
    {
      Buffer in(inRect);
      input_->render(in);
      simd::floatsToFixed14(in.row(0), source.data(), source.size());
    }
    auto sourceRow = [&](int64_t j) { return source.data() + static_cast<size_t>(j) * rowValues; };
    for (int64_t j = 0; j < r.h;) {
      const int64_t rows = j + 4 <= r.h ? 4 : 1;
      for (int t = 0; t < k + rows - 1; ++t) taps[t] = sourceRow(j + t);
      sumFixedRows(j, rows, taps, sums, rowValues, emit);
      j += rows;
    }
  }

  // Output rows j ... j + rows - 1 (four or one) from the source rows in
  // `taps`: down the columns into `sums`, then along each row by `emit`.
  template <class Emit>
  void sumFixedRows(int64_t j, int64_t rows, std::vector<const int16_t*>& taps, int16_t* const* sums,
                    size_t rowValues, Emit&& emit) const {
    const int k = 2 * radius_ + 1;
    // All the column sums must be finished before the loop below, which reuses the same taps array
    // for the pass along the rows. The caller therefore fills the taps afresh for each group.
    if (rows == 4) {
      simd::fixedSymmetricSums4(taps.data(), fixedWeights_.data(), k, sums, rowValues);
    } else {
      simd::fixedSymmetricSum(taps.data(), fixedWeights_.data(), k, sums[0], rowValues);
    }
    for (int64_t o = 0; o < rows; ++o) {
      // Neighbouring taps are now one pixel, that is four values, apart. The row of sums starts
      // radius pixels left of the tile, so output pixel 0 has its leftmost tap at the row's
      // beginning.
      for (int t = 0; t < k; ++t) taps[t] = sums[o] + 4 * t;
      emit(j + o, taps.data(), k);
    }
  }

  void renderFloat(const Buffer& in, Buffer& out) const {
    const IRect r = out.rect();
    const int k = static_cast<int>(weights_.size());
    const size_t rowFloats = static_cast<size_t>(in.rect().w) * 4;
    // Down the columns first, four rows of sums at a time, then along each
    // row of sums.
    std::vector<float> vertical(rowFloats * 4);
    float* sums[4] = {vertical.data(), vertical.data() + rowFloats, vertical.data() + 2 * rowFloats,
                      vertical.data() + 3 * rowFloats};
    std::vector<const float*> taps(k + 3);
    for (int64_t j = 0; j < r.h;) {
      int64_t rows = 1;
      for (int t = 0; t < k; ++t) taps[t] = in.row(j + t);
      if (j + 4 <= r.h) {
        // The three extra rows exist only while four output rows remain. At j = r.h - 4 the
        // highest index is j + k + 2, which is exactly the last row of the input with its margin.
        for (int t = k; t < k + 3; ++t) taps[t] = in.row(j + t);
        simd::symmetricSums4(taps.data(), weights_.data(), k, sums, rowFloats);
        rows = 4;
      } else {
        simd::weightedSum(taps.data(), weights_.data(), k, true, sums[0], rowFloats);
      }
      for (int64_t o = 0; o < rows; ++o) {
        for (int t = 0; t < k; ++t) taps[t] = sums[o] + 4 * t;
        simd::weightedSum(taps.data(), weights_.data(), k, true, out.row(j + o), r.w * 4);
      }
      j += rows;
    }
  }

  NodePtr input_;
  int radius_ = 0;
  std::vector<float> weights_;
  std::vector<int16_t> fixedWeights_;  // weights[0...radius] in Q15, or none
};

// ---- colour ----

// The last colour pass drawn on this thread while a blend draws its layers.
// A focus blur blends a picture with its own blur: the blur draws the colour
// pass over the tile and its margin, and the sharp layer, the same pass over
// the tile, is then cut from that instead of computed again (a pass is per
// pixel, so the pixels are the same). Only inside a blend, so a lone pass
// pays no copy.
struct ColorMemo {
  bool active = false;
  // Used only to compare identity; it is not dereferenced.
  const void* node = nullptr;
  IRect rect;
  std::vector<float> pixels;
};
thread_local ColorMemo tColorMemo;

class ColorMemoScope {
 public:
  // Blends can nest. An inner scope finds the memo already active and leaves it so on exit, and
  // only the outermost one switches it off. That one also forgets the node, since a later node
  // could be allocated at the same address and be served the wrong pixels. The pixel storage stays
  // for the next tile.
  ColorMemoScope() : outer_(tColorMemo.active) { tColorMemo.active = true; }
  ~ColorMemoScope() {
    tColorMemo.active = outer_;
    if (!outer_) tColorMemo.node = nullptr;
  }
  ColorMemoScope(const ColorMemoScope&) = delete;
  ColorMemoScope& operator=(const ColorMemoScope&) = delete;

 private:
  bool outer_;
};

bool contains(const IRect& outer, const IRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.maxX() <= outer.maxX() &&
         inner.maxY() <= outer.maxY();
}

// The sRGB curve, with its straight piece near black; 0.5 becomes about 0.214. toSRGB below is its
// inverse.
double toLinear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double toSRGB(double v) {
  return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// A colour pass: the ops as given, compiled to stages in which neighbouring
// per-channel curves are merged into one table.
class ColorNode : public Node {
 public:
  // The stages hold raw pointers into the curve tables, the packed cubes and the cubes owned by
  // the ops. These members must therefore live as long as the stages and not be altered after
  // compiling.
  ColorNode(NodePtr input, std::vector<ColorOp> ops) : input_(std::move(input)), ops_(std::move(ops)) {
    compile();
  }
  Rect extent() const override { return input_->extent(); }
  void render(Buffer& out) const override {
    const IRect r = out.rect();
    ColorMemo& memo = tColorMemo;
    // The remembered rectangle may be larger than the tile, as after a blur has drawn its margin,
    // so rows are cut out of it by offset. A pass by another node, or one that does not cover the
    // whole tile, is no match.
    if (memo.active && memo.node == this && contains(memo.rect, r)) {
      for (int64_t j = 0; j < r.h; ++j) {
        const float* from =
            memo.pixels.data() + ((r.y - memo.rect.y + j) * memo.rect.w + (r.x - memo.rect.x)) * 4;
        std::memcpy(out.row(j), from, sizeof(float) * 4 * r.w);
      }
      return;
    }
    // The input draws into the output buffer and the stages then work on it in place, so a colour
    // pass needs no tile of its own.
    input_->render(out);
    const size_t count = static_cast<size_t>(r.w * r.h);
    simd::runColorProgram(out.data(), count, stages_.data(), stages_.size());
    // Only one pass is kept, and each new one inside a blend replaces it.
    if (memo.active) {
      memo.node = this;
      memo.rect = r;
      memo.pixels.assign(out.data(), out.data() + 4 * count);
    }
  }
  const NodePtr& input() const { return input_; }
  const std::vector<ColorOp>& ops() const { return ops_; }

 private:
  using Fn = std::function<double(double)>;
  // Walks the ops in order, collecting per-channel curves until an op that mixes channels forces
  // them into a table. Exposure followed by gamma thus costs a single lookup.
  void compile() {
    std::vector<Fn> pending;
    auto flush = [&] {
      if (pending.empty()) return;
      // One entry more than the curve size, so that both 0 and 1 have an exact entry.
      auto table = std::make_shared<std::vector<float>>(simd::kCurveSize + 1);
      for (int i = 0; i <= simd::kCurveSize; ++i) {
        double v = static_cast<double>(i) / simd::kCurveSize;
        // The curves are chained in double precision, with each one's input clamped to 0...1. The
        // result is reduced to table steps once, not once per curve.
        for (const auto& f : pending) v = f(std::clamp(v, 0.0, 1.0));
        (*table)[i] = static_cast<float>(v);
      }
      tables_.push_back(table);
      simd::ColorStage s;
      s.kind = simd::ColorStage::Curve;
      s.curve = table->data();
      stages_.push_back(s);
      pending.clear();
    };
    for (const auto& op : ops_) {
      switch (op.kind) {
        case ColorOp::Exposure: {
          // One stop doubles linear light: a value of 1 gives the factor 2, and -1 gives 0.5.
          const double k = std::pow(2.0, op.p0);
          pending.push_back([k](double v) { return toSRGB(std::clamp(toLinear(v) * k, 0.0, 1.0)); });
          break;
        }
        case ColorOp::Gamma: {
          const double p = op.p0;
          pending.push_back([p](double v) { return toSRGB(std::pow(toLinear(v), p)); });
          break;
        }
        case ColorOp::Controls: {
          // The matrix needs linear light. The conversion joins any curves before it in one table,
          // which has to be flushed before the matrix stage is added or the stages would run in
          // the wrong order.
          pending.push_back(toLinear);
          flush();
          // Saturation around Rec. 709 luma, then contrast about 0.5 and brightness.
          const double s = op.p0, b = op.p1, c = op.p2;
          const double lw[3] = {0.2125, 0.7154, 0.0721};
          simd::ColorStage st;
          st.kind = simd::ColorStage::Matrix;
          for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
              // Saturation 0 gives all three rows the luma weights, hence grey; saturation 1 gives
              // the identity. The weights add up to 1, so greys keep their value at any
              // saturation.
              const double sat = (1 - s) * lw[col] + (row == col ? s : 0);
              st.matrix[row * 4 + col] = static_cast<float>(sat * c);
            }
            // Contrast pivots on 0.5: a contrast of 1.1 needs the offset (1 - 1.1) × 0.5 = -0.05,
            // so that 0.5 maps to itself before brightness is added.
            st.matrix[row * 4 + 3] = static_cast<float>((1 - c) * 0.5 + b);
          }
          stages_.push_back(st);
          // The way back from linear light is left pending, so it can share a table with the
          // curves that follow.
          pending.push_back(toSRGB);
          break;
        }
        case ColorOp::Cube: {
          // Curves given before the cube have to act before it, so they become a stage first.
          flush();
          simd::ColorStage st;
          st.kind = simd::ColorStage::Cube;
          st.cube = op.cube->data();
          st.cubeDimension = op.cubeDimension;
          // Holds only if each entry's alpha is exactly 1; a single other value keeps the cube on
          // its float entries.
          st.cubeOpaque = true;
          for (size_t i = 3; i < op.cube->size(); i += 4) {
            if ((*op.cube)[i] != 1.0f) st.cubeOpaque = false;
          }
          if (st.cubeOpaque) {
            auto packed = std::make_shared<std::vector<uint32_t>>(simd::packCube(st.cube, st.cubeDimension));
            // The packed copy is optional. When none is produced, the stage still has the float
            // entries set above.
            if (!packed->empty()) {
              st.packedCube = packed->data();
              packedCubes_.push_back(std::move(packed));
            }
          }
          stages_.push_back(st);
          break;
        }
      }
    }
    // Writes out the curves left at the end. After colour controls that includes the conversion
    // back from linear light, without which the picture would stay linear.
    flush();
  }

  NodePtr input_;
  std::vector<ColorOp> ops_;
  std::vector<simd::ColorStage> stages_;
  std::vector<std::shared_ptr<std::vector<float>>> tables_;
  std::vector<std::shared_ptr<std::vector<uint32_t>>> packedCubes_;
};

// ---- compositing ----

class BlendWithMaskNode : public Node {
 public:
  BlendWithMaskNode(NodePtr image, NodePtr background, NodePtr mask)
      : image_(std::move(image)), background_(std::move(background)), mask_(std::move(mask)) {}
  Rect extent() const override { return unionOf(image_->extent(), background_->extent()); }
  void render(Buffer& out) const override {
    const IRect r = out.rect();
    // The mask's green alone goes into the first quarter of its tile.
    Buffer bg(r), mask(r);
    {
      // The background first: when it is a blur of the picture, the
      // picture's colour pass comes from what the blur drew (ColorMemo).
      ColorMemoScope memo;
      background_->render(bg);
      // If the mask contains a colour pass of its own, that pass replaces the remembered one, and
      // the image layer is then computed in the usual way.
      mask_->renderChannel(r, kG, mask.data());
      image_->render(out);
    }
    // The image already lies in the output buffer and is mixed there in place with the background.
    simd::blendWithMask(out.data(), bg.data(), mask.data(), static_cast<size_t>(r.w * r.h));
  }

 private:
  NodePtr image_, background_, mask_;
};

class CompositeNode : public Node {
 public:
  CompositeNode(NodePtr source, NodePtr background, CompositeMode mode)
      : source_(std::move(source)), background_(std::move(background)), mode_(mode) {}
  Rect extent() const override { return unionOf(source_->extent(), background_->extent()); }
  void render(Buffer& out) const override {
    const IRect r = out.rect();
    // Only the source needs a tile of its own: the background is drawn into the output and then
    // combined in place.
    Buffer src(r);
    source_->render(src);
    background_->render(out);
    float* o = out.data();
    const float* s = src.data();
    const int64_t n = r.w * r.h;
    if (mode_ == CompositeMode::SourceOver) {
      for (int64_t i = 0; i < n; ++i) {
        // Both layers are premultiplied, so the source is added as it is. White at alpha 0.5 over
        // opaque red gives green 0.5 + 0 × 0.5 = 0.5 and red 0.5 + 1 × 0.5 = 1.
        const float keep = 1 - s[4 * i + kA];
        for (int c = 0; c < 4; ++c) o[4 * i + c] = s[4 * i + c] + o[4 * i + c] * keep;
      }
      return;
    }
    for (int64_t i = 0; i < n; ++i) {
      const float as = s[4 * i + kA], ab = o[4 * i + kA];
      float res[4];
      for (int c = 0; c < 3; ++c) {
        const float cs = s[4 * i + c], cb = o[4 * i + c];
        // The blend formula works on straight colour, so alpha is divided out first. A transparent
        // pixel counts as 0, which avoids a division by zero.
        const float us = as > 0 ? cs / as : 0, ub = ab > 0 ? cb / ab : 0;
        // Overlay is hard light with the layers swapped.
        const float blend = ub <= 0.5f ? 2 * us * ub : 1 - 2 * (1 - us) * (1 - ub);
        // The three terms are the source where it lies alone, the background where it lies alone,
        // and the blend where both cover. With both opaque only the blend remains; with no
        // background the source comes through unchanged.
        res[c] = cs * (1 - ab) + cb * (1 - as) + as * ab * blend;
      }
      // Combined coverage: two layers of alpha 0.5 give 0.75.
      res[kA] = as + ab - as * ab;
      std::memcpy(o + 4 * i, res, sizeof(res));
    }
  }

 private:
  NodePtr source_, background_;
  CompositeMode mode_;
};

}  // namespace

NodePtr makeSource(std::shared_ptr<const ui::Image> image) {
  return std::make_shared<SourceNode>(std::move(image));
}
NodePtr makeConstant(const ui::Color& color) {
  return std::make_shared<ConstantNode>(color);
}
NodePtr makeRadialGradient(Point center, double r0, double r1, const ui::Color& c0, const ui::Color& c1) {
  return std::make_shared<GradientNode>(center, r0, r1, c0, c1);
}
// The input must not be null, because the constructor reads its extent at once; the same holds for
// makeClamp.
NodePtr makeCrop(NodePtr input, const Rect& rect) {
  return std::make_shared<CropNode>(std::move(input), rect);
}
NodePtr makeAffine(NodePtr input, const AffineTransform& t) {
  return std::make_shared<AffineNode>(std::move(input), t);
}
NodePtr makeClamp(NodePtr input) {
  return std::make_shared<ClampNode>(std::move(input));
}
NodePtr makeBlur(NodePtr input, double sigma) {
  return std::make_shared<BlurNode>(std::move(input), sigma);
}
// When the input is itself a colour pass, a new node is built on that pass's input from a copy of
// its ops with this one added. Exposure, controls and gamma in a row thus end as one node with
// three ops. The earlier node is not modified, so other recipes that share it draw as before.
NodePtr makeColor(NodePtr input, ColorOp op) {
  if (auto* color = dynamic_cast<const ColorNode*>(input.get())) {
    auto ops = color->ops();
    ops.push_back(std::move(op));
    return std::make_shared<ColorNode>(color->input(), std::move(ops));
  }
  return std::make_shared<ColorNode>(std::move(input), std::vector<ColorOp>{std::move(op)});
}
NodePtr makeBlendWithMask(NodePtr image, NodePtr background, NodePtr mask) {
  return std::make_shared<BlendWithMaskNode>(std::move(image), std::move(background), std::move(mask));
}
NodePtr makeComposite(NodePtr source, NodePtr background, CompositeMode mode) {
  return std::make_shared<CompositeNode>(std::move(source), std::move(background), mode);
}

}  // namespace platform::ci::detail
