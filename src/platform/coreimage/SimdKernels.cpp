// Compiled once per instruction set by Highway's foreach_target; the
// exported functions at the end dispatch to the best one at run time.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here again for each instruction set, so the path must
// resolve from an include directory and has to change with the file's own place.
#define HWY_TARGET_INCLUDE "platform/coreimage/SimdKernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/coreimage/SimdKernels.h"

// Code between this line and HWY_AFTER_NAMESPACE is built with the attributes of the current
// target, and HWY_NAMESPACE is a different name in each pass, so the copies of one kernel do not
// collide. Most kernels here take whole vectors first and finish with a scalar loop; the two must
// clamp and round alike, or the last few samples of a row would differ visibly from the rest.
HWY_BEFORE_NAMESPACE();
namespace platform::ci::simd {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void BytesToFloatsImpl(const uint8_t* in, float* out, size_t count) {
  // The rebound tags keep the lane count of d, so n bytes widen to n int32 and then n floats, and
  // a step reads exactly n bytes of input.
  const hn::ScalableTag<float> d;
  const hn::Rebind<int32_t, decltype(d)> di;
  const hn::Rebind<uint8_t, decltype(d)> du8;
  const size_t n = hn::Lanes(d);
  const auto scale = hn::Set(d, 1.0f / 255.0f);
  size_t i = 0;
  for (; i + n <= count; i += n) {
    auto v = hn::ConvertTo(d, hn::PromoteTo(di, hn::LoadU(du8, in + i)));
    hn::StoreU(hn::Mul(v, scale), d, out + i);
  }
  for (; i < count; ++i) out[i] = in[i] * (1.0f / 255.0f);
}

void FloatsToBytesImpl(const float* in, uint8_t* out, size_t count) {
  const hn::ScalableTag<float> d;
  const hn::Rebind<uint8_t, decltype(d)> du8;
  const size_t n = hn::Lanes(d);
  const auto scale = hn::Set(d, 255.0f);
  const auto zero = hn::Zero(d);
  const auto top = hn::Set(d, 255.0f);
  size_t i = 0;
  for (; i + n <= count; i += n) {
    // Clamping comes before the rounding and narrowing, so values outside the range saturate: -0.1
    // gives 0 and 1.2 gives 255.
    auto v = hn::Min(hn::Max(hn::Mul(hn::LoadU(d, in + i), scale), zero), top);
    hn::StoreU(hn::DemoteTo(du8, hn::NearestInt(v)), du8, out + i);
  }
  for (; i < count; ++i) {
    float v = std::clamp(in[i] * 255.0f, 0.0f, 255.0f);
    // lrint rounds to nearest with ties to even in the default rounding mode, as NearestInt does:
    // 0.5 becomes 127.5 and then 128 in both loops.
    out[i] = static_cast<uint8_t>(std::lrint(v));
  }
}

void WeightedSumImpl(const float* const* rows, const float* weights, int k, bool symmetric, float* out,
                     size_t count) {
  const hn::ScalableTag<float> d;
  const size_t n = hn::Lanes(d);
  // The symmetric form needs an odd k, since row r is added as the unpaired middle. For k = 5 it
  // pairs rows 0 and 4, then 1 and 3, and adds row 2 alone.
  const int r = k / 2;
  size_t i = 0;
  for (; i + n <= count; i += n) {
    auto acc = hn::Zero(d);
    if (symmetric) {
      // Adding the two mirrored rows first takes one multiplication for both, and this path reads
      // only weights[0] to weights[r].
      for (int j = 0; j < r; ++j) {
        auto pair = hn::Add(hn::LoadU(d, rows[j] + i), hn::LoadU(d, rows[k - 1 - j] + i));
        acc = hn::MulAdd(pair, hn::Set(d, weights[j]), acc);
      }
      acc = hn::MulAdd(hn::LoadU(d, rows[r] + i), hn::Set(d, weights[r]), acc);
    } else {
      for (int j = 0; j < k; ++j) acc = hn::MulAdd(hn::LoadU(d, rows[j] + i), hn::Set(d, weights[j]), acc);
    }
    hn::StoreU(acc, d, out + i);
  }
  for (; i < count; ++i) {
    float acc = 0;
    // The tail uses the plain sum even when symmetric is set, so weights must hold all k values in
    // either case.
    for (int j = 0; j < k; ++j) acc += rows[j][i] * weights[j];
    out[i] = acc;
  }
}

// Four neighbouring outputs of a symmetric sum at once: output o adds
// rows[o + j] and rows[o + k - 1 - j]. Each step shifts a window of four rows
// at either end, so a step loads two rows for four outputs (the plain sum
// loads two for one and waited on the cache for the rest).
void SymmetricSums4Impl(const float* const* rows, const float* weights, int k, float* const* out,
                        size_t count) {
  const hn::ScalableTag<float> d;
  const size_t n = hn::Lanes(d);
  // The four windows start at rows 0 to 3, so rows must hold k + 3 pointers, with k odd: k = 5
  // reads rows 0 to 7. Only the first r + 1 weights are read.
  const int r = k / 2;
  size_t i = 0;
  for (; i + n <= count; i += n) {
    auto lo0 = hn::LoadU(d, rows[0] + i), lo1 = hn::LoadU(d, rows[1] + i);
    auto lo2 = hn::LoadU(d, rows[2] + i), lo3 = hn::LoadU(d, rows[3] + i);
    auto hi0 = hn::LoadU(d, rows[k - 1] + i), hi1 = hn::LoadU(d, rows[k] + i);
    auto hi2 = hn::LoadU(d, rows[k + 1] + i), hi3 = hn::LoadU(d, rows[k + 2] + i);
    auto acc0 = hn::Zero(d), acc1 = hn::Zero(d), acc2 = hn::Zero(d), acc3 = hn::Zero(d);
    // For k = 5, output 0 adds rows 0 and 4 in the first step and rows 1 and 3 in the second,
    // while output 3 adds 3 and 7, then 4 and 6.
    for (int j = 0; j < r; ++j) {
      const auto w = hn::Set(d, weights[j]);
      acc0 = hn::MulAdd(hn::Add(lo0, hi0), w, acc0);
      acc1 = hn::MulAdd(hn::Add(lo1, hi1), w, acc1);
      acc2 = hn::MulAdd(hn::Add(lo2, hi2), w, acc2);
      acc3 = hn::MulAdd(hn::Add(lo3, hi3), w, acc3);
      // The low window moves up a row and the high window down a row. The assignments run in
      // opposite orders so that each vector is copied before it is overwritten; for k = 5 the
      // first shift leaves rows 1 to 4 in lo and 3 to 6 in hi.
      lo0 = lo1, lo1 = lo2, lo2 = lo3, lo3 = hn::LoadU(d, rows[j + 4] + i);
      hi3 = hi2, hi2 = hi1, hi1 = hi0, hi0 = hn::LoadU(d, rows[k - 2 - j] + i);
    }
    // After r shifts the low window starts at row r, so lo0 to lo3 already are the middle rows of
    // the four outputs and need no further load.
    const auto w = hn::Set(d, weights[r]);
    hn::StoreU(hn::MulAdd(lo0, w, acc0), d, out[0] + i);
    hn::StoreU(hn::MulAdd(lo1, w, acc1), d, out[1] + i);
    hn::StoreU(hn::MulAdd(lo2, w, acc2), d, out[2] + i);
    hn::StoreU(hn::MulAdd(lo3, w, acc3), d, out[3] + i);
  }
  for (; i < count; ++i) {
    for (int o = 0; o < 4; ++o) {
      float acc = 0;
      for (int j = 0; j < r; ++j) acc += (rows[o + j][i] + rows[o + k - 1 - j][i]) * weights[j];
      out[o][i] = acc + rows[o + r][i] * weights[r];
    }
  }
}

void FloatsToFixed14Impl(const float* in, int16_t* out, size_t count) {
  const hn::ScalableTag<float> d;
  const hn::Rebind<int16_t, decltype(d)> d16;
  const size_t n = hn::Lanes(d);
  // One is 16383 rather than 16384 so that two samples can be added in an int16: 16383 + 16383 =
  // 32766 still fits, and the symmetric sums rely on it.
  const auto zero = hn::Zero(d), top = hn::Set(d, static_cast<float>(kFixed14One));
  size_t i = 0;
  for (; i + n <= count; i += n) {
    auto v = hn::Min(hn::Max(hn::Mul(hn::LoadU(d, in + i), top), zero), top);
    hn::StoreU(hn::DemoteTo(d16, hn::NearestInt(v)), d16, out + i);
  }
  for (; i < count; ++i) {
    const float v =
        std::clamp(in[i] * static_cast<float>(kFixed14One), 0.0f, static_cast<float>(kFixed14One));
    out[i] = static_cast<int16_t>(std::lrint(v));
  }
}

// v × 16383 / 255 rounded to nearest is v × 64 + round(v × 8096 / 32768)
// for every byte v (the float form's rounding included: no byte falls near a
// half), so sixteen lanes take a shift, a pmulhrsw and an add where the float
// form took eight lanes through int32 and float and back.
static_assert(kFixed14One == 16383, "the byte scale below is worked out for 16383");
inline int16_t ByteToFixed14(uint8_t v) {
  // The added 1 << 14 rounds the shifted product to nearest. For 255 this is 16320 + 63 = 16383,
  // so full white lands exactly on one; for 128 it is 8192 + 32 = 8224.
  return static_cast<int16_t>(v * 64 + ((v * 8096 + (1 << 14)) >> 15));
}

void BytesToFixed14Impl(const uint8_t* in, int16_t* out, size_t count) {
  size_t i = 0;
#if HWY_TARGET != HWY_SCALAR
  const hn::ScalableTag<int16_t> d;
  const hn::Rebind<uint8_t, decltype(d)> du8;
  const size_t n = hn::Lanes(d);
  const auto w = hn::Set(d, int16_t{8096});
  for (; i + n <= count; i += n) {
    // A zero-extended byte is at most 255, so reading the unsigned lanes as signed changes no
    // value, and the shift by six reaches at most 16320.
    const auto v = hn::BitCast(d, hn::PromoteTo(hn::RebindToUnsigned<decltype(d)>(), hn::LoadU(du8, in + i)));
    hn::StoreU(hn::Add(hn::ShiftLeft<6>(v), hn::MulFixedPoint15(v, w)), d, out + i);
  }
#endif
  for (; i < count; ++i) out[i] = ByteToFixed14(in[i]);
}

void Fixed14ToFloatsImpl(const int16_t* in, float* out, size_t count) {
  const hn::ScalableTag<float> d;
  const hn::Rebind<int32_t, decltype(d)> di;
  const hn::Rebind<int16_t, decltype(d)> d16;
  const size_t n = hn::Lanes(d);
  const auto scale = hn::Set(d, 1.0f / kFixed14One);
  // Only the top is limited here: 16390 reads the same as 16383, while a negative input would come
  // out as a negative float.
  const auto top = hn::Set(di, kFixed14One);
  size_t i = 0;
  for (; i + n <= count; i += n) {
    auto v = hn::Min(hn::PromoteTo(di, hn::LoadU(d16, in + i)), top);
    hn::StoreU(hn::Mul(hn::ConvertTo(d, v), scale), d, out + i);
  }
  for (; i < count; ++i) out[i] = std::min<int>(in[i], kFixed14One) * (1.0f / kFixed14One);
}

// The scalar form of one fixed-point tap: the rounding of pmulhrsw.
inline int16_t MulQ15(int v, int w) {
  // Weights are fractions of 32768. With v = 16383 and w = 16384, a half, the sum before the shift
  // is 268435456 and the result 8192, which is 8191.5 rounded up. The int arguments let a pair sum
  // come in without being narrowed first.
  return static_cast<int16_t>((v * w + (1 << 14)) >> 15);
}

// Sums one vector of a symmetric window with odd k, reading weights[0] to weights[r]. Every row
// value must be at most kFixed14One, because the mirrored pair is added in int16 before the
// multiplication and a larger pair would wrap.
template <class D>
HWY_INLINE hn::Vec<D> FixedSumAt(D d, const int16_t* const* rows, const int16_t* weights, int k, size_t i) {
  const int r = k / 2;
  auto acc = hn::MulFixedPoint15(hn::LoadU(d, rows[r] + i), hn::Set(d, weights[r]));
  for (int j = 0; j < r; ++j) {
    auto pair = hn::Add(hn::LoadU(d, rows[j] + i), hn::LoadU(d, rows[k - 1 - j] + i));
    // Each tap is rounded on its own before it is added, so the scalar tail must do the same to
    // give equal results. The limit below comes after all the additions: it takes off a small
    // overshoot, but a sum past 32767 would already have wrapped.
    acc = hn::Add(acc, hn::MulFixedPoint15(pair, hn::Set(d, weights[j])));
  }
  // Rounding may push a sum a step or two over one; a pair of such sums in
  // the next pass would wrap.
  return hn::Min(acc, hn::Set(d, static_cast<int16_t>(kFixed14One)));
}

// The same at four neighbouring vectors (i, i + n, i + 2n, i + 3n): each
// weight is broadcast and each row pointer read once for the four.
template <class D>
HWY_INLINE void FixedSumAt4(D d, const int16_t* const* rows, const int16_t* weights, int k, size_t i,
                            hn::Vec<D>& s0, hn::Vec<D>& s1, hn::Vec<D>& s2, hn::Vec<D>& s3) {
  const size_t n = hn::Lanes(d);
  const int r = k / 2;
  const auto wr = hn::Set(d, weights[r]);
  // The four vectors cover i to i + 4n - 1, so the caller must have checked that this many samples
  // remain.
  const int16_t* mid = rows[r] + i;
  auto a0 = hn::MulFixedPoint15(hn::LoadU(d, mid), wr);
  auto a1 = hn::MulFixedPoint15(hn::LoadU(d, mid + n), wr);
  auto a2 = hn::MulFixedPoint15(hn::LoadU(d, mid + 2 * n), wr);
  auto a3 = hn::MulFixedPoint15(hn::LoadU(d, mid + 3 * n), wr);
  for (int j = 0; j < r; ++j) {
    const auto w = hn::Set(d, weights[j]);
    const int16_t* lo = rows[j] + i;
    const int16_t* hi = rows[k - 1 - j] + i;
    // The arithmetic is that of FixedSumAt, tap for tap, so it makes no difference to the result
    // which of the two handles a given position.
    a0 = hn::Add(a0, hn::MulFixedPoint15(hn::Add(hn::LoadU(d, lo), hn::LoadU(d, hi)), w));
    a1 = hn::Add(a1, hn::MulFixedPoint15(hn::Add(hn::LoadU(d, lo + n), hn::LoadU(d, hi + n)), w));
    a2 = hn::Add(a2, hn::MulFixedPoint15(hn::Add(hn::LoadU(d, lo + 2 * n), hn::LoadU(d, hi + 2 * n)), w));
    a3 = hn::Add(a3, hn::MulFixedPoint15(hn::Add(hn::LoadU(d, lo + 3 * n), hn::LoadU(d, hi + 3 * n)), w));
  }
  const auto one = hn::Set(d, static_cast<int16_t>(kFixed14One));
  // The same limit as in FixedSumAt, needed for the same reason when a later pass adds these sums
  // in pairs.
  s0 = hn::Min(a0, one);
  s1 = hn::Min(a1, one);
  s2 = hn::Min(a2, one);
  s3 = hn::Min(a3, one);
}

// The sums of a whole row, four vectors at a time, then one; `store` writes
// a vector of sums at an output position. Returns where the scalar tail begins.
template <class D, class T, class Store>
HWY_INLINE size_t FixedSumsOfRow(D d, const int16_t* const* rows, const int16_t* weights, int k, T* out,
                                 size_t count, Store&& store) {
  // n counts int16 lanes whatever T is, so store must write n elements of T at each position, even
  // when they are floats or bytes.
  const size_t n = hn::Lanes(d);
  size_t i = 0;
  // With n = 16 and count = 100 this loop covers 0 to 63, the next one 64 to 95, and 96 is
  // returned, leaving four samples to the caller.
  for (; i + 4 * n <= count; i += 4 * n) {
    hn::Vec<D> s0, s1, s2, s3;
    FixedSumAt4(d, rows, weights, k, i, s0, s1, s2, s3);
    store(s0, out + i);
    store(s1, out + i + n);
    store(s2, out + i + 2 * n);
    store(s3, out + i + 3 * n);
  }
  for (; i + n <= count; i += n) store(FixedSumAt(d, rows, weights, k, i), out + i);
  return i;
}

inline int FixedSumScalar(const int16_t* const* rows, const int16_t* weights, int k, size_t i) {
  const int r = k / 2;
  // Accumulating in int leaves room above the int16 range, and rounding every tap through MulQ15
  // keeps the tail equal to the vector sums.
  int acc = MulQ15(rows[r][i], weights[r]);
  for (int j = 0; j < r; ++j) acc += MulQ15(rows[j][i] + rows[k - 1 - j][i], weights[j]);
  return std::min(acc, kFixed14One);
}

void FixedSymmetricSumImpl(const int16_t* const* rows, const int16_t* weights, int k, int16_t* out,
                           size_t count) {
  const hn::ScalableTag<int16_t> d;
  // The returned index is where the scalar loop goes on; a row shorter than one vector returns 0
  // and is summed wholly by that loop.
  size_t i = FixedSumsOfRow(d, rows, weights, k, out, count,
                            [&](const hn::Vec<decltype(d)>& sums, int16_t* to) { hn::StoreU(sums, d, to); });
  for (; i < count; ++i) out[i] = static_cast<int16_t>(FixedSumScalar(rows, weights, k, i));
}

// The same sum written as floats 0...1 (as fixed14ToFloats would).
void FixedSymmetricSumToFloatsImpl(const int16_t* const* rows, const int16_t* weights, int k, float* out,
                                   size_t count) {
  size_t i = 0;
#if HWY_TARGET != HWY_SCALAR  // one lane has no halves
  const hn::ScalableTag<int16_t> d;
  const hn::Half<decltype(d)> dh;
  const hn::Repartition<int32_t, decltype(d)> di;
  const hn::Repartition<float, decltype(d)> df;
  // An int16 vector holds twice as many lanes as an int32 or float one, so each vector of sums is
  // widened in two halves and the second is stored this many elements further on.
  const size_t half = hn::Lanes(di);
  const auto scale = hn::Set(df, 1.0f / kFixed14One);
  i = FixedSumsOfRow(d, rows, weights, k, out, count, [&](const hn::Vec<decltype(d)>& acc, float* to) {
    // The sums arrive already limited to kFixed14One, so no clamp is needed at the top before
    // scaling.
    hn::StoreU(hn::Mul(hn::ConvertTo(df, hn::PromoteTo(di, hn::LowerHalf(dh, acc))), scale), df, to);
    hn::StoreU(hn::Mul(hn::ConvertTo(df, hn::PromoteTo(di, hn::UpperHalf(dh, acc))), scale), df, to + half);
  });
#endif
  for (; i < count; ++i) out[i] = FixedSumScalar(rows, weights, k, i) * (1.0f / kFixed14One);
}

// The same sum as bytes, rounded to nearest (as fixed14ToFloats then
// floatsToBytes would, but for float rounding at exact halves).
void FixedSymmetricSumToBytesImpl(const int16_t* const* rows, const int16_t* weights, int k, uint8_t* out,
                                  size_t count) {
  size_t i = 0;
#if HWY_TARGET != HWY_SCALAR  // one lane has no halves
  const hn::ScalableTag<int16_t> d;
  const hn::Half<decltype(d)> dh;
  const hn::Repartition<int32_t, decltype(d)> di;
  const hn::Repartition<float, decltype(d)> df;
  const hn::Rebind<uint8_t, decltype(df)> du8;
  const size_t half = hn::Lanes(di);
  // One factor replaces the trip through 0...1 floats: 16383 gives 255, and 8224, the fixed form
  // of byte 128, gives about 128.006 and rounds back to 128.
  const auto scale = hn::Set(df, 255.0f / kFixed14One);
  i = FixedSumsOfRow(d, rows, weights, k, out, count, [&](const hn::Vec<decltype(d)>& acc, uint8_t* to) {
    const auto lo =
        hn::NearestInt(hn::Mul(hn::ConvertTo(df, hn::PromoteTo(di, hn::LowerHalf(dh, acc))), scale));
    const auto hi =
        hn::NearestInt(hn::Mul(hn::ConvertTo(df, hn::PromoteTo(di, hn::UpperHalf(dh, acc))), scale));
    hn::StoreU(hn::DemoteTo(du8, lo), du8, to);
    hn::StoreU(hn::DemoteTo(du8, hi), du8, to + half);
  });
#endif
  for (; i < count; ++i) {
    // The same factor and rounding to nearest as in the vector halves, applied to the sum from
    // FixedSumScalar.
    out[i] = static_cast<uint8_t>(std::lrint(FixedSumScalar(rows, weights, k, i) * (255.0f / kFixed14One)));
  }
}

// Four neighbouring windows at once, as SymmetricSums4Impl does in float.
void FixedSymmetricSums4Impl(const int16_t* const* rows, const int16_t* weights, int k, int16_t* const* out,
                             size_t count) {
  const hn::ScalableTag<int16_t> d;
  const size_t n = hn::Lanes(d);
  // As in the float version, rows must hold k + 3 pointers and k must be odd. Here the row values
  // must also be at most kFixed14One, since lo and hi are added in int16.
  const int r = k / 2;
  size_t i = 0;
  for (; i + n <= count; i += n) {
    auto lo0 = hn::LoadU(d, rows[0] + i), lo1 = hn::LoadU(d, rows[1] + i);
    auto lo2 = hn::LoadU(d, rows[2] + i), lo3 = hn::LoadU(d, rows[3] + i);
    auto hi0 = hn::LoadU(d, rows[k - 1] + i), hi1 = hn::LoadU(d, rows[k] + i);
    auto hi2 = hn::LoadU(d, rows[k + 1] + i), hi3 = hn::LoadU(d, rows[k + 2] + i);
    auto acc0 = hn::Zero(d), acc1 = hn::Zero(d), acc2 = hn::Zero(d), acc3 = hn::Zero(d);
    for (int j = 0; j < r; ++j) {
      const auto w = hn::Set(d, weights[j]);
      acc0 = hn::Add(acc0, hn::MulFixedPoint15(hn::Add(lo0, hi0), w));
      acc1 = hn::Add(acc1, hn::MulFixedPoint15(hn::Add(lo1, hi1), w));
      acc2 = hn::Add(acc2, hn::MulFixedPoint15(hn::Add(lo2, hi2), w));
      acc3 = hn::Add(acc3, hn::MulFixedPoint15(hn::Add(lo3, hi3), w));
      // The windows close in on the middle by one row per step, each vector being copied before it
      // is replaced; after r steps lo0 to lo3 are rows r to r + 3.
      lo0 = lo1, lo1 = lo2, lo2 = lo3, lo3 = hn::LoadU(d, rows[j + 4] + i);
      hi3 = hi2, hi2 = hi1, hi1 = hi0, hi0 = hn::LoadU(d, rows[k - 2 - j] + i);
    }
    const auto w = hn::Set(d, weights[r]);
    const auto one = hn::Set(d, static_cast<int16_t>(kFixed14One));
    // Each output is limited to one before it is stored, because the rows written here may be
    // paired and added by a following fixed-point pass.
    hn::StoreU(hn::Min(hn::Add(hn::MulFixedPoint15(lo0, w), acc0), one), d, out[0] + i);
    hn::StoreU(hn::Min(hn::Add(hn::MulFixedPoint15(lo1, w), acc1), one), d, out[1] + i);
    hn::StoreU(hn::Min(hn::Add(hn::MulFixedPoint15(lo2, w), acc2), one), d, out[2] + i);
    hn::StoreU(hn::Min(hn::Add(hn::MulFixedPoint15(lo3, w), acc3), one), d, out[3] + i);
  }
  for (; i < count; ++i) {
    for (int o = 0; o < 4; ++o) {
      int acc = MulQ15(rows[o + r][i], weights[r]);
      // Window o is the single sum shifted down by o rows, with the same rounding per tap as the
      // vectors.
      for (int j = 0; j < r; ++j) acc += MulQ15(rows[o + j][i] + rows[o + k - 1 - j][i], weights[j]);
      out[o][i] = static_cast<int16_t>(std::min(acc, kFixed14One));
    }
  }
}

void RadialRampImpl(float x0, float dy, float r0, float inverse, bool step, float* out, size_t count) {
  const hn::ScalableTag<float> d;
  const size_t n = hn::Lanes(d);
  const auto dy2 = hn::Set(d, dy * dy), vr0 = hn::Set(d, r0), vinv = hn::Set(d, inverse);
  const auto zero = hn::Zero(d), one = hn::Set(d, 1.0f);
  size_t i = 0;
  for (; i + n <= count; i += n) {
    // The position is worked out from i each time rather than added up, so rounding errors do not
    // build up along the row.
    const auto x = hn::Iota(d, x0 + static_cast<float>(i));
    const auto dist = hn::Sqrt(hn::MulAdd(x, x, dy2));
    const auto t = step ? hn::IfThenZeroElse(hn::Lt(dist, vr0), one)
                        : hn::Min(hn::Max(hn::Mul(hn::Sub(dist, vr0), vinv), zero), one);
    hn::StoreU(t, d, out + i);
  }
  for (; i < count; ++i) {
    const float x = x0 + static_cast<float>(i);
    const float dist = std::sqrt(x * x + dy * dy);
    out[i] = step ? (dist < r0 ? 0.0f : 1.0f) : std::clamp((dist - r0) * inverse, 0.0f, 1.0f);
  }
}

// Mixes background into image in place, with one mask value per four-channel pixel: 1 keeps the
// image and 0 takes the background. A mask of 0.25 over 0.8 and 0.4 gives 0.2 + 0.3 = 0.5. Alpha
// is mixed like the colours, which keeps premultiplied pixels consistent.
void BlendWithMaskImpl(float* image, const float* background, const float* mask, size_t pixelCount) {
  const hn::ScalableTag<float> d;
  const size_t n = hn::Lanes(d);
  const auto zero = hn::Zero(d), one = hn::Set(d, 1.0f);
  size_t i = 0;
  for (; i + n <= pixelCount; i += n) {
    hn::Vec<decltype(d)> ib, ig, ir, ia, bb, bg, br, ba;
    hn::LoadInterleaved4(d, image + 4 * i, ib, ig, ir, ia);
    hn::LoadInterleaved4(d, background + 4 * i, bb, bg, br, ba);
    // The mask is limited to 0...1 first; a value outside would extrapolate past both inputs
    // instead of mixing them.
    const auto m = hn::Min(hn::Max(hn::LoadU(d, mask + i), zero), one);
    const auto k = hn::Sub(one, m);
    ib = hn::Add(hn::Mul(ib, m), hn::Mul(bb, k));
    ig = hn::Add(hn::Mul(ig, m), hn::Mul(bg, k));
    ir = hn::Add(hn::Mul(ir, m), hn::Mul(br, k));
    ia = hn::Add(hn::Mul(ia, m), hn::Mul(ba, k));
    hn::StoreInterleaved4(ib, ig, ir, ia, d, image + 4 * i);
  }
  for (; i < pixelCount; ++i) {
    const float m = std::clamp(mask[i], 0.0f, 1.0f);
    for (int c = 0; c < 4; ++c) image[4 * i + c] = image[4 * i + c] * m + background[4 * i + c] * (1 - m);
  }
}

// Looks x up in a table with linear interpolation between neighbouring entries. The table must
// hold kCurveSize + 1 values, because the upper neighbour of the last segment is entry kCurveSize.
template <class D, class V>
HWY_INLINE V ApplyCurve(D d, const float* curve, V x) {
  const hn::RebindToSigned<D> di;
  x = hn::Min(hn::Max(x, hn::Zero(d)), hn::Set(d, 1.0f));
  auto pos = hn::Mul(x, hn::Set(d, static_cast<float>(kCurveSize)));
  auto i0 = hn::ConvertTo(di, hn::Floor(pos));
  // At x = 1 the floor is kCurveSize, whose upper neighbour would lie past the table. Stepping
  // back one segment makes frac, taken after this line, exactly 1, so the result is the last
  // entry.
  i0 = hn::Min(i0, hn::Set(di, kCurveSize - 1));
  auto frac = hn::Sub(pos, hn::ConvertTo(d, i0));
  auto y0 = hn::GatherIndex(d, curve, i0);
  auto y1 = hn::GatherIndex(d, curve, hn::Add(i0, hn::Set(di, 1)));
  return hn::MulAdd(hn::Sub(y1, y0), frac, y0);
}

// Trilinear lookup in a colour cube where red varies fastest, then green, then blue. A channel of
// 0.6 in a cube of dimension 5 falls at 2.4, which is level 2 with fraction 0.4. Packed cubes and
// float cubes share the coordinates but use different index units.
template <class D, class V>
HWY_INLINE void ApplyCube(D d, const ColorStage& s, V& r, V& g, V& b, V& a) {
  const hn::RebindToSigned<D> di;
  const int dim = s.cubeDimension;
  const auto one = hn::Set(d, 1.0f);
  const auto zero = hn::Zero(d);
  const auto top = hn::Set(d, static_cast<float>(dim - 1));
  auto coord = [&](V c, decltype(hn::Zero(di))& i0, V& f, decltype(hn::Zero(di))& step, int stride) {
    auto x = hn::Mul(hn::Min(hn::Max(c, zero), one), top);
    auto fl = hn::Floor(x);
    f = hn::Sub(x, fl);
    i0 = hn::ConvertTo(di, fl);
    // The last level has no upper neighbour: step 0 there.
    auto atTop = hn::Ge(fl, top);
    // The fraction is 0 at the top level, so the upper corner has no weight, but its entry is
    // still gathered; a step of 0 keeps that read inside the cube. Steps are counted in floats,
    // four to an entry.
    step = hn::IfThenZeroElse(hn::RebindMask(di, atTop), hn::Set(di, stride * 4));
  };
  decltype(hn::Zero(di)) ir, ig, ib, sr, sg, sb;
  V fr, fg, fb;
  coord(r, ir, fr, sr, 1);
  coord(g, ig, fg, sg, dim);
  coord(b, ib, fb, sb, dim * dim);
  if (s.packedCube) {
    // Entries rather than floats: steps of a quarter.
    const auto* words = reinterpret_cast<const int32_t*>(s.packedCube);
    const auto entry =
        hn::Add(hn::Add(ir, hn::Mul(ig, hn::Set(di, dim))), hn::Mul(ib, hn::Set(di, dim * dim)));
    sr = hn::ShiftRight<2>(sr), sg = hn::ShiftRight<2>(sg), sb = hn::ShiftRight<2>(sb);
    const auto mask11 = hn::Set(di, 0x7FF), mask10 = hn::Set(di, 0x3FF);
    V pr = zero, pg = zero, pb = zero;
    // Bits 0, 1 and 2 of corner choose the upper level in red, green and blue. Corner 5 is upper
    // red, lower green and upper blue, with weight fr × (1 - fg) × fb; the eight weights add up to
    // 1.
    for (int corner = 0; corner < 8; ++corner) {
      auto idx = entry;
      V w = one;
      idx = (corner & 1) ? hn::Add(idx, sr) : idx;
      w = hn::Mul(w, (corner & 1) ? fr : hn::Sub(one, fr));
      idx = (corner & 2) ? hn::Add(idx, sg) : idx;
      w = hn::Mul(w, (corner & 2) ? fg : hn::Sub(one, fg));
      idx = (corner & 4) ? hn::Add(idx, sb) : idx;
      w = hn::Mul(w, (corner & 4) ? fb : hn::Sub(one, fb));
      const auto word = hn::GatherIndex(di, words, idx);
      pr = hn::MulAdd(hn::ConvertTo(d, hn::And(hn::ShiftRight<21>(word), mask11)), w, pr);
      pg = hn::MulAdd(hn::ConvertTo(d, hn::And(hn::ShiftRight<10>(word), mask11)), w, pg);
      pb = hn::MulAdd(hn::ConvertTo(d, hn::And(word, mask10)), w, pb);
    }
    // Scaling once after the sum replaces a scaling at each corner. Alpha is left as it was, since
    // packCube accepts only cubes whose alpha is 1 throughout.
    r = hn::Mul(pr, hn::Set(d, 1.0f / 2047));
    g = hn::Mul(pg, hn::Set(d, 1.0f / 2047));
    b = hn::Mul(pb, hn::Set(d, 1.0f / 1023));
    return;
  }
  auto base =
      hn::Mul(hn::Add(hn::Add(ir, hn::Mul(ig, hn::Set(di, dim))), hn::Mul(ib, hn::Set(di, dim * dim))),
              hn::Set(di, 4));
  V out[4] = {zero, zero, zero, zero};
  // An opaque cube skips the alpha gathers, 24 instead of 32 per vector, and leaves a untouched.
  const int channels = s.cubeOpaque ? 3 : 4;
  for (int corner = 0; corner < 8; ++corner) {
    auto idx = base;
    V w = one;
    if (corner & 1) {
      idx = hn::Add(idx, sr);
      w = hn::Mul(w, fr);
    } else {
      w = hn::Mul(w, hn::Sub(one, fr));
    }
    if (corner & 2) {
      idx = hn::Add(idx, sg);
      w = hn::Mul(w, fg);
    } else {
      w = hn::Mul(w, hn::Sub(one, fg));
    }
    if (corner & 4) {
      idx = hn::Add(idx, sb);
      w = hn::Mul(w, fb);
    } else {
      w = hn::Mul(w, hn::Sub(one, fb));
    }
    for (int c = 0; c < channels; ++c) {
      out[c] = hn::MulAdd(hn::GatherIndex(d, s.cube, hn::Add(idx, hn::Set(di, c))), w, out[c]);
    }
  }
  r = out[0];
  g = out[1];
  b = out[2];
  // The cube's alpha scales the pixel's own, and RunColorProgramImpl then multiplies the colours
  // by the result.
  if (!s.cubeOpaque) a = hn::Mul(a, out[3]);
}

// Runs the stages in order, each on the output of the one before. Nothing is clamped between them,
// so a matrix may hand on values outside 0...1; curves and cubes clamp their input themselves, and
// the last clamp is in RunColorProgramImpl.
template <class D, class V>
HWY_INLINE void RunStages(D d, const ColorStage* stages, size_t count, V& r, V& g, V& b, V& a) {
  for (size_t k = 0; k < count; ++k) {
    const ColorStage& s = stages[k];
    switch (s.kind) {
      case ColorStage::Curve:
        r = ApplyCurve(d, s.curve, r);
        g = ApplyCurve(d, s.curve, g);
        b = ApplyCurve(d, s.curve, b);
        break;
      case ColorStage::Matrix: {
        const float* m = s.matrix;
        // Three rows of four, the fourth number being an offset: a row of 2, 0, 0, -0.5 turns red
        // 0.75 into 1. The results go to new variables because every row must read the old r, g
        // and b.
        auto nr =
            hn::MulAdd(r, hn::Set(d, m[0]),
                       hn::MulAdd(g, hn::Set(d, m[1]), hn::MulAdd(b, hn::Set(d, m[2]), hn::Set(d, m[3]))));
        auto ng =
            hn::MulAdd(r, hn::Set(d, m[4]),
                       hn::MulAdd(g, hn::Set(d, m[5]), hn::MulAdd(b, hn::Set(d, m[6]), hn::Set(d, m[7]))));
        auto nb =
            hn::MulAdd(r, hn::Set(d, m[8]),
                       hn::MulAdd(g, hn::Set(d, m[9]), hn::MulAdd(b, hn::Set(d, m[10]), hn::Set(d, m[11]))));
        r = nr;
        g = ng;
        b = nb;
        break;
      }
      case ColorStage::Cube:
        ApplyCube(d, s, r, g, b, a);
        break;
    }
  }
}

// Works in place on premultiplied pixels stored as blue, green, red, alpha. Colours are divided by
// alpha, sent through the stages, clamped and multiplied by alpha again.
void RunColorProgramImpl(float* pixels, size_t pixelCount, const ColorStage* stages, size_t stageCount) {
  const hn::ScalableTag<float> d;
  const size_t n = hn::Lanes(d);
  const auto zero = hn::Zero(d);
  const auto one = hn::Set(d, 1.0f);
  auto process = [&](float* p) {
    hn::Vec<decltype(d)> b, g, r, a;
    hn::LoadInterleaved4(d, p, b, g, r, a);
    a = hn::Min(hn::Max(a, zero), one);
    // Both sides of the selection are computed for every lane, so the small floor keeps the
    // division finite at alpha 0. Such pixels get a factor of 0, run through the stages as black
    // and end with zero colour.
    auto inv = hn::IfThenElseZero(hn::Gt(a, zero), hn::Div(one, hn::Max(a, hn::Set(d, 1e-12f))));
    r = hn::Mul(r, inv);
    g = hn::Mul(g, inv);
    b = hn::Mul(b, inv);
    RunStages(d, stages, stageCount, r, g, b, a);
    // Clamping comes before the multiplication so that colour cannot exceed alpha: red 1.3 at
    // alpha 0.5 is stored as 0.5, not 0.65.
    r = hn::Mul(hn::Min(hn::Max(r, zero), one), a);
    g = hn::Mul(hn::Min(hn::Max(g, zero), one), a);
    b = hn::Mul(hn::Min(hn::Max(b, zero), one), a);
    hn::StoreInterleaved4(b, g, r, a, d, p);
  };
  size_t i = 0;
  for (; i + n <= pixelCount; i += n) process(pixels + 4 * i);
  if (i < pixelCount) {
    // The tail through a full vector's worth of scratch.
    HWY_ALIGN float tail[4 * HWY_MAX_BYTES / sizeof(float)] = {};
    // process reads and writes a full vector of pixels, which would run past the end of the row
    // here. The unused lanes stay zero and only the real pixels are copied back; the tail thus
    // gets the same arithmetic as the rest.
    std::memcpy(tail, pixels + 4 * i, (pixelCount - i) * 4 * sizeof(float));
    process(tail);
    std::memcpy(pixels + 4 * i, tail, (pixelCount - i) * 4 * sizeof(float));
  }
}

const char* TargetNameImpl() {
  // HWY_TARGET is a constant of the current pass, so each compiled copy returns its own name.
  return hwy::TargetName(HWY_TARGET);
}

}  // namespace HWY_NAMESPACE
}  // namespace platform::ci::simd
// Ends the target-specific attributes. What follows sits under HWY_ONCE and is compiled in a
// single pass, as the exported functions would otherwise be defined once per target.
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace platform::ci::simd {

// Each export builds a table of the kernel's copies by target. A new kernel has to be listed here
// before HWY_DYNAMIC_DISPATCH can name it.
HWY_EXPORT(BytesToFloatsImpl);
HWY_EXPORT(FloatsToBytesImpl);
HWY_EXPORT(WeightedSumImpl);
HWY_EXPORT(SymmetricSums4Impl);
HWY_EXPORT(FloatsToFixed14Impl);
HWY_EXPORT(BytesToFixed14Impl);
HWY_EXPORT(Fixed14ToFloatsImpl);
HWY_EXPORT(FixedSymmetricSumImpl);
HWY_EXPORT(FixedSymmetricSumToFloatsImpl);
HWY_EXPORT(FixedSymmetricSumToBytesImpl);
HWY_EXPORT(FixedSymmetricSums4Impl);
HWY_EXPORT(RunColorProgramImpl);
HWY_EXPORT(RadialRampImpl);
HWY_EXPORT(BlendWithMaskImpl);
HWY_EXPORT(TargetNameImpl);

void bytesToFloats(const uint8_t* in, float* out, size_t count) {
  // The dispatch goes through a function pointer on every call, so these functions are best given
  // whole rows rather than single samples.
  HWY_DYNAMIC_DISPATCH(BytesToFloatsImpl)(in, out, count);
}
void floatsToBytes(const float* in, uint8_t* out, size_t count) {
  HWY_DYNAMIC_DISPATCH(FloatsToBytesImpl)(in, out, count);
}
void weightedSum(const float* const* rows, const float* weights, int k, bool symmetric, float* out,
                 size_t count) {
  HWY_DYNAMIC_DISPATCH(WeightedSumImpl)(rows, weights, k, symmetric, out, count);
}
void symmetricSums4(const float* const* rows, const float* weights, int k, float* const* out, size_t count) {
  HWY_DYNAMIC_DISPATCH(SymmetricSums4Impl)(rows, weights, k, out, count);
}
void floatsToFixed14(const float* in, int16_t* out, size_t count) {
  HWY_DYNAMIC_DISPATCH(FloatsToFixed14Impl)(in, out, count);
}
void bytesToFixed14(const uint8_t* in, int16_t* out, size_t count) {
  HWY_DYNAMIC_DISPATCH(BytesToFixed14Impl)(in, out, count);
}
void fixed14ToFloats(const int16_t* in, float* out, size_t count) {
  HWY_DYNAMIC_DISPATCH(Fixed14ToFloatsImpl)(in, out, count);
}
void fixedSymmetricSum(const int16_t* const* rows, const int16_t* weights, int k, int16_t* out,
                       size_t count) {
  HWY_DYNAMIC_DISPATCH(FixedSymmetricSumImpl)(rows, weights, k, out, count);
}
void fixedSymmetricSumToFloats(const int16_t* const* rows, const int16_t* weights, int k, float* out,
                               size_t count) {
  HWY_DYNAMIC_DISPATCH(FixedSymmetricSumToFloatsImpl)(rows, weights, k, out, count);
}
void fixedSymmetricSumToBytes(const int16_t* const* rows, const int16_t* weights, int k, uint8_t* out,
                              size_t count) {
  HWY_DYNAMIC_DISPATCH(FixedSymmetricSumToBytesImpl)(rows, weights, k, out, count);
}
void fixedSymmetricSums4(const int16_t* const* rows, const int16_t* weights, int k, int16_t* const* out,
                         size_t count) {
  HWY_DYNAMIC_DISPATCH(FixedSymmetricSums4Impl)(rows, weights, k, out, count);
}
void runColorProgram(float* pixels, size_t pixelCount, const ColorStage* stages, size_t stageCount) {
  HWY_DYNAMIC_DISPATCH(RunColorProgramImpl)(pixels, pixelCount, stages, stageCount);
}
// Packs each RGBA entry into 32 bits: 11 for red, 11 for green and 10 for blue. An entry that does
// not fit the format makes the whole result empty, so callers must check for that before using the
// words. The entry (1, 0.5, 0) becomes 2047, 1024 and 0.
std::vector<uint32_t> packCube(const float* cube, int dimension) {
  // The cast comes first so that the whole product is formed in size_t rather than int.
  const size_t count = static_cast<size_t>(dimension) * dimension * dimension;
  std::vector<uint32_t> words(count);
  for (size_t i = 0; i < count; ++i) {
    const float* e = cube + 4 * i;
    for (int c = 0; c < 3; ++c) {
      // Written as a negated range test so that NaN, for which both comparisons are false, is
      // refused as well.
      if (!(e[c] >= 0.0f && e[c] <= 1.0f)) return {};
    }
    // There are no bits left for alpha, so anything but exactly 1 has to stay in the float form.
    if (e[3] != 1.0f) return {};
    words[i] = static_cast<uint32_t>(std::lrint(e[0] * 2047.0f)) << 21 |
               static_cast<uint32_t>(std::lrint(e[1] * 2047.0f)) << 10 |
               static_cast<uint32_t>(std::lrint(e[2] * 1023.0f));
  }
  return words;
}

void radialRamp(float x0, float dy, float r0, float inverse, bool step, float* out, size_t count) {
  HWY_DYNAMIC_DISPATCH(RadialRampImpl)(x0, dy, r0, inverse, step, out, count);
}
void blendWithMask(float* image, const float* background, const float* mask, size_t pixelCount) {
  HWY_DYNAMIC_DISPATCH(BlendWithMaskImpl)(image, background, mask, pixelCount);
}
const char* targetName() {
  // The name comes through the same dispatch as the kernels, so it tells which set they run on.
  return HWY_DYNAMIC_DISPATCH(TargetNameImpl)();
}

}  // namespace platform::ci::simd
#endif
