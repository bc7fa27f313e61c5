/*
 * Blurs a copy of the pixels with running averages, across and then down in each pass, so the
 * source image is untouched and a larger radius adds little work per pixel.
 */
#include "profiles/screens/KWImageBlur.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/ui/Image.h"

namespace tolvan {
namespace {

// One horizontal and one vertical sliding-window pass over premultiplied
// words; each channel is averaged on its own, so the result stays premultiplied.
void boxPass(std::vector<uint32_t>& px, int w, int h, int r, bool horizontal) {
  const int lines = horizontal ? h : w;
  const int len = horizontal ? w : h;
  std::vector<uint32_t> line(static_cast<size_t>(len));
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> uint32_t& {
      return horizontal ? px[static_cast<size_t>(l) * w + i] : px[static_cast<size_t>(i) * w + l];
    };
    std::array<uint64_t, 4> sum{};
    auto add = [&](uint32_t v, int sign) {
      // A sign of -1 wraps in unsigned arithmetic, which still subtracts correctly because the
      // value removed was added earlier.
      for (int c = 0; c < 4; ++c) sum[c] += static_cast<uint64_t>(sign) * ((v >> (c * 8)) & 0xff);
    };
    // The window is clamped at the edges: the edge pixel repeats.
    for (int i = -r; i <= r; ++i) add(at(std::clamp(i, 0, len - 1)), 1);
    const uint64_t n = static_cast<uint64_t>(2 * r + 1);
    // Results go to line first, since the window still reads unblurred pixels. With r = 1, values
    // 0, 30, 60 give 30/3, 90/3 and 150/3, so 10, 30, 50.
    for (int i = 0; i < len; ++i) {
      uint32_t v = 0;
      for (int c = 0; c < 4; ++c) v |= static_cast<uint32_t>(sum[c] / n) << (c * 8);
      line[static_cast<size_t>(i)] = v;
      add(at(std::clamp(i + r + 1, 0, len - 1)), 1);
      add(at(std::clamp(i - r, 0, len - 1)), -1);
    }
    for (int i = 0; i < len; ++i) at(i) = line[static_cast<size_t>(i)];
  }
}

}  // namespace

std::shared_ptr<platform::ui::Image> kw_blurredImage(const platform::ui::Image& image, int radius,
                                                     int passes) {
  const int w = image.pixelWidth();
  const int h = image.pixelHeight();
  auto out = std::make_shared<platform::ui::Image>(w, h, image.scale());
  if (w <= 0 || h <= 0) return out;
  std::vector<uint32_t> px(image.data(), image.data() + static_cast<size_t>(w) * h);
  // Points become pixels, cut to a whole number: radius 10 at scale 2 is 20. At 0 the image is
  // copied unblurred.
  const int r = std::max(0, static_cast<int>(radius * image.scale()));
  for (int p = 0; p < passes && r > 0; ++p) {
    boxPass(px, w, h, r, true);
    boxPass(px, w, h, r, false);
  }
  std::copy(px.begin(), px.end(), out->mutableData());
  return out;
}

}  // namespace tolvan
