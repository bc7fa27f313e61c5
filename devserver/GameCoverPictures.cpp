#include "devserver/GameCoverPictures.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "devserver/CaptchaImages.h"
#include "devserver/DemoPhotos.h"

namespace devserver {
namespace {

// Capitals and digits, five columns by seven rows, the high bit the left.
constexpr std::array<std::array<std::uint8_t, 7>, 36> kGameCoverPicturesGlyphs = {{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
}};

const std::array<std::uint8_t, 7>* gameCoverPicturesGlyph(char c) {
  const unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= 'A' && u <= 'Z') return &kGameCoverPicturesGlyphs[u - 'A'];
  if (u >= '0' && u <= '9') return &kGameCoverPicturesGlyphs[26 + (u - '0')];
  return nullptr;
}

// The text centred across a canvas `width` × `height`, its top at `top`.
void gameCoverPicturesText(std::vector<std::uint8_t>& rgb, int width, int height, const std::string& text,
                           int top, int scale, std::uint8_t level) {
  const int advance = 6 * scale;
  const int left = (width - static_cast<int>(text.size()) * advance + scale) / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto* glyph = gameCoverPicturesGlyph(text[i]);
    if (!glyph) continue;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (!((*glyph)[static_cast<size_t>(row)] & (0x10 >> col))) continue;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) {
            const int x = left + static_cast<int>(i) * advance + col * scale + dx;
            const int y = top + row * scale + dy;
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
  const int scale = std::clamp((kWidth - 2 * margin) / (6 * chars), 1, 6);
  const int top = kHeight - kBand + (kBand - 7 * scale) / 2;
  gameCoverPicturesText(card, kWidth, kHeight, name, top + std::max(1, scale / 2), scale, 0);
  gameCoverPicturesText(card, kWidth, kHeight, name, top, scale, 255);
  return card;
}

std::string GameCoverPictures::initials(const std::string& name) {
  std::string out;
  bool atWordStart = true;
  for (char c : name) {
    const bool drawn = gameCoverPicturesGlyph(c) != nullptr;
    if (drawn && atWordStart && out.size() < 2)
      out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    atWordStart = c == ' ';
  }
  return out;
}

std::vector<std::uint8_t> GameCoverPictures::icon(const std::vector<std::uint8_t>& rgb, std::uint32_t width,
                                                  std::uint32_t height, const std::string& name) {
  auto square = rgb.empty() || !width || !height
                    ? std::vector<std::uint8_t>(static_cast<size_t>(kIconSide) * kIconSide * 3, 96)
                    : DemoPhotos::scaled(rgb, width, height, kIconSide, kIconSide);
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
