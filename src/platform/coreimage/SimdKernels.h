#pragma once
// The inner loops of the filter graph, written with Highway and dispatched
// at run time to the widest instruction set the processor has. Pixel rows
// are interleaved premultiplied floats in the memory order B, G, R, A.

#include <cstddef>
#include <cstdint>

namespace platform::ci::simd {

// Bytes 0...255 to floats 0...1, and back (clamped, rounded to nearest).
void bytesToFloats(const uint8_t* in, float* out, size_t count);
void floatsToBytes(const float* in, uint8_t* out, size_t count);

// out[i] = Σ_j weights[j] × rows[j][i] for i < count, over k rows. With
// `symmetric`, weights[j] == weights[k - 1 - j] and k is odd: half the
// multiplies.
void weightedSum(const float* const* rows, const float* weights, int k, bool symmetric, float* out,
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
};
inline constexpr int kCurveSize = 4096;

// Runs the stages over `pixels` in place: unpremultiply, the stages in
// order on straight colour, clamp to [0, 1], premultiply.
void runColorProgram(float* pixels, size_t pixelCount, const ColorStage* stages, size_t stageCount);

// Which instruction set the dispatcher chose (for benchmark reports).
const char* targetName();

}  // namespace platform::ci::simd
