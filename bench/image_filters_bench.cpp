// The image editor's filters on a 12-megapixel picture, single-threaded and
// on every processor, each beside the same operation in OpenCV's imgproc
// (ratio = ours / OpenCV, below 1 is faster) and the colour pass also beside
// a plain copy of the picture (the memory-bandwidth limit). The colour cube
// is also timed beside a straight trilinear loop over the same cube and
// pixels, and beside the copy; colour controls and the fused colour pass are
// also timed beside a straight loop over the same tables (OpenCV's
// saturation mixes gamma-encoded bytes; ours works in linear light).
//
// Ours returns a new picture each time, so OpenCV and the straight loops
// write theirs into a fresh Image of the same allocator too: the page faults
// of a new 48 MB buffer fall on both sides alike (the copies stay the plain
// bandwidth limit, into memory already touched). One-thread rows are timed on
// the thread's CPU clock (a shared machine deschedules either side).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "frameworks/imageeditor/ZIEImageEditor.h"
#include "platform/coreimage/CIContext.h"
#include "platform/coreimage/SimdKernels.h"
#include "platform/coreimage/WorkerPool.h"
#include "platform/ui/Image.h"

namespace {

using platform::ci::CIContext;
using platform::ci::CIImage;
using platform::ui::Image;
using Clock = std::chrono::steady_clock;

const int kW = bench::sized(4000, 400), kH = bench::sized(3000, 300);

std::shared_ptr<Image> photo() {
  static std::shared_ptr<Image> image = [] {
    auto img = std::make_shared<Image>(kW, kH);
    uint32_t* px = img->mutableData();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t r = (x * 255 / kW), g = (y * 255 / kH), b = ((x ^ y) & 0xff);
        px[y * kW + x] = 0xff000000u | (r << 16) | (g << 8) | b;
      }
    return img;
  }();
  return image;
}

cv::Mat asMat(const std::shared_ptr<Image>& image) {
  return cv::Mat(image->pixelHeight(), image->pixelWidth(), CV_8UC4, const_cast<uint32_t*>(image->data()));
}

// A new picture for a reference's result, as createImage makes for ours.
cv::Mat freshMat(int w, int h, std::shared_ptr<Image>& keep) {
  keep = std::make_shared<Image>(w, h);
  return asMat(keep);
}

std::shared_ptr<const std::vector<float>> cube() {
  static auto data = [] {
    auto d = std::make_shared<std::vector<float>>(33 * 33 * 33 * 4);
    for (int b = 0; b < 33; ++b)
      for (int g = 0; g < 33; ++g)
        for (int r = 0; r < 33; ++r) {
          float* e = d->data() + ((b * 33 + g) * 33 + r) * 4;
          e[0] = std::pow(r / 32.0f, 0.9f), e[1] = g / 32.0f * 0.95f + 0.03f,
          e[2] = std::pow(b / 32.0f, 1.1f), e[3] = 1;
        }
    return d;
  }();
  return data;
}

// "All threads": one a processor this process may run on, for both sides
// (a run pinned to two processors gives both two).
size_t threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? platform::ci::WorkerPool::usableProcessors() : 1;
}

