/*
 * Draws four-digit captcha pictures, remembers the digits under the caller's key, and holds the
 * PNG encoder that other picture code uses as well. A request to "/image" reaches imageForKey,
 * which stores the answer that check later compares and uses up. Instances are found through a
 * registry keyed by the server's address and guarded by its own mutex, while each instance guards
 * its answers with another.
 */
#include "devserver/CaptchaImages.h"

#include <openssl/rand.h>
#include <zlib.h>

#include <array>
#include <stdexcept>

#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/PixelGlyphs.h"

namespace devserver {
namespace {

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
// The shared pointer here keeps an instance alive after install returns; the route holds only a
// weak one.
std::map<const DevServer*, std::shared_ptr<CaptchaImages>>& registry() {
  static std::map<const DevServer*, std::shared_ptr<CaptchaImages>> r;
  return r;
}

unsigned randomBelow(unsigned n) {
  unsigned char byte = 0;
  // Draws again for bytes that would favour the low remainders. For n = 10 the limit is 250: bytes
  // 250 to 255 are thrown away and each digit has exactly 25 bytes left. n must be from 1 to 256;
  // above that the limit becomes 0 and the loop never ends.
  do {
    if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("captcha: no random bytes");
  } while (byte >= 256 - 256 % n);
  return byte % n;
}

void putChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  auto put32 = [&png](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  put32(static_cast<std::uint32_t>(data.size()));
  // Marked after the length field because a PNG chunk's checksum covers type and data but not the
  // length.
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32(static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// An 8-bit PNG of the pixels (row by row): grey with 1 channel, RGB with 3, RGBA with 4.
std::vector<std::uint8_t> encodePNG(const std::vector<std::uint8_t>& pixels, int width, int height,
                                    int channels = 1) {
  std::vector<std::uint8_t> raw;
  const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(width) * channels;
  // Bad sizes or too few pixels give an empty result, which callers must treat as failure. Surplus
  // pixels are ignored. The sign tests run first, so the cast never sees a negative product.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(row * height)) return {};
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), pixels.begin() + y * row, pixels.begin() + (y + 1) * row);
  }
  // compress needs room for the worst case and then sets size to the bytes really written, hence
  // the resize afterwards.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(size);
  if (compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) return {};
  packed.resize(size);
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  // PNG numbers are big-endian: a width of 351 is written as 00 00 01 5F.
  for (std::uint32_t v : {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
  // Bit depth 8, then the colour type (6 RGBA, 2 RGB, 0 grey), then the standard compression and
  // filter methods and no interlacing.
  header.insert(header.end(), {8,
                               static_cast<std::uint8_t>(channels == 4   ? 6
                                                         : channels == 3 ? 2
                                                                         : 0),
                               0, 0, 0});
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", packed);
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace

std::vector<std::uint8_t> CaptchaImages::greyPNG(const std::vector<std::uint8_t>& pixels, int width,
                                                 int height) {
  return encodePNG(pixels, width, height, 1);
}

std::vector<std::uint8_t> CaptchaImages::rgbPNG(const std::vector<std::uint8_t>& pixels, int width,
                                                int height) {
  return encodePNG(pixels, width, height, 3);
}

std::vector<std::uint8_t> CaptchaImages::rgbaPNG(const std::vector<std::uint8_t>& pixels, int width,
                                                 int height) {
  return encodePNG(pixels, width, height, 4);
}

std::shared_ptr<CaptchaImages> CaptchaImages::install(DevServer& server) {
  auto images = std::make_shared<CaptchaImages>();
  {
    std::lock_guard lock(registryMutex());
    // Installing again on the same server replaces the entry.
    registry()[&server] = images;
  }
  std::weak_ptr<CaptchaImages> weak = images;
  server.router().get("/image", [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    auto png = self->imageForKey(r.queryParams()["key"]);
    // Empty when imageForKey refuses the key, that is, when it is empty or longer than 64
    // characters.
    if (png.empty()) return HttpResponse::text("no key", 400);
    return HttpResponse::text(std::string(png.begin(), png.end()), 200, "image/png");
  });
  return images;
}

std::shared_ptr<CaptchaImages> CaptchaImages::of(const DevServer& server) {
  std::lock_guard lock(registryMutex());
  auto it = registry().find(&server);
  return it == registry().end() ? nullptr : it->second;
}

// Each call draws new digits and replaces the stored answer, so only the latest picture for a key
// can be solved.
std::vector<std::uint8_t> CaptchaImages::imageForKey(const std::string& key) {
  if (key.empty() || key.size() > 64) return {};
  std::string answer;
  for (int i = 0; i < 4; ++i) answer.push_back(static_cast<char>('0' + randomBelow(10)));
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight), 235);
  // Each digit 3x scaled (15 x 21), shifted a little at random.
  for (int i = 0; i < 4; ++i) {
    const auto& glyph = *pixelGlyph(answer[static_cast<std::size_t>(i)]);
    // Digits are 15 wide and start 25 apart with a shift of at most 4, so they never touch: the
    // first ends at 32 at the latest and the second starts at 39 at the earliest. Ink of 20 to 79
    // stays dark against the background of 235.
    const int left = 14 + i * 25 + static_cast<int>(randomBelow(5));
    const int top = 8 + static_cast<int>(randomBelow(9));
    const auto ink = static_cast<std::uint8_t>(20 + randomBelow(60));
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        // Bit 0x10 is the leftmost of the five columns.
        if (!(glyph[static_cast<std::size_t>(row)] & (0x10 >> col))) continue;
        for (int dy = 0; dy < 3; ++dy)
          for (int dx = 0; dx < 3; ++dx) {
            const int x = left + col * 3 + dx, y = top + row * 3 + dy;
            if (x < kWidth && y < kHeight) pixels[static_cast<std::size_t>(y * kWidth + x)] = ink;
          }
      }
  }
  // Drawn after the digits so that dots can fall on the ink too. Both sides of the picture must be
  // at most 256 for randomBelow.
  for (int dot = 0; dot < 160; ++dot)
    pixels[randomBelow(kHeight) * kWidth + randomBelow(kWidth)] = static_cast<std::uint8_t>(randomBelow(200));
  {
    // Only the store needs the lock; the drawing above works on local data.
    std::lock_guard lock(mutex_);
    answers_[key] = answer;
  }
  return encodePNG(pixels, kWidth, kHeight, 1);
}

// A right answer is erased and so counts once; a wrong one leaves the stored answer in place.
bool CaptchaImages::check(const std::string& key, const std::string& text) {
  std::lock_guard lock(mutex_);
  auto it = answers_.find(key);
  if (it == answers_.end() || it->second != text) return false;
  answers_.erase(it);
  return true;
}

std::optional<std::string> CaptchaImages::answerFor(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = answers_.find(key);
  return it == answers_.end() ? std::nullopt : std::optional(it->second);
}

}  // namespace devserver
