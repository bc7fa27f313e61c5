#pragma once
// The inner loops of the filter graph, written with Highway and dispatched
// at run time to the widest instruction set the processor has. Pixel rows
// are interleaved premultiplied floats in the memory order B, G, R, A.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::ci::simd {

// Bytes 0...255 to floats 0...1, and back (clamped, rounded to nearest).
void bytesToFloats(const uint8_t* in, float* out, size_t count);
void floatsToBytes(const float* in, uint8_t* out, size_t count);

// out[i] = Σ_j weights[j] × rows[j][i] for i < count, over k rows. With
// `symmetric`, weights[j] == weights[k - 1 - j] and k is odd: half the
// multiplies.
void weightedSum(const float* const* rows, const float* weights, int k, bool symmetric, float* out,
                 size_t count);

// The symmetric weightedSum of four neighbouring windows at once: out[o] is
// the sum over rows[o] ... rows[o + k - 1] (k + 3 rows given, k odd). Each
// output is the same sum as weightedSum's, to float rounding.
void symmetricSums4(const float* const* rows, const float* weights, int k, float* const* out, size_t count);

// The blur's fixed-point form: values 0...1 as 0...kFixed14One in int16
// lanes (so the sum of a symmetric pair still fits), weights in Q15 (32768 =
// 1), each tap rounded to nearest (pmulhrsw). Twice the lanes of float and
// an add in place of a fused multiply-add per pair.
inline constexpr int kFixed14One = 16383;
// Clamped to 0...1, rounded to nearest; and back (clamped to 1).
void floatsToFixed14(const float* in, int16_t* out, size_t count);
void fixed14ToFloats(const int16_t* in, float* out, size_t count);
// Bytes 0...255 straight to fixed point (as bytesToFloats then floatsToFixed14).
void bytesToFixed14(const uint8_t* in, int16_t* out, size_t count);
// out[i] = min(one, Σ_j<r q15(rows[j][i] + rows[k-1-j][i], weights[j]) + q15(rows[r][i], weights[r])),
// r = k / 2: the symmetric sum over k rows (k odd, values 0...one, weights[0...r] given, summing to one).
void fixedSymmetricSum(const int16_t* const* rows, const int16_t* weights, int k, int16_t* out, size_t count);
// The same sum written as floats 0...1, as fixed14ToFloats would write it.
void fixedSymmetricSumToFloats(const int16_t* const* rows, const int16_t* weights, int k, float* out,
                               size_t count);
// The same sum written as bytes 0...255, rounded to nearest.
void fixedSymmetricSumToBytes(const int16_t* const* rows, const int16_t* weights, int k, uint8_t* out,
                              size_t count);
// The same over four neighbouring windows: out[o] sums rows[o] ... rows[o + k - 1].
void fixedSymmetricSums4(const int16_t* const* rows, const int16_t* weights, int k, int16_t* const* out,
                         size_t count);

// One step of a colour program.
struct ColorStage {
  enum Kind { Curve, Matrix, Cube } kind = Curve;
  // Curve: kCurveSize + 1 samples of a function on [0, 1] applied to red,
  // green and blue alike (input clamped to [0, 1], linear interpolation).
  const float* curve = nullptr;
  // Matrix: rows red, green, blue of (r, g, b, bias) applied to the colour.
  float matrix[12] = {};
  // Cube: dimension³ RGBA entries, red fastest; trilinear. With cubeOpaque
  // every entry's alpha is 1 and alpha is left as it is.
  const float* cube = nullptr;
  int cubeDimension = 0;
  bool cubeOpaque = true;
  // Optional, for an opaque cube with every entry in [0, 1]: the entries
  // packed one to a word (red 11 bits from bit 21, green 11 from bit 10,
  // blue 10), so a corner is one gather in place of three, within 1/2047 of
  // the float cube (packCube makes it).
  const uint32_t* packedCube = nullptr;
};
inline constexpr int kCurveSize = 4096;

// The packed form of an opaque cube (see ColorStage::packedCube); empty
// when an entry lies outside [0, 1] or an alpha is not 1.
std::vector<uint32_t> packCube(const float* cube, int dimension);

// Runs the stages over `pixels` in place: unpremultiply, the stages in
// order on straight colour, clamp to [0, 1], premultiply.
void runColorProgram(float* pixels, size_t pixelCount, const ColorStage* stages, size_t stageCount);

// A row of a radial gradient's ramp: with x = x0 + i and the distance
// d = sqrt(x² + dy²) from the centre, out[i] = clamp((d - r0) × inverse, 0, 1),
// or with `step` 0 inside r0 and 1 from it on.
void radialRamp(float x0, float dy, float r0, float inverse, bool step, float* out, size_t count);

// Blends two pixel rows by a mask: with m = clamp(mask[i], 0, 1), every
// channel of pixel i becomes image × m + background × (1 − m), in `image`.
void blendWithMask(float* image, const float* background, const float* mask, size_t pixelCount);

// Which instruction set the dispatcher chose (for benchmark reports).
const char* targetName();

}  // namespace platform::ci::simd
