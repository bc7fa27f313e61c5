/*
 * Turns a lookup picture into the float cube of a colour filter. The picture's size is checked,
 * its pixels are unpacked in row order, and they are then regrouped so that each tile lies in one
 * block. Failures return null and fill *error if the caller passed one.
 */
#include "frameworks/imageeditor/Utility/ZIELookupTableData.h"

#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/ui/Image.h"

namespace tolvan {

std::optional<std::vector<float>> ZIECreateRGBABitmapFromImage(const platform::ui::Image& image) {
  const size_t w = static_cast<size_t>(image.pixelWidth()), h = static_cast<size_t>(image.pixelHeight());
  if (w == 0 || h == 0) return std::nullopt;
  std::vector<float> out(w * h * 4);
  const uint32_t* px = image.data();
  for (size_t i = 0; i < w * h; ++i) {
    const uint32_t p = px[i];
    // Pixels are packed as 0xAARRGGBB, so 0xFF804020 becomes 128, 64, 32, 255.
    out[4 * i + 0] = static_cast<float>((p >> 16) & 0xff);
    out[4 * i + 1] = static_cast<float>((p >> 8) & 0xff);
    out[4 * i + 2] = static_cast<float>(p & 0xff);
    out[4 * i + 3] = static_cast<float>(p >> 24);
  }
  return out;
}

std::shared_ptr<const std::vector<float>> ZIELookupTableDataFromImage(const platform::ui::Image* image,
                                                                      platform::Error* error) {
  constexpr int n = kZIELookupTableDimension;
  auto fail = [&](int64_t code, const char* what) -> std::shared_ptr<const std::vector<float>> {
    if (error)
      *error =
          platform::Error(kZIELookupTableErrorDomain, code, {{platform::kLocalizedDescriptionKey, what}});
    return nullptr;
  };
  if (!image) return fail(kZIELookupTableErrorNoImage, "no lookup picture");
  const int w = image->pixelWidth(), h = image->pixelHeight();
  // Grids of 33 × 1, 11 × 3, 3 × 11 and 1 × 33 tiles pass, such as 363 × 99 pixels; 66 × 33 fails
  // with 2 tiles. The check also makes the loops below fill the cube exactly: 33 · 4356 = 143,748
  // floats.
  if (w <= 0 || h <= 0 || w % n != 0 || h % n != 0 || (w / n) * (h / n) != n) {
    return fail(kZIELookupTableErrorLayout, "lookup picture is not 33 tiles of 33 x 33 pixels");
  }
  auto pixels = ZIECreateRGBABitmapFromImage(*image);
  if (!pixels) return fail(kZIELookupTableErrorNoImage, "no pixels");
  auto cube = std::make_shared<std::vector<float>>(kZIELookupTableBytes / sizeof(float));
  const int tilesAcross = w / n, tilesDown = h / n;
  const float* src = pixels->data();
  for (int t = 0; t < tilesDown; ++t) {
    for (int y = 0; y < n; ++y) {
      // A picture row crosses all tiles of its strip, so k must run inside y for src to advance in
      // memory order.
      for (int k = 0; k < tilesAcross; ++k) {
        // A tile takes 33 · 33 · 4 = 4356 floats and one of its rows 33 · 4 = 132. In a 363 × 99
        // picture, t = 1, k = 2, y = 5 starts at (11 + 2) · 4356 + 5 · 132 = 57,288.
        float* dst =
            cube->data() + (static_cast<size_t>(t) * tilesAcross + k) * 4356 + static_cast<size_t>(y) * 132;
        for (int i = 0; i < 132; ++i) dst[i] = *src++ / 255.0f;
      }
    }
  }
  return cube;
}

}  // namespace tolvan
