#pragma once
// A game's cover card as the game select shows it: the game's photograph,
// cropped to the card's shape (32 wide to 35 high), with the game's name in
// capitals on a dark band along its foot, so that a card says which game it
// is; and its icon: the photograph's centre, darkened, under the initials of
// the name's first two words. Letters the font lacks are left as spaces.

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

struct GameCoverPictures {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 350;
  static constexpr int kIconSide = 120;
  // The card's PNG from a photograph's RGB pixels (`width` × `height` × 3).
  static std::vector<std::uint8_t> cover(const std::vector<std::uint8_t>& rgb, std::uint32_t width,
                                         std::uint32_t height, const std::string& name);
  static std::vector<std::uint8_t> icon(const std::vector<std::uint8_t>& rgb, std::uint32_t width,
                                        std::uint32_t height, const std::string& name);
  // The initials an icon shows ("Puzzle Night": "PN").
  static std::string initials(const std::string& name);
  // The RGB pixels of the card (exposed for tests).
  static std::vector<std::uint8_t> coverPixels(const std::vector<std::uint8_t>& rgb, std::uint32_t width,
                                               std::uint32_t height, const std::string& name);
};

}  // namespace devserver
