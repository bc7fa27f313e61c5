/*
 * Reads and rewrites raw 32-bit ARGB pixels, and finds image sizes by parsing file headers.
 * Cropping and greyscale draw into a fresh context, so the source image stays unchanged.
 * sizeForRefImage feeds a growing prefix of the file to imageSizeFromHeader, which uses an empty
 * size to mean that no answer was found.
 */
#include "util/ui/ImageSampling.h"

#include <cmath>
#include <fstream>

#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Size;

std::shared_ptr<Image> imageWithColor(const Color& color) {
  return Image::solid(color, {1, 1}, 1);
}

platform::Result<std::vector<Color>> getRGBAsAtX(const Image& image, int32_t x, int32_t y, int32_t count) {
  int64_t w = image.pixelWidth(), h = image.pixelHeight();
  // 64-bit arithmetic keeps y * w from overflowing. A run may go on into the next rows, but x must
  // lie in its own row. In a 2 × 1 bitmap, two pixels from (1, 0) give 1 + 2 > 2 and are refused.
  int64_t start = int64_t{y} * w + x;
  if (x < 0 || y < 0 || count < 0 || x >= w || start + count > w * h) {
    return platform::Error::described(platform::kCocoaErrorDomain, 1, "Pixel range out of bounds");
  }
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    uint32_t p = image.data()[start + i];
    auto byte = [&](int shift) { return ((p >> shift) & 0xFF) / 255.0; };
    out.push_back(Color::rgba(byte(16), byte(8), byte(0), byte(24)));
  }
  return out;
}

std::shared_ptr<Image> kw_croppedWithRect(const Image& image, const platform::ui::Rect& rect, double scale) {
  platform::ui::ImageContext context(rect.size, scale > 0 ? scale : 1);
  // The negative offset puts the rectangle's corner at the context's origin; whatever falls
  // outside the context is cut off.
  context.drawImage(image, platform::ui::Rect(-rect.x(), -rect.y(), image.size().width, image.size().height));
  return context.image();
}

std::shared_ptr<Image> kw_greyscaleImage(const Image& image) {
  Size size = image.size();
  platform::ui::ImageContext context(size, 1);
  context.drawImage(image, platform::ui::Rect(0, 0, size.width, size.height));
  auto out = context.image();
  uint32_t* pixels = out->mutableData();
  size_t n = static_cast<size_t>(out->pixelWidth()) * out->pixelHeight();
  for (size_t i = 0; i < n; ++i) {
    uint32_t p = pixels[i];
    // Luminosity of the premultiplied colour over black: the grey of its luminance.
    double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // The weights add up to 1, so white stays 255; pure red gives 76.5, rounded to 77.
    auto grey = static_cast<uint32_t>(std::clamp(std::lround(0.3 * r + 0.59 * g + 0.11 * b), 0L, 255L));
    pixels[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
  }
  return out;
}

namespace {

uint32_t be16(const uint8_t* p) {
  return uint32_t{p[0]} << 8 | p[1];
}
uint32_t be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// 0xC4, 0xC8 and 0xCC lie in the frame range but do not start a frame, so they carry no size.
bool isStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

Size imageSizeFromHeader(std::span<const uint8_t> d) {
  static constexpr uint8_t kPNG[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover the 8-byte signature, the chunk's length and type, then width at 16 and height
  // at 20.
  if (d.size() >= 24 && std::equal(std::begin(kPNG), std::end(kPNG), d.begin()) &&
      std::equal(d.begin() + 12, d.begin() + 16, "IHDR")) {
    return {static_cast<double>(be32(&d[16])), static_cast<double>(be32(&d[20]))};
  }
  if (d.size() >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
    size_t i = 2;
    while (i + 4 <= d.size()) {
      if (d[i] != 0xFF) return {};
      uint8_t marker = d[i + 1];
      if (marker == 0xFF) {  // fill byte
        ++i;
        continue;
      }
      // These markers stand alone with no length field after them.
      if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
        i += 2;
        continue;
      }
      if (marker == 0xD9 || marker == 0xDA) return {};  // end of image or scan data before a frame
      uint32_t length = be16(&d[i + 2]);
      if (length < 2) return {};
      if (isStartOfFrame(marker)) {
        // After the marker come length (2 bytes), precision (1), height (2) and width (2), hence 9
        // bytes in all, with height before width.
        if (i + 9 > d.size() || length < 7) return {};
        return {static_cast<double>(be16(&d[i + 7])), static_cast<double>(be16(&d[i + 5]))};
      }
      // The length counts its own two bytes but not the marker's two.
      i += 2 + length;
    }
  }
  return {};
}

Size sizeForRefImage(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  // The frame header of a JPEG follows its metadata segments (each at most
  // 64 KiB): read a little first, more only when the header runs on.
  std::vector<uint8_t> head;
  for (size_t limit : {size_t{64} << 10, size_t{1} << 20}) {
    size_t had = head.size();
    head.resize(limit);
    in.read(reinterpret_cast<char*>(head.data() + had), static_cast<std::streamsize>(limit - had));
    head.resize(had + static_cast<size_t>(in.gcount()));
    Size size = imageSizeFromHeader(head);
    // Fewer bytes than the limit means the file has ended, so a second read could add nothing.
    if (size.width > 0 || head.size() < limit) return size;
  }
  return {};
}

}  // namespace tolvan
