#include "media/KWQRCodeDetector.h"

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <vector>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "platform/ui/Image.h"

namespace tolvan {

using platform::ui::Image;

std::shared_ptr<Image> KWQRCodeDetector::genQRCode(const std::string& text, platform::ui::Size size) {
  if (text.empty() || size.width < 1 || size.height < 1) return nullptr;
  QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_H);
  if (!code) return nullptr;
  const int modules = code->width + 2 * kQuietModules;
  const int width = static_cast<int>(std::lround(size.width));
  const int height = static_cast<int>(std::lround(size.height));
  auto image = std::make_shared<Image>(width, height, 1);
  const platform::ui::Pixel black{0, 0, 0, 255};
  const platform::ui::Pixel white{255, 255, 255, 255};
  // Each pixel takes the module under its centre, so the code fills the size exactly.
  const double sx = static_cast<double>(modules) / width;
  const double sy = static_cast<double>(modules) / height;
  for (int y = 0; y < height; ++y) {
    const int my = static_cast<int>((y + 0.5) * sy) - kQuietModules;
    for (int x = 0; x < width; ++x) {
      const int mx = static_cast<int>((x + 0.5) * sx) - kQuietModules;
      const bool dark = mx >= 0 && my >= 0 && mx < code->width && my < code->width &&
                        (code->data[my * code->width + mx] & 1) != 0;
      image->setPixel(x, y, dark ? black : white);
    }
  }
  QRcode_free(code);
  return image;
}

std::optional<std::string> KWQRCodeDetector::detectFromImage(const Image& image) {
  const int w = image.pixelWidth();
  const int h = image.pixelHeight();
  if (w <= 0 || h <= 0) return std::nullopt;
  // Luminance over white, so transparent parts read as paper.
  std::vector<uint8_t> lum(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto p = image.pixelAt(x, y);
      const double a = p.a / 255.0;
      const double l = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
      lum[static_cast<size_t>(y) * w + x] =
          static_cast<uint8_t>(std::clamp(l * a + 255 * (1 - a), 0.0, 255.0));
    }
  }
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  const auto result = ZXing::ReadBarcode({lum.data(), w, h, ZXing::ImageFormat::Lum}, hints);
  if (!result.isValid()) return std::nullopt;
  return result.text();
}

}  // namespace tolvan
