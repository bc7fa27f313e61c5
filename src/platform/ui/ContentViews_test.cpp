// Labels, buttons and image views with the fixed-metric font (at size s a
// character is s/2 wide and a line s high).
#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/FixedMetricTextMeasurer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

class ContentViewsTest : public platform::testing::PlatformTest {
 protected:
  static std::shared_ptr<Label> label(std::string_view text, uint32_t lines = 1) {
    auto l = std::make_shared<Label>();
    l->setFont(Font::systemFont(10));
    l->setNumberOfLines(lines);
    l->setText(text);
    return l;
  }
  // A member, so the fixed metrics are in place before each test body starts and last until it
  // ends.
  ScopedTextMeasurer measurer_{std::make_shared<FixedMetricTextMeasurer>()};
};

// A width of 0 means unbounded and a line count of 0 means no limit. "Hello world" has 11
// characters, hence 55 wide on one line; at width 30 it wraps into two words of 25 each, and held
// to one line it fills the 30 with five characters and the ellipsis.
TEST_F(ContentViewsTest, LabelSizesFollowLinesAndWidth) {
  struct Case {
    const char* text;
    uint32_t lines;
    double width;
    Size expected;
  } cases[] = {
      {"Hello world", 1, 0, {55, 10}},     // unbounded
      {"Hello world", 0, 30, {25, 20}},    // wraps to two lines
      {"Hello world", 1, 30, {30, 10}},    // "Hello…"
      {"a b c d e f g", 2, 20, {20, 20}},  // cut to two lines
      {"", 0, 100, {0, 0}},
  };
  for (const auto& c : cases) {
    // The huge height leaves width and line count as the only limits, and the streamed text tells
    // which row failed.
    EXPECT_EQ(label(c.text, c.lines)->sizeThatFits({c.width, 1e9}), c.expected) << c.text << " " << c.width;
  }
  auto l = label("Hello world", 0);
  EXPECT_EQ(l->intrinsicContentSize(), (Size{55, 10}));
  // Gives intrinsicContentSize() a width to wrap at, so the same text goes from 55 × 10 to 25 ×
  // 20.
  l->setPreferredMaxLayoutWidth(30);
  EXPECT_EQ(l->intrinsicContentSize(), (Size{25, 20}));
  // The line limit passed here is 1 and wins over the label's own setting of 0, so the result is
  // one truncated line.
  EXPECT_EQ(l->textRectForBounds(Rect(0, 0, 30, 1e9), 1), Rect(0, 0, 30, 10));
  EXPECT_EQ(l->textForLookup(), "Hello world");
}

TEST_F(ContentViewsTest, LabelAppliesItsLooksToAttributedText) {
  auto l = std::make_shared<Label>();
  TextAttributes big;
  big.font = Font::systemFont(20);
  AttributedString s("ab", big);
  s.append(AttributedString("cd"));  // no font: takes the label's
  l->setFont(Font::systemFont(10));
  l->setAttributedText(s);
  // "ab" at size 20 takes 2 × 10 and "cd" at size 10 takes 2 × 5, 30 in all; the line is as high
  // as its tallest run, 20.
  EXPECT_EQ(l->sizeThatFits({0, 0}), (Size{30, 20}));
  l->setFont(Font::systemFont(12));  // now over the whole text
  // Setting the font after the text replaces the run's own font too: four characters of 6 make 24,
  // and the height falls to 12.
  EXPECT_EQ(l->sizeThatFits({0, 0}), (Size{24, 12}));
  l->setTextColor(Color::red());
  EXPECT_EQ(l->attributedText()->attributesAt(0).foregroundColor, Color::red());
}

// A width of 40 holds eight characters, so the text needs four lines: "one two", "three", "four",
// "five". Two fit, and the spare height is split evenly: (25 - 20) / 2 = 2.5 above the text.
TEST_F(ContentViewsTest, ShortLabelDropsLinesAndCentresVertically) {
  auto l = label("one two three four five", 0);
  l->setFrame(Rect(0, 0, 40, 25));  // room for two lines of 10
  const TextLayout& layout = l->currentLayout();
  ASSERT_EQ(layout.lines().size(), 2u);
  EXPECT_TRUE(layout.isTruncated());
  EXPECT_EQ(l->textOrigin(), (Point{0, 2.5}));
}

