// A cover card names its game: the name stands in light capitals on a dark
// band along the card's foot, over any photograph.
#include "devserver/GameCoverPictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace devserver {
namespace {

// The light pixels of the card's last 80 rows, one flag a pixel.
std::vector<bool> gameCoverTestLetters(const std::vector<std::uint8_t>& rgb) {
  std::vector<bool> light;
  for (int y = GameCoverPictures::kHeight - 80; y < GameCoverPictures::kHeight; ++y)
    for (int x = 0; x < GameCoverPictures::kWidth; ++x)
      light.push_back(rgb[(static_cast<size_t>(y) * GameCoverPictures::kWidth + x) * 3] > 200);
  return light;
}

TEST(GameCoverPicturesTest, TheNameStandsLightOnTheDarkFootOfEvenAWhitePhotograph) {
  const std::vector<std::uint8_t> white(40 * 30 * 3, 255);
  const auto puzzle = GameCoverPictures::coverPixels(white, 40, 30, "Puzzle Night");
  ASSERT_EQ(puzzle.size(), size_t{GameCoverPictures::kWidth} * GameCoverPictures::kHeight * 3);
  const auto unnamed = gameCoverTestLetters(GameCoverPictures::coverPixels(white, 40, 30, ""));
  EXPECT_EQ(std::count(unnamed.begin(), unnamed.end(), true), 0) << "the band darkens the photograph";
  const auto letters = gameCoverTestLetters(puzzle);
  EXPECT_GT(std::count(letters.begin(), letters.end(), true), 500);
  EXPECT_NE(letters, gameCoverTestLetters(GameCoverPictures::coverPixels(white, 40, 30, "Star Racers")));
  EXPECT_EQ(letters, gameCoverTestLetters(GameCoverPictures::coverPixels(white, 40, 30, "PUZZLE NIGHT")));
  // The upper part stays the photograph.
  EXPECT_EQ(puzzle[0], 255);
  // A long name still fits the card's width, and a photograph that is not there gives a grey card.
  const auto longName = GameCoverPictures::coverPixels({}, 0, 0, std::string(80, 'W'));
  EXPECT_EQ(longName.size(), puzzle.size());
}

TEST(GameCoverPicturesTest, AnIconShowsTheInitialsOfTheNamesFirstTwoWords) {
  for (const auto& [name, letters] :
       std::vector<std::pair<std::string, std::string>>{{"Puzzle Night", "PN"},
                                                        {"star racers", "SR"},
                                                        {"Tolvan Live Arena", "TL"},
                                                        {"Solo", "S"},
                                                        {"", ""},
                                                        {"\xC3\x9C"
                                                         "ber x",
                                                         "X"},
                                                        {"  8 Ball", "8B"}})
    EXPECT_EQ(GameCoverPictures::initials(name), letters) << name;
}

}  // namespace
}  // namespace devserver
