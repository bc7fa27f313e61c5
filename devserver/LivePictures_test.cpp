// The live pictures' kinds as the app receives them: PNGs of the asked
// size, discs (gift icons, stickers, avatars and team logos) with an alpha
// channel so that nothing shows around them on a dark theme, and no picture
// for names outside the drawn set.
#include "devserver/LivePictures.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

struct PngHeader {
  std::uint32_t width = 0, height = 0;
  int colourType = -1;  // 2 RGB, 6 RGB with alpha
};

PngHeader pngHeaderOf(const std::vector<std::uint8_t>& png) {
  PngHeader header;
  // The signature, then the IHDR chunk: length, type, width, height, depth, colour type.
  if (png.size() < 26 || png[1] != 'P' || png[12] != 'I' || png[13] != 'H') return header;
  auto be32 = [&](size_t at) {
    return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 | std::uint32_t(png[at + 2]) << 8 |
           png[at + 3];
  };
  header.width = be32(16);
  header.height = be32(20);
  header.colourType = png[25];
  return header;
}

TEST(LivePicturesTest, DiscsCarryAlphaOtherPicturesTheirSizeAndUnknownNamesNone) {
  struct Case {
    const char* path;
    std::uint32_t width, height;
    int colourType;
  };
  for (const auto& c : std::vector<Case>{{"/gift/rose.png", 64, 64, 6},
                                         {"/pic/1001.png", 96, 96, 6},
                                         {"/pic/tteam_3.png", 96, 96, 6},
                                         {"/sticker/501.png", 96, 96, 6},
                                         {"/thumb/Live-thumbnail.jpg", 320, 192, 2},
                                         {"/panel_img/about_750x420.png", 750, 420, 2},
                                         {"/zub/game_images/net_error.png", 120, 120, 6}}) {
    const auto png = LivePictures::pictureForPath(c.path);
    ASSERT_TRUE(png) << c.path;
    const auto header = pngHeaderOf(*png);
    EXPECT_EQ(header.width, c.width) << c.path;
    EXPECT_EQ(header.height, c.height) << c.path;
    EXPECT_EQ(header.colourType, c.colourType) << c.path;
  }
  for (const char* path : {"/gift/../x.png", "/gift/rose.jpg", "/thumb/a b.jpg", "/panel_img/x_0x5.png"})
    EXPECT_FALSE(LivePictures::pictureForPath(path)) << path;
}

}  // namespace
}  // namespace devserver