TEST_F(ContentViewsTest, TappingALinkCallsTheHandlerAndOtherTextDoesNot) {
  auto window = std::make_shared<Window>(Rect(0, 0, 200, 100));
  auto l = label("see example.com now", 0);
  AttributedString text = *l->attributedText();
  TextAttributes link;
  link.link = "https://example.com";
  link.underline = UnderlineStyle::Single;
  // The range is a start and a length: "example.com" begins at index 4 and has 11 characters. That
  // is one more than a line of width 50 can hold, so the link is broken across lines.
  text.addAttributes(link, {4, 11});
  l->setAttributedText(text);
  l->setFrame(Rect(10, 10, 50, 30));
  window->addSubview(l);
  window->layoutIfNeeded();

  std::vector<std::string> tapped;
  l->setLinkTapHandler([&](Label&, const Label::Link& link) { tapped.push_back(link.url); });
  // Stops the test here if there is no link, before a rectangle of its range is indexed.
  ASSERT_EQ(l->links().size(), 1u);
  // Lines "see ", "example.", "com now": the link starts on the second line.
  Rect first = l->currentLayout().rectsForRange({4, 11})[0];
  Point origin = l->textOrigin();
  // Text rectangles are relative to the text origin, which is relative to the label; the 10s add
  // the label's position in the window, because the driver taps in window coordinates.
  Point onLink{10 + origin.x + first.midX(), 10 + origin.y + first.midY()};
  InputDriver driver(window);
  auto tap = [&](Point p) { driver.tap(p); };
  tap(onLink);
  EXPECT_EQ(tapped, (std::vector<std::string>{"https://example.com"}));
  tap({12, 10 + origin.y + 5});  // on "see"
  EXPECT_EQ(tapped.size(), 1u);
  // linkAt() takes label coordinates, so the tap at window x = 12 becomes x = 2 here.
  EXPECT_EQ(l->linkAt({2, origin.y + 5}), std::nullopt);
}

// A state without a value of its own falls back to the normal one, separately for title, colour
// and image: the disabled button shows the normal title in the disabled colour.
TEST_F(ContentViewsTest, ButtonStatesPickTitlesColoursAndImages) {
  auto b = Button::make(ButtonType::Custom);
  b->setTitle("Send");
  b->setTitle("Sending", ControlStateHighlighted);
  b->setTitleColor(Color::red(), ControlStateDisabled);
  auto normalImage = Image::solid(Color::blue(), {20, 20});
  b->setImage(normalImage);
  EXPECT_EQ(b->currentTitle(), "Send");
  EXPECT_EQ(b->currentTitleColor(), Color::whiteColor());
  b->setHighlighted(true);
  EXPECT_EQ(b->currentTitle(), "Sending");
  // The title label must follow the state at once, without a layout pass in between.
  EXPECT_EQ(b->titleLabel()->text(), "Sending");
  EXPECT_EQ(b->textForLookup(), "Sending");
  b->setHighlighted(false);
  b->setEnabled(false);
  EXPECT_EQ(b->currentTitle(), "Send");  // no disabled title: the normal one
  EXPECT_EQ(b->titleLabel()->textColor(), Color::red());
  EXPECT_EQ(b->currentImage(), normalImage);

  auto system = Button::make(ButtonType::System);
  system->setTitle("OK");
  EXPECT_EQ(system->currentTitleColor(), system->tintColor());
}

TEST_F(ContentViewsTest, ButtonPlacesImageAndTitleWithInsets) {
  auto b = Button::make();
  b->titleLabel()->setFont(Font::systemFont(10));
  b->setTitle("OK");                                   // 10 × 10
  b->setImage(Image::solid(Color::blue(), {20, 20}));  // 20 × 20
  b->setContentEdgeInsets({5, 10, 5, 10});
  // Side by side the image and title are 20 + 10 wide and 20 high; the insets add 20 across and 10
  // down, giving 50 × 30.
  EXPECT_EQ(b->sizeThatFits({0, 0}), (Size{50, 30}));

  b->setFrame(Rect(0, 0, 100, 40));
  b->layoutIfNeeded();
  // Content (10, 5, 80, 30); the pair, 30 wide, centred at x = 35.
  EXPECT_EQ(b->imageView()->frame(), Rect(35, 10, 20, 20));
  EXPECT_EQ(b->titleLabel()->frame(), Rect(55, 15, 10, 10));
  b->setImageEdgeInsets({0, 0, 0, 10});  // shifts the image half of it to the left
  // Insets move a centred item by half their difference: 6 on the left shifts the title by 3, from
  // 55 to 58, and 4 on top shifts it by 2, from 15 to 17.
  b->setTitleEdgeInsets({4, 6, 0, 0});
  b->layoutIfNeeded();
  EXPECT_EQ(b->imageView()->frame(), Rect(30, 10, 20, 20));
  EXPECT_EQ(b->titleLabel()->frame(), Rect(58, 17, 10, 10));

  int taps = 0;
  // The subscription is kept in a variable because the action ends with it; if it were dropped,
  // the tap below wouldn't be counted.
  auto tapped = b->addAction(ControlEventTouchUpInside, [&](Control&) { ++taps; });
  auto window = std::make_shared<Window>(Rect(0, 0, 200, 100));
  window->addSubview(b);
  window->layoutIfNeeded();
  InputDriver driver(window);
  EXPECT_TRUE(driver.tapText("OK"));
  EXPECT_EQ(taps, 1);
}

