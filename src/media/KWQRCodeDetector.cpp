#include "media/KWQRCodeDetector.h"

#include <qrencode.h>

// Results as UTF-8 text (the library's coming default).
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace tolvan {

namespace {
constexpr int kQuietModules = 2;
constexpr uint32_t kBlack = 0xff000000u;
constexpr uint32_t kWhite = 0xffffffffu;
}  // namespace

std::optional<std::string> KWQRCodeDetector::detectFromImage(const platform::ui::Image& image) {
  const int w = image.pixelWidth();
  const int h = image.pixelHeight();
  if (w <= 0 || h <= 0) return std::nullopt;
  // Luminance over white, so transparent parts read as paper. The pixels
  // are premultiplied: a channel over white is c + (255 - alpha), and the
  // weights (77, 150, 29 of 256) add up to one, so the white shifts the
  // luminance by the same amount. Integers only: this runs on every camera
  // frame.
  std::vector<uint8_t> lum(static_cast<size_t>(w) * h);
  const uint32_t* px = image.data();
  for (size_t i = 0; i < lum.size(); ++i) {
    const uint32_t p = px[i];
    const uint32_t luma = (77 * ((p >> 16) & 0xff) + 150 * ((p >> 8) & 0xff) + 29 * (p & 0xff) + 128) >> 8;
    lum[i] = static_cast<uint8_t>(std::min<uint32_t>(255, luma + (255 - (p >> 24))));
  }
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  const auto result = ZXing::ReadBarcode(ZXing::ImageView(lum.data(), w, h, ZXing::ImageFormat::Lum), hints);
  if (!result.isValid()) return std::nullopt;
  return result.text();
}

std::shared_ptr<platform::ui::Image> KWQRCodeDetector::genQRCode(std::string_view text,
                                                                 platform::ui::Size size) {
  if (text.empty() || text.size() > kMaxTextBytes) return nullptr;
  const int outW = static_cast<int>(std::lround(size.width));
  const int outH = static_cast<int>(std::lround(size.height));
  if (outW <= 0 || outH <= 0 || outW > 4096 || outH > 4096) return nullptr;
  const std::string bytes(text);
  QRcode* code = QRcode_encodeData(static_cast<int>(bytes.size()),
                                   reinterpret_cast<const unsigned char*>(bytes.data()), 0, QR_ECLEVEL_H);
  if (!code) return nullptr;
  const int modules = code->width + 2 * kQuietModules;
  auto image = std::make_shared<platform::ui::Image>(outW, outH, 1);
  uint32_t* out = image->mutableData();
  for (int y = 0; y < outH; ++y) {
    const int my = y * modules / outH - kQuietModules;
    for (int x = 0; x < outW; ++x) {
      const int mx = x * modules / outW - kQuietModules;
      const bool dark = mx >= 0 && my >= 0 && mx < code->width && my < code->width &&
                        (code->data[my * code->width + mx] & 1);
      out[static_cast<size_t>(y) * outW + x] = dark ? kBlack : kWhite;
    }
  }
  QRcode_free(code);
  return image;
}

}  // namespace tolvan