// Runs ours and the reference once per iteration and reports both and the ratio.
template <class C, class Ours, class Reference>
void timeBoth(benchmark::State& state, int threads, Ours& ours, Reference& reference, double& oursSeconds,
              double& refSeconds) {
  for (auto _ : state) {
    auto t0 = C::now();
    ours(threads);
    auto t1 = C::now();
    reference();
    auto t2 = C::now();
    oursSeconds += std::chrono::duration<double>(t1 - t0).count();
    refSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
}

template <class Ours, class Reference>
void compare(benchmark::State& state, Ours ours, Reference reference) {
  const int threads = static_cast<int>(threadsOf(state));
  cv::setNumThreads(threads == 1 ? 0 : threads);
  double oursSeconds = 0, refSeconds = 0;
  if (threads == 1) {
    timeBoth<bench::ThreadCpuClock>(state, threads, ours, reference, oursSeconds, refSeconds);
  } else {
    timeBoth<Clock>(state, threads, ours, reference, oursSeconds, refSeconds);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = oursSeconds / n * 1000;
  state.counters["ref_ms"] = refSeconds / n * 1000;
  state.counters["ratio"] = oursSeconds / refSeconds;
  state.SetLabel(std::string(threads == 1 ? "1 thread" : "all threads") + ", " +
                 platform::ci::simd::targetName());
}

void render(const CIImage& image, size_t threads) {
  CIContext context(CIContext::Options{threads});
  benchmark::DoNotOptimize(context.createImage(image));
}

void BM_GaussianBlur(benchmark::State& state, double sigma) {
  auto source = CIImage::withImage(photo());
  auto recipe = source.clampedToExtent().gaussianBlurred(sigma).croppedTo(source.extent());
  cv::Mat in = asMat(photo());
  std::shared_ptr<Image> result;
  compare(
      state, [&](int t) { render(recipe, t); },
      [&] {
        cv::Mat out = freshMat(kW, kH, result);
        cv::GaussianBlur(in, out, cv::Size(0, 0), sigma, sigma, cv::BORDER_REPLICATE);
      });
}
void BM_GaussianBlurSigma3(benchmark::State& state) {
  BM_GaussianBlur(state, 3);
}
void BM_GaussianBlurSigma10(benchmark::State& state) {
  BM_GaussianBlur(state, 10);
}

// OpenCV has no three-dimensional table: its per-channel table is the
// nearest operation (a lower bound of the work).
void BM_ColorCube(benchmark::State& state) {
  auto recipe = CIImage::withImage(photo()).colorCubeApplied(33, cube());
  cv::Mat in = asMat(photo()), lut(1, 256, CV_8UC4);
  for (int i = 0; i < 256; ++i) lut.at<cv::Vec4b>(0, i) = cv::Vec4b(255 - i, i, i / 2, 255);
  std::shared_ptr<Image> result;
  compare(
      state, [&](int t) { render(recipe, t); },
      [&] {
        cv::Mat out = freshMat(kW, kH, result);
        cv::LUT(in, lut, out);
      });
}

// The same cube through a straight trilinear loop over the same pixels (the
// like-for-like limit: OpenCV has no cube), and a plain copy of the picture.
// One pixel's red, green and blue (0...1) through the cube.
uint32_t throughCube(float red, float green, float blue, const float* cube) {
  constexpr int n = 33;
  const float fr = std::clamp(red, 0.0f, 1.0f) * (n - 1), fg = std::clamp(green, 0.0f, 1.0f) * (n - 1),
              fb = std::clamp(blue, 0.0f, 1.0f) * (n - 1);
  const int r0 = std::min(int(fr), n - 2), g0 = std::min(int(fg), n - 2), b0 = std::min(int(fb), n - 2);
  const float dr = fr - r0, dg = fg - g0, db = fb - b0;
  const float* c000 = cube + ((b0 * n + g0) * n + r0) * 4;
  const float* c010 = c000 + n * 4;
  const float* c001 = c000 + n * n * 4;
  const float* c011 = c001 + n * 4;
  uint32_t result = 0xff000000u;
  for (int ch = 0; ch < 3; ++ch) {
    const float x00 = c000[ch] + (c000[ch + 4] - c000[ch]) * dr;
    const float x10 = c010[ch] + (c010[ch + 4] - c010[ch]) * dr;
    const float x01 = c001[ch] + (c001[ch + 4] - c001[ch]) * dr;
    const float x11 = c011[ch] + (c011[ch + 4] - c011[ch]) * dr;
    const float y0 = x00 + (x10 - x00) * dg, y1 = x01 + (x11 - x01) * dg;
    const float v = std::clamp(y0 + (y1 - y0) * db, 0.0f, 1.0f);
    result |= uint32_t(v * 255.0f + 0.5f) << (16 - 8 * ch);  // red, green, blue
  }
  return result;
}

// The pictures here are opaque.
void trilinearCube(const uint32_t* in, uint32_t* out, size_t count, const float* cube) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = in[i];
    out[i] =
        throughCube(float((p >> 16) & 0xff) / 255, float((p >> 8) & 0xff) / 255, float(p & 0xff) / 255, cube);
  }
}