// The image is 20 × 10 in a 100 × 100 box. Fit scales by the smaller ratio, 5, to 100 × 50,
// leaving 25 above and below; fill scales by the larger, 10, to 200 × 100, which overhangs by 50
// on each side. The positional modes keep the size, so centring gives (100 - 20) / 2 = 40 and (100
// - 10) / 2 = 45.
TEST_F(ContentViewsTest, ImageViewContentModes) {
  Size image{20, 10};
  Rect bounds(0, 0, 100, 100);
  struct Case {
    ContentMode mode;
    Rect expected;
  } cases[] = {
      {ContentMode::ScaleToFill, bounds},
      {ContentMode::ScaleAspectFit, Rect(0, 25, 100, 50)},
      {ContentMode::ScaleAspectFill, Rect(-50, 0, 200, 100)},
      {ContentMode::Center, Rect(40, 45, 20, 10)},
      {ContentMode::TopLeft, Rect(0, 0, 20, 10)},
      {ContentMode::BottomRight, Rect(80, 90, 20, 10)},
      {ContentMode::Left, Rect(0, 45, 20, 10)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImageView::rectForContentMode(c.mode, image, bounds), c.expected) << static_cast<int>(c.mode);
  }
}

// The source is black and the tint green, so a green pixel proves that the tint replaced the
// image's own colour.
TEST_F(ContentViewsTest, TemplateImagesDrawInTheTint) {
  auto view = std::make_shared<ImageView>(
      Image::solid(Color::black(), {4, 4})->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
  view->setTintColor(Color::green());
  ImageContext context({4, 4});
  DrawContext ctx(context.cairo(), 1);
  view->drawContent(ctx);
  EXPECT_EQ(context.image()->pixelAt(2, 2), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(view->intrinsicContentSize(), (Size{4, 4}));
}

TEST_F(ContentViewsTest, FrameAnimationStepsWithTheClockAndEnds) {
  auto still = Image::solid(Color::black());
  std::vector<std::shared_ptr<Image>> frames = {Image::solid(Color::red()), Image::solid(Color::green()),
                                                Image::solid(Color::blue())};
  auto view = std::make_shared<ImageView>(still);
  view->setAnimationImages(frames);
  // The duration covers the whole cycle: 0.3 s over three frames is 100 ms each, which is why the
  // clock advances in steps of 100 ms.
  view->setAnimationDuration(0.3);
  view->setAnimationRepeatCount(1);
  view->startAnimating();
  EXPECT_EQ(view->displayedImage(), frames[0]);
  advance(std::chrono::milliseconds(100));
  // Moving the clock only makes the frame step due; the run loop has to run before the view shows
  // it.
  runUntilIdle();
  EXPECT_EQ(view->displayedImage(), frames[1]);
  advance(std::chrono::milliseconds(100));
  runUntilIdle();
  EXPECT_EQ(view->displayedImage(), frames[2]);
  advance(std::chrono::milliseconds(100));
  runUntilIdle();
  EXPECT_FALSE(view->isAnimating());
  // After its single cycle the view goes back to the still image and doesn't stay on the last
  // frame.
  EXPECT_EQ(view->displayedImage(), still);

  view->setAnimationRepeatCount(0);  // until stopped
  view->startAnimating();
  // Ten seconds is over 33 cycles, enough to show that a repeat count of 0 doesn't end by itself.
  advance(std::chrono::seconds(10));
  runUntilIdle();
  EXPECT_TRUE(view->isAnimating());
  view->stopAnimating();
  EXPECT_EQ(view->displayedImage(), still);
}

}  // namespace
}  // namespace platform::ui
