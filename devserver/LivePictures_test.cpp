// The live pictures' kinds as the app receives them: PNGs of the asked
// size, discs (gift icons, stickers, avatars and team logos) with an alpha
// channel so that nothing shows around them on a dark theme, and no picture
// for names outside the drawn set.
#include "devserver/LivePictures.h"

#include <gtest/gtest.h>

#include <set>

#include "devserver/GiftPictures.h"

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
  for (const auto& c : std::vector<Case>{{"/gift/rose.png", 96, 96, 6},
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

// Where a picture is drawn at all: its alpha, one byte a pixel.
std::vector<std::uint8_t> livePicturesTestShape(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> alpha;
  for (size_t i = 3; i < rgba.size(); i += 4) alpha.push_back(rgba[i] > 127);
  return alpha;
}

// Gifts and stickers were one disc each in another colour: a person could
// not tell a rose from a cake. Each is now its own drawing, told apart by
// its outline alone, on a clear ground.
TEST(LivePicturesTest, EachGiftAndStickerIsADrawingOfItsOwnOutlineOnAClearGround) {
  constexpr int kSide = 48;
  auto onClearGround = [](const std::vector<std::uint8_t>& rgba) {
    return rgba.size() == size_t{kSide} * kSide * 4 && rgba[3] == 0 && rgba[rgba.size() - 1] == 0 &&
           rgba[(size_t{kSide} * kSide / 2 + kSide / 2) * 4 + 3] == 255;
  };
  // The gifts differ in outline (the present is any name not drawn).
  auto names = GiftPictures::drawnGifts();
  names.push_back("balloon");
  std::set<std::vector<std::uint8_t>> outlines;
  for (const auto& name : names) {
    const auto rgba = GiftPictures::gift(name, kSide);
    EXPECT_TRUE(onClearGround(rgba)) << name;
    outlines.insert(livePicturesTestShape(rgba));
  }
  EXPECT_EQ(outlines.size(), names.size());
  EXPECT_EQ(GiftPictures::gift("Rose", kSide), GiftPictures::gift("rose", kSide))
      << "the catalogue's own name";
  // The demo's stickers are faces all, each with its own features.
  std::set<std::vector<std::uint8_t>> faces;
  for (std::uint64_t id : {501, 502, 601, 701, 702, 703}) {
    const auto rgba = GiftPictures::sticker(id, kSide);
    EXPECT_TRUE(onClearGround(rgba)) << id;
    faces.insert(rgba);
  }
  EXPECT_EQ(faces.size(), 6u);
}

}  // namespace
}  // namespace devserver