double decodeSRGB(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double encodeSRGB(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// What a hand-written loop would precompute: a byte to linear light table
// (after exposure), and a 4096-step table back to sRGB (then gamma).
struct StraightTables {
  float in[256];
  float out[4097];
  float saturation;
  float lookOut(float v) const {
    const float x = std::clamp(v, 0.0f, 1.0f) * 4096;
    const int i = std::min(int(x), 4095);
    return out[i] + (out[i + 1] - out[i]) * (x - float(i));
  }
};

StraightTables straightTables(double ev, double saturation, double gamma) {
  StraightTables t;
  for (int i = 0; i < 256; ++i)
    t.in[i] = float(std::clamp(decodeSRGB(i / 255.0) * std::pow(2.0, ev), 0.0, 1.0));
  for (int i = 0; i <= 4096; ++i) {
    const double s = encodeSRGB(i / 4096.0);
    t.out[i] = float(encodeSRGB(std::pow(decodeSRGB(s), gamma)));
  }
  t.saturation = float(saturation);
  return t;
}

// Saturation about Rec. 709 luma in linear light, then the cube when given.
void straightColorLoop(const uint32_t* in, uint32_t* out, size_t count, const StraightTables& t,
                       const float* cube) {
  const float s = t.saturation;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = in[i];
    const float r = t.in[(p >> 16) & 0xff], g = t.in[(p >> 8) & 0xff], b = t.in[p & 0xff];
    const float luma = (1 - s) * (0.2125f * r + 0.7154f * g + 0.0721f * b);
    const float r2 = t.lookOut(luma + s * r), g2 = t.lookOut(luma + s * g), b2 = t.lookOut(luma + s * b);
    if (cube) {
      out[i] = throughCube(r2, g2, b2, cube);
    } else {
      out[i] = 0xff000000u | uint32_t(std::lround(r2 * 255)) << 16 | uint32_t(std::lround(g2 * 255)) << 8 |
               uint32_t(std::lround(b2 * 255));
    }
  }
}

void BM_ColorCubeVersusTrilinearLoop(benchmark::State& state) {
  auto recipe = CIImage::withImage(photo()).colorCubeApplied(33, cube());
  auto src = photo();
  std::shared_ptr<Image> result;
  compare(
      state, [&](int t) { render(recipe, t); },
      [&] {
        result = std::make_shared<Image>(kW, kH);
        trilinearCube(src->data(), result->mutableData(), size_t(kW) * kH, cube()->data());
        benchmark::ClobberMemory();
      });
}

void BM_ColorCubeVersusCopy(benchmark::State& state) {
  auto recipe = CIImage::withImage(photo()).colorCubeApplied(33, cube());
  auto src = photo();
  std::vector<uint32_t> copy(static_cast<size_t>(kW) * kH);
  compare(
      state, [&](int t) { render(recipe, t); },
      [&] {
        std::memcpy(copy.data(), src->data(), copy.size() * 4);
        benchmark::ClobberMemory();
      });
}

// Saturation as colour controls: OpenCV's version mixes with the grey picture.
void BM_ColorControls(benchmark::State& state) {
  auto recipe = CIImage::withImage(photo()).colorControlled(1.3);
  cv::Mat in = asMat(photo()), grey, grey4;
  std::shared_ptr<Image> result;
  compare(
      state, [&](int t) { render(recipe, t); },
      [&] {
        cv::Mat out = freshMat(kW, kH, result);
        cv::cvtColor(in, grey, cv::COLOR_BGRA2GRAY);
        cv::cvtColor(grey, grey4, cv::COLOR_GRAY2BGRA);
        cv::addWeighted(in, 1.3, grey4, -0.3, 0, out);
      });
}

// The same saturation through a straight loop over tables in linear light.
void BM_ColorControlsVersusStraightLoop(benchmark::State& state) {
  auto recipe = CIImage::withImage(photo()).colorControlled(1.3);
  const StraightTables tables = straightTables(0, 1.3, 1);
  auto src = photo();
  std::shared_ptr<Image> result;
  compare(
      state, [&](int t) { render(recipe, t); },
      [&] {
        result = std::make_shared<Image>(kW, kH);
        straightColorLoop(src->data(), result->mutableData(), size_t(kW) * kH, tables, nullptr);
        benchmark::ClobberMemory();
      });
}

// The fused colour pass of the editor (exposure, saturation, gamma, cube)
// beside a plain copy of the picture, and beside a straight loop doing the
// same over the same tables and cube.
void BM_ColorPassVersusCopy(benchmark::State& state) {
  auto recipe = CIImage::withImage(photo())
                    .exposureAdjusted(0.5)
                    .colorControlled(1.3)
                    .gammaAdjusted(1.2)
                    .colorCubeApplied(33, cube());
  auto src = photo();
  std::vector<uint32_t> copy(static_cast<size_t>(kW) * kH);
  compare(
      state, [&](int t) { render(recipe, t); },
      [&] {
        std::memcpy(copy.data(), src->data(), copy.size() * 4);
        benchmark::ClobberMemory();
      });
}

void BM_ColorPassVersusStraightLoop(benchmark::State& state) {
  auto recipe = CIImage::withImage(photo())
                    .exposureAdjusted(0.5)
                    .colorControlled(1.3)
                    .gammaAdjusted(1.2)
                    .colorCubeApplied(33, cube());
  const StraightTables tables = straightTables(0.5, 1.3, 1.2);
  auto src = photo();
  std::shared_ptr<Image> result;
  compare(
      state, [&](int t) { render(recipe, t); },
      [&] {
        result = std::make_shared<Image>(kW, kH);
        straightColorLoop(src->data(), result->mutableData(), size_t(kW) * kH, tables, cube()->data());
        benchmark::ClobberMemory();
      });
}

// The editor's full render: crop, adjustments, the colour cube and the focus
// blur, through the edit model's own formula.
void BM_EditorFullRender(benchmark::State& state) {
  // The crop keeps the middle, a twentieth of the photo in from each side.
  const int cx = kW / 20, cy = kH / 20, cw = kW - 2 * cx, ch = kH - 2 * cy;
  auto base = CIImage::withImage(photo());
  auto crop = std::make_shared<tolvan::ZIECropTransformation>();
  crop->setCropRect(platform::ui::Rect(cx, cy, cw, ch));
  crop->setOriginalRect(platform::ui::Rect(0, 0, kW, kH));
  auto brightness = std::make_shared<tolvan::ZIEBrightnessTransformation>();
  brightness->setValue(0.5f);
  auto saturation = std::make_shared<tolvan::ZIESaturationTransformation>();
  saturation->setValue(1.3f);
  auto contrast = std::make_shared<tolvan::ZIEContrastTransformation>();
  contrast->setValue(1.1f);
  auto filter = std::make_shared<tolvan::ZIEFilterBase>();
  auto table = std::make_shared<tolvan::ZIEFilterLookupTable>();
  table->setData(cube());
  filter->setLookupTable(table);
  tolvan::ZIERenderFormula::Transformations list{
      crop,   std::make_shared<tolvan::ZIENormalizeTransformation>(), brightness, saturation, contrast,
      filter, std::make_shared<tolvan::ZIEBlurTransformation>()};
  cv::Mat in = asMat(photo()), a, grey, grey4, b, c, d, mask(ch, cw, CV_32F, cv::Scalar(0.5f)), e;
  std::shared_ptr<Image> result;
  cv::Mat lut(1, 256, CV_8UC4);
  for (int i = 0; i < 256; ++i) lut.at<cv::Vec4b>(0, i) = cv::Vec4b(255 - i, i, i / 2, 255);
  compare(
      state,
      [&](int t) {
        tolvan::ZIERenderFormula formula(base, list);
        render(formula.resultantImage(), t);
      },
      [&] {
        a = in(cv::Rect(cx, cy, cw, ch));
        a.convertTo(b, -1, 1.4, 0);
        cv::cvtColor(b, grey, cv::COLOR_BGRA2GRAY);
        cv::cvtColor(grey, grey4, cv::COLOR_GRAY2BGRA);
        cv::addWeighted(b, 1.3, grey4, -0.3, 0, c);
        cv::LUT(c, lut, d);
        cv::GaussianBlur(d, e, cv::Size(0, 0), 2.5, 2.5, cv::BORDER_REPLICATE);
        cv::Mat out = freshMat(cw, ch, result);
        cv::blendLinear(d, e, mask, mask, out);
      });
}

#define IMAGE_BENCH(fn) BENCHMARK(fn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
IMAGE_BENCH(BM_GaussianBlurSigma3);
IMAGE_BENCH(BM_GaussianBlurSigma10);
IMAGE_BENCH(BM_ColorCube);
IMAGE_BENCH(BM_ColorCubeVersusTrilinearLoop);
IMAGE_BENCH(BM_ColorCubeVersusCopy);
IMAGE_BENCH(BM_ColorControls);
IMAGE_BENCH(BM_ColorControlsVersusStraightLoop);
IMAGE_BENCH(BM_ColorPassVersusCopy);
IMAGE_BENCH(BM_ColorPassVersusStraightLoop);
IMAGE_BENCH(BM_EditorFullRender);

}  // namespace
