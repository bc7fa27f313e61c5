// Reading a QR code from one 1280 x 720 camera frame (a 300-point code on
// a noisy grey scene) through the scanner's detector (the frame's pixels
// turned into luminance over white, then zxing with the QR format and
// try-harder), beside zxing reading the same luminance buffer directly with
// the same hints: the ratio is what the detector's conversion costs over the
// read itself.

#include <benchmark/benchmark.h>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "media/KWQRCodeDetector.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kText = "http://qr.tolvan.test/0802107b";

std::shared_ptr<platform::ui::Image> cameraFrame() {
  platform::ui::ImageContext context({double(kWidth), double(kHeight)}, 1, true);
  context.fill(platform::ui::Color::white(0.55), {0, 0, double(kWidth), double(kHeight)});
  auto code = tolvan::KWQRCodeDetector::genQRCode(kText, {300, 300});
  context.drawImage(*code, {(kWidth - 300) / 2.0, (kHeight - 300) / 2.0, 300, 300});
  auto frame = context.image();
  // Sensor noise over the whole scene.
  uint32_t* px = frame->mutableData();
  uint32_t seed = 12345;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const int n = int(seed >> 28) - 8;
    uint32_t p = px[i];
    auto ch = [n](uint32_t c) { return uint32_t(std::clamp(int(c) + n, 0, 255)); };
    px[i] = 0xff000000u | (ch((p >> 16) & 0xff) << 16) | (ch((p >> 8) & 0xff) << 8) | ch(p & 0xff);
  }
  return frame;
}

// The luminance the detector reads, made once for the bare side.
std::vector<uint8_t> luminanceOf(const platform::ui::Image& image) {
  std::vector<uint8_t> lum(size_t(kWidth) * kHeight);
  const uint32_t* px = image.data();
  for (size_t i = 0; i < lum.size(); ++i) {
    const uint32_t p = px[i];
    lum[i] = uint8_t((77 * ((p >> 16) & 0xff) + 150 * ((p >> 8) & 0xff) + 29 * (p & 0xff) + 128) >> 8);
  }
  return lum;
}

void BM_DetectCameraFrameBesideZXing(benchmark::State& state) {
  auto frame = cameraFrame();
  const auto lum = luminanceOf(*frame);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  if (tolvan::KWQRCodeDetector::detectFromImage(*frame) != std::string(kText)) {
    state.SkipWithError("the detector does not read the frame");
    return;
  }
  bench::runPaired(
      state,
      [&] {
        auto text = tolvan::KWQRCodeDetector::detectFromImage(*frame);
        benchmark::DoNotOptimize(text);
      },
      [&] {
        auto result =
            ZXing::ReadBarcode(ZXing::ImageView(lum.data(), kWidth, kHeight, ZXing::ImageFormat::Lum), hints);
        benchmark::DoNotOptimize(result);
      },
      "detector_ms", "zxing_ms");
}
BENCHMARK(BM_DetectCameraFrameBesideZXing)->Iterations(bench::iterations(30))->Unit(benchmark::kMillisecond);

}  // namespace
