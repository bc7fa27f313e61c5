// A screen-sized tree with texts, colours, corners and images, drawn to a PNG
// in the test output folder (ui_samples/sample_screen.png) for eyes. Only a few
// pixels are checked: the drawing is not compared pixel by pixel.
#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewRenderer.h"

namespace platform::ui {
namespace {

class SampleScreenTest : public platform::testing::PlatformTest {};

// Drawn in points on a 40 × 40 canvas at scale 2. The fills overlap in order, so the two dark
// shapes lie on top of the orange ground.
std::shared_ptr<Image> avatar() {
  ImageContext context({40, 40}, 2);
  context.fill(Color::rgb255(255, 170, 60), Rect(0, 0, 40, 40));
  context.fill(Color::rgb255(90, 60, 30), Rect(12, 10, 16, 16));
  context.fill(Color::rgb255(90, 60, 30), Rect(6, 28, 28, 12));
  return context.image();
}

// Sets no frame: the caller has to place the label before it can show.
std::shared_ptr<Label> label(const std::string& text, const Font& font, const Color& color,
                             uint32_t lines = 1) {
  auto l = std::make_shared<Label>();
  l->setFont(font);
  l->setTextColor(color);
  l->setNumberOfLines(lines);
  l->setText(text);
  return l;
}

TEST_F(SampleScreenTest, DrawsTextsColoursCornersAndImages) {
  auto screen = std::make_shared<View>(Rect(0, 0, 375, 667));
  screen->setBackgroundColor(Color::rgb255(242, 242, 247));

  auto bar = std::make_shared<View>(Rect(0, 0, 375, 64));
  bar->setBackgroundColor(Color::rgb255(37, 37, 37));
  auto title = label("Settings", Font::named("HelveticaNeue-Medium", 17), Color::whiteColor());
  title->setTextAlignment(TextAlignment::Center);
  title->setFrame(Rect(0, 20, 375, 44));
  bar->addSubview(title);
  screen->addSubview(bar);

  auto card = std::make_shared<View>(Rect(15, 80, 345, 200));
  card->setBackgroundColor(Color::whiteColor());
  // The rounded corner is what the pixel check near the card's top left relies on.
  card->layer()->setCornerRadius(12);
  card->layer()->setBorderWidth(1);
  card->layer()->setBorderColor(Color::rgb255(220, 220, 220));
  screen->addSubview(card);

  auto face = std::make_shared<ImageView>(avatar());
  face->setFrame(Rect(15, 15, 50, 50));
  face->setContentMode(ContentMode::ScaleAspectFill);
  face->setClipsToBounds(true);
  // Half of the 50-point side, so together with the clipping above the square picture shows as a
  // circle.
  face->layer()->setCornerRadius(25);
  card->addSubview(face);

  // The emoji with a skin tone and the mixed scripts below are there to be looked at; no pixel
  // check reads this part of the card.
  auto name = label("Sam Sample 👍🏽", Font::named("HelveticaNeue-Bold", 17), Color::rgb255(37, 37, 37));
  name->setFrame(Rect(80, 18, 250, 22));
  card->addSubview(name);
  auto status = label("在线 · online · ออนไลน์", Font::named("HelveticaNeue", 14), Color::gray());
  status->setFrame(Rect(80, 42, 250, 20));
  card->addSubview(status);

  TextAttributes body;
  body.font = Font::named("HelveticaNeue", 15);
  body.foregroundColor = Color::rgb255(37, 37, 37);
  AttributedString text(
      "Long text wraps over several lines and ends with a tail that does not fit, "
      "with a link to example.com in the middle and more words after it.",
      body);
  TextAttributes link;
  link.link = "https://example.com";
  link.foregroundColor = Color::systemBlue();
  link.underline = UnderlineStyle::Single;
  // The range counts UTF-16 units, so the position is searched for in the UTF-16 text; 11 is the
  // length of "example.com". Changing the link's text means changing both.
  auto at = static_cast<uint32_t>(text.utf16().find(u"example.com"));
  text.addAttributes(link, {at, 11});
  auto bodyLabel = std::make_shared<Label>();
  bodyLabel->setNumberOfLines(3);
  bodyLabel->setAttributedText(text);
  bodyLabel->setFrame(Rect(15, 80, 315, 60));
  card->addSubview(bodyLabel);

  // As a template the image gives only its shape, and the tint set below replaces the black. The
  // check for (52, 199, 89) fails if the tint is not applied.
  auto icon = std::make_shared<ImageView>(
      Image::solid(Color::black(), {20, 20})->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
  icon->setTintColor(Color::rgb255(52, 199, 89));
  icon->setFrame(Rect(15, 155, 20, 20));
  card->addSubview(icon);

  auto button = Button::make();
  button->setTitle("Send message");
  // Caps of 4 on each side of a 9-point image leave one point in the middle to stretch: 4 + 1 + 4.
  button->setBackgroundImage(Image::solid(Color::systemBlue(), {9, 9})->resizableWithCapInsets({4, 4, 4, 4}));
  button->layer()->setCornerRadius(8);
  button->setClipsToBounds(true);
  button->setFrame(Rect(200, 150, 130, 36));
  card->addSubview(button);

  auto image = ViewRenderer::render(*screen, 2);
  // 375 × 667 points at scale 2. These are assertions that stop the test, since the pixel checks
  // below depend on this size.
  ASSERT_EQ(image->pixelWidth(), 750);
  ASSERT_EQ(image->pixelHeight(), 1334);
  Error error;
  ASSERT_TRUE(writeImageFile(*image, testing::testOutputDir("ui_samples") / "sample_screen.png",
                             ImageFormat::PNG, &error))
      << error.describe();

  EXPECT_EQ(image->pixelAt(10, 10), (Pixel{37, 37, 37, 255}));                    // the bar
  // Coordinates are points times 2. The card starts at (15, 80) with radius 12, so its corner
  // circle is centred on (27, 92); (16, 81) lies about 15.6 points from there, outside the curve,
  // and must show the screen's background.
  EXPECT_EQ(image->pixelAt(2 * 16, 2 * 81), (Pixel{242, 242, 247, 255}));         // outside a round corner
  // The card's origin plus the icon's frame puts the icon at (30, 235) to (50, 255), so this reads
  // its left edge.
  EXPECT_EQ(image->pixelAt(2 * 30, 2 * 250), (Pixel{52, 199, 89, 255}));          // the tinted icon
  // The button covers (215, 230) to (345, 266). The two points lie near opposite corners but
  // inside the rounding, so equal pixels mean the stretched image fills it evenly.
  EXPECT_EQ(image->pixelAt(2 * 218, 2 * 235), image->pixelAt(2 * 340, 2 * 258));  // button background
  // Some ink of the title text in the bar, and of the body text in the card.
  auto inkIn = [&](Rect r, Pixel background) {
    // Counts each pixel that differs from the background, including the soft edges of glyphs.
    int ink = 0;
    for (int y = int(r.minY() * 2); y < int(r.maxY() * 2); ++y) {
      for (int x = int(r.minX() * 2); x < int(r.maxX() * 2); ++x) ink += image->pixelAt(x, y) != background;
    }
    return ink;
  };
  EXPECT_GT(inkIn(Rect(150, 30, 75, 25), Pixel{37, 37, 37, 255}), 100);
  // This area holds 600 × 120 = 72,000 pixels, so 500 is a low bar: it shows that text was drawn
  // without depending on exact glyph shapes.
  EXPECT_GT(inkIn(Rect(30, 160, 300, 60), Pixel{255, 255, 255, 255}), 500);
}

}  // namespace
}  // namespace platform::ui
