/*
 * Draws a game's name or initials over its photograph and encodes the result as a PNG. A card and
 * an icon take the same path: scale the photograph or fall back to plain grey, darken the part
 * behind the letters, then stamp the text twice, a black shadow first and white on top. The text
 * routine writes straight into the RGB buffer it is given, so the darkening has to come before it.
 * No state is kept between calls.
 */
#include "devserver/GameCoverPictures.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "devserver/CaptchaImages.h"
#include "devserver/DemoPhotos.h"
#include "devserver/PixelGlyphs.h"

namespace devserver {
namespace {

// The text centred across a canvas `width` × `height`, its top at `top`.
void gameCoverPicturesText(std::vector<std::uint8_t>& rgb, int width, int height, const std::string& text,
                           int top, int scale, std::uint8_t level) {
  // A glyph is 5 dots wide and one empty dot follows it, hence 6 dots a letter.
  const int advance = 6 * scale;
  // The added `scale` takes off the gap after the last letter. "Puzzle Night" at scale 4 on 320
  // pixels: (320 - 288 + 4) / 2 = 18. The cast to int lets a text wider than the canvas give a
  // negative start.
  const int left = (width - static_cast<int>(text.size()) * advance + scale) / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto* glyph = pixelGlyph(text[i]);
    // A letter without a glyph still takes its place, because x is reckoned from the index.
    if (!glyph) continue;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        // Bit 4 of a glyph row is its leftmost dot.
        if (!((*glyph)[static_cast<size_t>(row)] & (0x10 >> col))) continue;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) {
            const int x = left + static_cast<int>(i) * advance + col * scale + dx;
            const int y = top + row * scale + dy;
            // Clips text that overruns: 80 letters at scale 1 need 480 pixels on a 320 pixel card.
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            auto* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = p[1] = p[2] = level;
          }
      }
  }
}

}  // namespace

std::vector<std::uint8_t> GameCoverPictures::coverPixels(const std::vector<std::uint8_t>& rgb,
                                                         std::uint32_t width, std::uint32_t height,
                                                         const std::string& name) {
  auto card = rgb.empty() || !width || !height
                  ? std::vector<std::uint8_t>(static_cast<size_t>(kWidth) * kHeight * 3, 96)
                  : DemoPhotos::scaled(rgb, width, height, kWidth, kHeight);
  // The band: the photograph darkened to a third along the card's foot.
  constexpr int kBand = 84;
  for (int y = kHeight - kBand; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) {
        auto& v = card[(static_cast<size_t>(y) * kWidth + x) * 3 + c];
        v = static_cast<std::uint8_t>(v / 3);
      }
  // As large as the card's width allows, at most 6 pixels a dot, with a shadow.
  const int margin = 16;
  const int chars = std::max<int>(1, static_cast<int>(name.size()));
  // 12 letters give 288 / 72 = 4. Beyond 48 letters the division gives 0, which the clamp lifts to
  // 1.
  const int scale = std::clamp((kWidth - 2 * margin) / (6 * chars), 1, 6);
  const int top = kHeight - kBand + (kBand - 7 * scale) / 2;
  // The shadow goes first, lower by half a dot and at least one pixel, so that the white letters
  // cover it.
  gameCoverPicturesText(card, kWidth, kHeight, name, top + std::max(1, scale / 2), scale, 0);
  gameCoverPicturesText(card, kWidth, kHeight, name, top, scale, 255);
  return card;
}

std::string GameCoverPictures::initials(const std::string& name) {
  std::string out;
  bool atWordStart = true;
  for (char c : name) {
    const bool drawn = pixelGlyph(c) != nullptr;
    if (drawn && atWordStart && out.size() < 2)
      out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    // Any character but a space ends the word start, even one that cannot be drawn. A word that
    // opens with such a character therefore gives no initial at all.
    atWordStart = c == ' ';
  }
  return out;
}

std::vector<std::uint8_t> GameCoverPictures::icon(const std::vector<std::uint8_t>& rgb, std::uint32_t width,
                                                  std::uint32_t height, const std::string& name) {
  auto square = rgb.empty() || !width || !height
                    ? std::vector<std::uint8_t>(static_cast<size_t>(kIconSide) * kIconSide * 3, 96)
                    : DemoPhotos::scaled(rgb, width, height, kIconSide, kIconSide);
  // The whole square is darkened here, not just a band, since the letters stand in its middle.
  for (auto& v : square) v = static_cast<std::uint8_t>(v / 2);
  const std::string letters = initials(name);
  constexpr int kScale = 8;  // two letters: 88 of the 120 pixels
  const int top = (kIconSide - 7 * kScale) / 2;
  gameCoverPicturesText(square, kIconSide, kIconSide, letters, top + kScale / 2, kScale, 0);
  gameCoverPicturesText(square, kIconSide, kIconSide, letters, top, kScale, 255);
  return CaptchaImages::rgbPNG(square, kIconSide, kIconSide);
}

std::vector<std::uint8_t> GameCoverPictures::cover(const std::vector<std::uint8_t>& rgb, std::uint32_t width,
                                                   std::uint32_t height, const std::string& name) {
  return CaptchaImages::rgbPNG(coverPixels(rgb, width, height, name), kWidth, kHeight);
}

}  // namespace devserver
