// The SIMD kernels against plain scalar loops, on every instruction set
// that both the build compiled and this processor runs: a kernel that is
// right on the widest target can still be wrong on a narrower one (other
// lane counts, other tails), and the dispatcher picks whatever the machine
// has.
#include <hwy/targets.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/coreimage/SimdKernels.h"

namespace platform::ci::simd {
namespace {

// ---- the scalar reference ----

void referenceBytesToFloats(const uint8_t* in, float* out, size_t count) {
  // Multiplies by the rounded reciprocal and does not divide by 255, because the test compares
  // floats with ==: a true division can differ in the last bit, and the kernels have to agree
  // exactly.
  for (size_t i = 0; i < count; ++i) out[i] = in[i] * (1.0f / 255.0f);
}

// The clamp comes before the narrowing, since 1.5 scales to 382.5, and a cast without it would
// wrap 382 to 126 where 255 is wanted. lrint follows the current rounding mode, by default ties to
// even, so 2.5 gives 2 and 3.5 gives 4.
void referenceFloatsToBytes(const float* in, uint8_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<uint8_t>(std::lrint(std::clamp(in[i] * 255.0f, 0.0f, 255.0f)));
}

void referenceWeightedSum(const float* const* rows, const float* weights, int k, float* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Accumulates in double so the reference's own rounding stays far below the test's tolerance.
    // It multiplies all k taps one by one even for symmetric weights, which makes it an
    // independent check of the kernels that fold pairs.
    double acc = 0;
    for (int j = 0; j < k; ++j) acc += double(weights[j]) * rows[j][i];
    out[i] = static_cast<float>(acc);
  }
}

// The blur's fixed point: each tap rounded to nearest as pmulhrsw rounds it.
int referenceFixedSum(const int16_t* const* rows, const int16_t* weights, int k, size_t i) {
  // A pair is added first and rounded once, and the order shows in the result: with weight 16384
  // (one half), values 1 and 1 give q15(2) = 1, while rounding each alone would give 1 + 1 = 2.
  // The largest product, 32766 × 32767, still fits in an int.
  const int r = k / 2;
  auto q15 = [](int v, int w) { return (v * w + (1 << 14)) >> 15; };
  int acc = q15(rows[r][i], weights[r]);
  for (int j = 0; j < r; ++j) acc += q15(rows[j][i] + rows[k - 1 - j][i], weights[j]);
  // Taps that all round up can pass one. With k = 3, weights 8192 and 16384 and every value 16383,
  // the pair and the centre are each 8191.5, rounded to 8192, so the sum is 16384 and is cut to
  // 16383.
  return std::min(acc, kFixed14One);
}

// Capping i0 at kCurveSize - 1 keeps the i0 + 1 read inside the table. At x = 1, pos is 4096, i0
// becomes 4095 and frac 1, so the result is exactly the last sample, curve[4096].
double referenceCurve(const float* curve, double x) {
  x = std::clamp(x, 0.0, 1.0);
  const double pos = x * kCurveSize;
  const int i0 = std::min(static_cast<int>(std::floor(pos)), kCurveSize - 1);
  const double frac = pos - i0;
  return curve[i0] + (curve[i0 + 1] - curve[i0]) * frac;
}

// Trilinear lookup: for each axis it finds the lower lattice point, the fraction towards the next
// and the offset to it, then sums the eight corners by weight. With dim 5, an input of 0.3 lands
// at 1.2: lower point 1, fraction 0.2.
void referenceCube(const ColorStage& s, double& r, double& g, double& b, double& a) {
  const int dim = s.cubeDimension;
  int i0[3], step[3];
  double f[3];
  const double in[3] = {r, g, b};
  const int stride[3] = {1, dim, dim * dim};
  for (int c = 0; c < 3; ++c) {
    const double x = std::clamp(in[c], 0.0, 1.0) * (dim - 1);
    const double fl = std::floor(x);
    f[c] = x - fl;
    i0[c] = static_cast<int>(fl);
    // Offsets count floats, four to an entry. On the last lattice point the step is 0, so the
    // upper corner reads the same entry again; its weight is 0 there, but a real step would index
    // into another row or past the table's end.
    step[c] = fl >= dim - 1 ? 0 : stride[c] * 4;
  }
  const int base = (i0[0] + i0[1] * dim + i0[2] * dim * dim) * 4;
  double out[4] = {0, 0, 0, 0};
  // Bit c of corner selects the upper neighbour on axis c, so corner 5 (binary 101) is upper in
  // red and blue and lower in green. The eight weights sum to one.
  for (int corner = 0; corner < 8; ++corner) {
    int idx = base;
    double w = 1;
    for (int c = 0; c < 3; ++c) {
      const bool upper = corner & (1 << c);
      idx += upper ? step[c] : 0;
      w *= upper ? f[c] : 1 - f[c];
    }
    for (int c = 0; c < 4; ++c) out[c] += s.cube[idx + c] * w;
  }
  r = out[0], g = out[1], b = out[2];
  // The entry's alpha scales the pixel's alpha and leaves the colour straight. The final
  // premultiply in referenceColorProgram then uses the reduced alpha.
  if (!s.cubeOpaque) a *= out[3];
}

void referenceColorProgram(float* pixels, size_t count, const std::vector<ColorStage>& stages) {
  for (size_t i = 0; i < count; ++i) {
    float* p = pixels + 4 * i;  // B, G, R, A
    double a = std::clamp<double>(p[3], 0, 1);
    // A pixel with zero alpha enters the stages as black and does not divide by zero. A matrix
    // bias may still give it colour, but the closing multiply by alpha brings it back to 0.
    const double inv = a > 0 ? 1 / std::max(a, 1e-12) : 0;
    double r = p[2] * inv, g = p[1] * inv, b = p[0] * inv;
    for (const auto& s : stages) {
      switch (s.kind) {
        case ColorStage::Curve:
          r = referenceCurve(s.curve, r), g = referenceCurve(s.curve, g), b = referenceCurve(s.curve, b);
          break;
        case ColorStage::Matrix: {
          const float* m = s.matrix;
          // All three rows must read the incoming colour, so the results wait in temporaries;
          // assigning r at once would feed the new red into the green and blue rows. Nothing is
          // clamped here, and a following stage sees values outside [0, 1].
          const double nr = r * m[0] + g * m[1] + b * m[2] + m[3];
          const double ng = r * m[4] + g * m[5] + b * m[6] + m[7];
          const double nb = r * m[8] + g * m[9] + b * m[10] + m[11];
          r = nr, g = ng, b = nb;
          break;
        }
        case ColorStage::Cube:
          referenceCube(s, r, g, b, a);
          break;
      }
    }
    // Clamping straight colour before multiplying by alpha guarantees that no premultiplied
    // channel exceeds the pixel's alpha.
    p[2] = static_cast<float>(std::clamp(r, 0.0, 1.0) * a);
    p[1] = static_cast<float>(std::clamp(g, 0.0, 1.0) * a);
    p[0] = static_cast<float>(std::clamp(b, 0.0, 1.0) * a);
    p[3] = static_cast<float>(a);
  }
}

// ---- fixtures ----

// Lengths around every vector width (4 to 16 floats) and their tails.
const size_t kCounts[] = {1, 3, 4, 7, 8, 15, 16, 17, 31, 33, 63, 64, 65, 257};

std::vector<float> randomFloats(std::mt19937& rng, size_t n, float lo, float hi) {
  std::uniform_real_distribution<float> dist(lo, hi);
  std::vector<float> v(n);
  for (auto& x : v) x = dist(rng);
  return v;
}

// Premultiplied pixels with the alphas that matter (0, tiny, half, whole)
// and colour a little outside [0, alpha], as a curve or matrix leaves it.
std::vector<float> randomPixels(std::mt19937& rng, size_t n) {
  std::uniform_real_distribution<float> dist(-0.1f, 1.1f);
  const float alphas[] = {0.0f, 1e-7f, 0.5f, 1.0f, 0.8f, 0.25f, 1.0f};
  std::vector<float> v(4 * n);
  // Every third pixel takes its alpha from the table, so pixels 0, 3, ... 18 run through all seven
  // entries and a row needs at least 19 pixels to meet them all. The others draw a random alpha.
  for (size_t i = 0; i < n; ++i) {
    const float a = i % 3 == 0 ? alphas[(i / 3) % 7] : std::uniform_real_distribution<float>(0, 1)(rng);
    for (int c = 0; c < 3; ++c) v[4 * i + c] = dist(rng) * a;
    v[4 * i + 3] = a;
  }
  // Exact corners of the cube and curve.
  if (n > 2) {
    // Overwrites the first two pixels with opaque white and opaque black. This replaces the
    // table's zero alpha at pixel 0, which returns at pixel 21 in longer rows; a one-pixel row
    // keeps it.
    for (int c = 0; c < 4; ++c) v[c] = 1.0f, v[4 + c] = c == 3 ? 1.0f : 0.0f;
  }
  return v;
}

class SimdKernelsTest : public ::testing::Test {
 protected:
  // A fatal assertion in onEveryTarget returns before its own reset, so the forced target is also
  // cleared here. Otherwise it would carry over into the next test, as the setting is global to
  // the process.
  void TearDown() override { hwy::SetSupportedTargetsForTest(0); }

  // Runs `check` once per target, with the dispatcher forced to it.
  template <class F>
  void onEveryTarget(F check) {
    const auto targets = hwy::SupportedAndGeneratedTargets();
    ASSERT_FALSE(targets.empty());
    for (const int64_t target : targets) {
      hwy::SetSupportedTargetsForTest(target);
      // Without this check a dispatcher that ignored the setting would run one target repeatedly
      // and every pass would look like full coverage.
      ASSERT_STREQ(targetName(), hwy::TargetName(target)) << "the dispatcher did not switch";
      SCOPED_TRACE(hwy::TargetName(target));
      // A fatal assertion inside `check` leaves only the lambda, so the loop goes on and the
      // remaining targets still report their own results.
      check();
    }
    hwy::SetSupportedTargetsForTest(0);
  }
  // Seeded the same for each test, since gtest builds a new fixture every time. Within a test the
  // generator runs on from target to target, so targets see different random values.
  std::mt19937 rng{20261218};
};

TEST_F(SimdKernelsTest, ByteConversionsMatchTheScalarLoops) {
  onEveryTarget([&] {
    for (const size_t n : kCounts) {
      std::vector<uint8_t> bytes(n);
      // 37 is odd, so the pattern visits all 256 byte values before it repeats; the row of 257
      // therefore covers every possible input.
      for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>((i * 37 + n) & 0xFF);
      std::vector<float> got(n), want(n);
      bytesToFloats(bytes.data(), got.data(), n);
      referenceBytesToFloats(bytes.data(), want.data(), n);
      ASSERT_EQ(got, want) << n;

      // Out of range, exact halves between two bytes, and ordinary values.
      auto floats = randomFloats(rng, n, -0.5f, 1.5f);
      for (size_t i = 0; i < n; i += 4) floats[i] = (static_cast<float>(i % 255) + 0.5f) / 255.0f;
      std::vector<uint8_t> gotBytes(n), wantBytes(n);
      floatsToBytes(floats.data(), gotBytes.data(), n);
      referenceFloatsToBytes(floats.data(), wantBytes.data(), n);
      ASSERT_EQ(gotBytes, wantBytes) << n;
    }
  });
}

TEST_F(SimdKernelsTest, WeightedSumsMatchTheScalarLoop) {
  onEveryTarget([&] {
    for (const int k : {1, 3, 7, 25}) {
      // A symmetric bell and a lopsided set of weights.
      std::vector<float> symmetric(k), lopsided(k);
      // The bell depends on the squared distance from the middle, so mirrored weights are bitwise
      // equal, as the symmetric path requires. The other set alternates in sign (0.05, -0.10,
      // 0.15, ...), so folding it by mistake would show. Neither is normalised to one.
      for (int j = 0; j < k; ++j) {
        symmetric[j] = std::exp(-0.1f * float((j - k / 2) * (j - k / 2)));
        lopsided[j] = 0.05f * float(j + 1) * (j % 2 ? -1.0f : 1.0f);
      }
      for (const size_t n : kCounts) {
        std::vector<std::vector<float>> rows;
        std::vector<const float*> taps;
        for (int j = 0; j < k; ++j) rows.push_back(randomFloats(rng, n, -1, 2));
        for (const auto& row : rows) taps.push_back(row.data());
        for (const bool isSymmetric : {true, false}) {
          const auto& weights = isSymmetric ? symmetric : lopsided;
          std::vector<float> got(n), want(n);
          weightedSum(taps.data(), weights.data(), k, isSymmetric, got.data(), n);
          referenceWeightedSum(taps.data(), weights.data(), k, want.data(), n);
          for (size_t i = 0; i < n; ++i)
            ASSERT_NEAR(got[i], want[i], 1e-5f * k) << "k " << k << " n " << n << " i " << i;
        }
      }
    }
  });
}

// Four windows at once are four single sums; the fixed-point sums are
// exact integers, so every target gives the scalar loop's values to the bit.
TEST_F(SimdKernelsTest, BlurSumsOfFourWindowsAndInFixedPointMatchTheScalarLoops) {
  onEveryTarget([&] {
    for (const int k : {1, 3, 19, 61}) {
      const int r = k / 2;
      std::vector<float> weights(k);
      double sum = 0;
      for (int j = 0; j < k; ++j) sum += weights[j] = std::exp(-0.02f * float((j - r) * (j - r)));
      std::vector<int16_t> fixedWeights(r + 1);
      // The centre weight takes what the rounded pairs leave of 32768, so the total is exact. For
      // k = 3 each side is 10849.6, rounded to 10850, and the centre gets 32768 - 21700 = 11068;
      // rounded by itself it would be 11069 and the total 32769.
      int pairs = 0;
      for (int j = 0; j < k; ++j) weights[j] = static_cast<float>(weights[j] / sum);
      for (int j = 0; j < r; ++j)
        pairs += 2 * (fixedWeights[j] = static_cast<int16_t>(std::lround(weights[j] * 32768)));
      // 32768 does not fit in int16_t, hence the cap. A full value still survives it: (16383 ×
      // 32767 + 16384) >> 15 is 16383.
      fixedWeights[r] = static_cast<int16_t>(std::min(32767, 32768 - pairs));  // k = 1: just under one
      for (const size_t n : kCounts) {
        std::vector<std::vector<float>> rows;
        std::vector<std::vector<int16_t>> fixedRows;
        std::uniform_int_distribution<int> value(0, kFixed14One);
        // Window o covers rows o to o + k - 1, so the fourth ends at row k + 2 and k + 3 rows are
        // needed. The single-window calls below read just the first k.
        for (int j = 0; j < k + 3; ++j) {
          rows.push_back(randomFloats(rng, n, 0, 1));
          // In every fifth column all rows hold 16383, so each pair sums to 32766, one below the
          // int16 limit.
          fixedRows.emplace_back(n);
          // Whole runs at one, the values whose pairs come closest to wrapping.
          for (size_t i = 0; i < n; ++i) fixedRows.back()[i] = i % 5 == 0 ? kFixed14One : value(rng);
        }
        std::vector<const float*> taps;
        std::vector<const int16_t*> fixedTaps;
        for (int j = 0; j < k + 3; ++j)
          taps.push_back(rows[j].data()), fixedTaps.push_back(fixedRows[j].data());

        std::vector<std::vector<float>> four(4, std::vector<float>(n));
        float* fourOut[4] = {four[0].data(), four[1].data(), four[2].data(), four[3].data()};
        symmetricSums4(taps.data(), weights.data(), k, fourOut, n);
        std::vector<std::vector<int16_t>> fixedFour(4, std::vector<int16_t>(n));
        int16_t* fixedFourOut[4] = {fixedFour[0].data(), fixedFour[1].data(), fixedFour[2].data(),
                                    fixedFour[3].data()};
        fixedSymmetricSums4(fixedTaps.data(), fixedWeights.data(), k, fixedFourOut, n);
        for (int o = 0; o < 4; ++o) {
          std::vector<float> want(n);
          referenceWeightedSum(taps.data() + o, weights.data(), k, want.data(), n);
          for (size_t i = 0; i < n; ++i) {
            ASSERT_NEAR(four[o][i], want[i], 1e-5f * k) << "k " << k << " n " << n << " o " << o;
            ASSERT_EQ(fixedFour[o][i], referenceFixedSum(fixedTaps.data() + o, fixedWeights.data(), k, i))
                << "k " << k << " n " << n << " o " << o << " i " << i;
          }
        }
        std::vector<int16_t> single(n);
        std::vector<float> asFloats(n);
        std::vector<uint8_t> asBytes(n);
        fixedSymmetricSum(fixedTaps.data(), fixedWeights.data(), k, single.data(), n);
        fixedSymmetricSumToFloats(fixedTaps.data(), fixedWeights.data(), k, asFloats.data(), n);
        fixedSymmetricSumToBytes(fixedTaps.data(), fixedWeights.data(), k, asBytes.data(), n);
        for (size_t i = 0; i < n; ++i) {
          const int want = referenceFixedSum(fixedTaps.data(), fixedWeights.data(), k, i);
          ASSERT_EQ(single[i], want) << "k " << k << " n " << n << " i " << i;
          ASSERT_EQ(asFloats[i], float(want) * (1.0f / kFixed14One)) << "k " << k << " n " << n << " i " << i;
          // Nearest byte; either neighbour only at a float-rounded half.
          ASSERT_NEAR(asBytes[i], want * 255.0 / kFixed14One, 0.5 + 1e-4)
              << "k " << k << " n " << n << " i " << i;
        }
      }
    }
  });
}

TEST_F(SimdKernelsTest, FixedPointConversionsRoundToNearestAndClamp) {
  onEveryTarget([&] {
    for (const size_t n : kCounts) {
      auto floats = randomFloats(rng, n, -0.5f, 1.5f);
      std::vector<int16_t> fixed(n);
      floatsToFixed14(floats.data(), fixed.data(), n);
      for (size_t i = 0; i < n; ++i) {
        // Ties go to even in the default rounding mode: 0.5 scales to 8191.5 and becomes 8192.
        const float want = std::nearbyint(std::clamp(floats[i], 0.0f, 1.0f) * kFixed14One);
        ASSERT_EQ(fixed[i], int(want)) << floats[i];
      }
      std::vector<float> back(n);
      fixed[0] = kFixed14One + 3;  // a rounding overshoot reads as one
      fixed14ToFloats(fixed.data(), back.data(), n);
      for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(back[i], std::min<int>(fixed[i], kFixed14One) * (1.0f / kFixed14One));

      std::vector<uint8_t> bytes(n);
      for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>((i * 37 + n) & 0xFF);
      // The scale 16383 / 255 reduces to 5461 / 85, and an odd denominator can never leave a
      // remainder of exactly one half. Byte 1, for example, gives 64.25 and so 64.
      bytesToFixed14(bytes.data(), fixed.data(), n);
      // Exactly the nearest step (no byte falls on a half): the float path's
      // bytes then fixed point, whichever form the target computes it in.
      for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(fixed[i], std::lround(bytes[i] * double(kFixed14One) / 255)) << int(bytes[i]);
    }
  });
}

// A packed cube is one gather a corner; its entries keep 11, 11 and 10
// bits, so the result stays within a fifth of a byte level of the float
// cube. Cubes it cannot hold (an entry outside [0, 1], an alpha under 1)
// are refused and keep the float path.
TEST_F(SimdKernelsTest, PackedCubesStayWithinTheirBitsOfTheFloatCube) {
  const int dim = 9;
  std::vector<float> cube(dim * dim * dim * 4);
  for (int b = 0; b < dim; ++b)
    for (int g = 0; g < dim; ++g)
      for (int r = 0; r < dim; ++r) {
        float* e = cube.data() + 4 * (r + g * dim + b * dim * dim);
        const float fr = r / float(dim - 1), fg = g / float(dim - 1), fb = b / float(dim - 1);
        // Every value stays within [0, 1] and alpha is 1, as packCube demands.
        e[0] = std::pow(fg, 0.7f), e[1] = 0.5f * (fr + fb), e[2] = 1 - fr * fg, e[3] = 1;
      }
  const auto packed = packCube(cube.data(), dim);
  ASSERT_EQ(packed.size(), size_t(dim * dim * dim));
  // Each copy breaks one rule only, both in the second entry: index 5 is its green, index 7 its
  // alpha.
  auto outside = cube;
  outside[5] = 1.01f;
  EXPECT_TRUE(packCube(outside.data(), dim).empty());
  auto translucent = cube;
  translucent[7] = 0.5f;
  EXPECT_TRUE(packCube(translucent.data(), dim).empty());

  ColorStage stage;
  stage.kind = ColorStage::Cube;
  stage.cube = cube.data();
  stage.cubeDimension = dim;
  ColorStage packedStage = stage;
  packedStage.packedCube = packed.data();
  onEveryTarget([&] {
    for (const size_t n : kCounts) {
      auto pixels = randomPixels(rng, n);
      auto want = pixels;
      runColorProgram(pixels.data(), n, &packedStage, 1);
      referenceColorProgram(want.data(), n, {stage});
      // Blue has the coarsest step, 1/1023, so rounding costs up to half a step; the remaining
      // tenth is room for float arithmetic. Corner errors do not add up, because the weights sum
      // to one.
      for (size_t i = 0; i < 4 * n; ++i)
        ASSERT_NEAR(pixels[i], want[i], 0.6f / 1023)
            << "n " << n << " pixel " << i / 4 << " channel " << i % 4;
    }
  });
}

TEST_F(SimdKernelsTest, RadialRampsMatchTheDistancesInDoubles) {
  onEveryTarget([&] {
    for (const size_t n : kCounts) {
      for (const bool step : {false, true}) {
        // Across the centre, and far out on a 4000-pixel picture.
        for (const float x0 : {-20.5f, -3999.5f}) {
          // From -20.5, pixels 14 to 27 lie inside r0 (x = ±6.5 gives 9.92, ±7.5 gives 10.61), and
          // the ramp reaches 1 from pixel 55 on. No pixel sits on the edge itself, where float
          // rounding could flip the step. From -3999.5 every result is 1.
          const float dy = 7.5f, r0 = 10, inverse = 1.0f / 25;
          std::vector<float> got(n);
          radialRamp(x0, dy, r0, inverse, step, got.data(), n);
          for (size_t i = 0; i < n; ++i) {
            const double dist = std::hypot(double(x0) + double(i), double(dy));
            const double want = step ? (dist < r0 ? 0 : 1) : std::clamp((dist - r0) / 25, 0.0, 1.0);
            ASSERT_NEAR(got[i], want, 1e-5) << "n " << n << " i " << i << " x0 " << x0;
          }
        }
      }
    }
  });
}

TEST_F(SimdKernelsTest, ColourProgramsMatchTheScalarLoop) {
  // A curve (a gamma), a matrix that mixes channels and overshoots, and two
  // cubes: an opaque one that rotates the channels and darkens, and one
  // with alpha below 1.
  std::vector<float> curve(kCurveSize + 1);
  // The curve is steepest at the bottom: sample 1 is about 0.0068 for an input of 0.00024, so
  // small input errors grow most there.
  for (int i = 0; i <= kCurveSize; ++i) curve[i] = std::pow(float(i) / kCurveSize, 0.6f);
  const int dim = 5;
  std::vector<float> opaque(dim * dim * dim * 4), translucent(opaque.size());
  for (int b = 0; b < dim; ++b)
    for (int g = 0; g < dim; ++g)
      for (int r = 0; r < dim; ++r) {
        const size_t at = 4 * size_t(r + g * dim + b * dim * dim);
        const float fr = r / float(dim - 1), fg = g / float(dim - 1), fb = b / float(dim - 1);
        opaque[at] = 0.9f * fg, opaque[at + 1] = fb * fb, opaque[at + 2] = std::sqrt(fr), opaque[at + 3] = 1;
        // The colour is the identity, which trilinear interpolation reproduces, so this cube
        // changes alpha alone: by 0.3 at red 0, up to 1 at red 1.
        translucent[at] = fr, translucent[at + 1] = fg, translucent[at + 2] = fb;
        translucent[at + 3] = 0.3f + 0.7f * fr;
      }
  ColorStage curveStage;
  curveStage.kind = ColorStage::Curve;
  curveStage.curve = curve.data();
  ColorStage matrixStage;
  matrixStage.kind = ColorStage::Matrix;
  // White gives a red of 1.22 and pure red a blue of -0.25, so both ends of the later clamps are
  // exercised.
  const float m[12] = {1.2f, 0.1f, -0.1f, 0.02f, 0.3f, 0.6f, 0.1f, 0.0f, -0.2f, 0.2f, 1.3f, -0.05f};
  std::copy(std::begin(m), std::end(m), matrixStage.matrix);
  ColorStage opaqueCube;
  opaqueCube.kind = ColorStage::Cube;
  opaqueCube.cube = opaque.data();
  opaqueCube.cubeDimension = dim;
  ColorStage translucentCube = opaqueCube;
  translucentCube.cube = translucent.data();
  translucentCube.cubeOpaque = false;

  // The stages hold plain pointers into the tables above, which must outlive every run. The empty
  // program still unpremultiplies, clamps and premultiplies, and the longer ones feed out-of-range
  // matrix results into a curve and a cube.
  const std::vector<std::vector<ColorStage>> programs = {
      {},
      {curveStage},
      {matrixStage},
      {opaqueCube},
      {translucentCube},
      {curveStage, matrixStage, curveStage, opaqueCube},
      {matrixStage, translucentCube, curveStage},
  };
  onEveryTarget([&] {
    for (size_t p = 0; p < programs.size(); ++p) {
      for (const size_t n : kCounts) {
        auto pixels = randomPixels(rng, n);
        // Copied before the kernel runs, since both programs work in place.
        auto want = pixels;
        runColorProgram(pixels.data(), n, programs[p].data(), programs[p].size());
        referenceColorProgram(want.data(), n, programs[p]);
        for (size_t i = 0; i < 4 * n; ++i)
          ASSERT_NEAR(pixels[i], want[i], 2e-5f)
              << "program " << p << " n " << n << " pixel " << i / 4 << " channel " << i % 4;
      }
    }
  });
}

}  // namespace
}  // namespace platform::ci::simd
