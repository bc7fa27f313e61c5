// Drawing a screen of shapes. The PNG is kept in the test output folder
// (ui_samples/ui_shapes_sample.png) for eyes; the checks below probe a few pixels only.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

class ViewRendererTest : public testing::PlatformTest {};

bool near(const Color& a, const Color& b, double tol = 0.02) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

std::shared_ptr<Window> sampleScreen() {
  auto w = std::make_shared<Window>(Rect{0, 0, 375, 667});
  w->setBackgroundColor(Color::whiteColor());

  // A header with a gradient sublayer and a shadow.
  auto header = std::make_shared<View>(Rect{0, 0, 375, 120});
  auto gradient = std::make_shared<GradientLayer>();
  gradient->setFrame({0, 0, 375, 120});
  gradient->colors = {*Color::fromHex("#3a7bd5"), *Color::fromHex("#00d2ff")};
  gradient->startPoint = {0, 0.5};
  gradient->endPoint = {1, 0.5};
  header->layer()->addSublayer(gradient);
  header->layer()->setShadowOpacity(0.4);
  header->layer()->setShadowOffset({0, 4});
  header->layer()->setShadowRadius(6);
  w->addSubview(header);

  // A round avatar with a border, clipping a square child.
  auto avatar = std::make_shared<View>(Rect{20, 140, 80, 80});
  avatar->setBackgroundColor(*Color::fromHex("#2c303d"));
  avatar->layer()->setCornerRadius(40);
  avatar->layer()->setBorderWidth(3);
  avatar->layer()->setBorderColor(*Color::fromHex("#ffcc00"));
  avatar->setClipsToBounds(true);
  auto inner = std::make_shared<View>(Rect{40, 40, 60, 60});
  inner->setBackgroundColor(Color::red());
  avatar->addSubview(inner);
  w->addSubview(avatar);

  // A card: rounded corners, a border, a shadow, half transparent child.
  auto card = std::make_shared<View>(Rect{120, 140, 235, 100});
  card->setBackgroundColor(Color::white(0.97));
  card->layer()->setCornerRadius(12);
  card->layer()->setShadowOpacity(0.3);
  card->layer()->setShadowRadius(8);
  card->layer()->setShadowOffset({0, 2});
  auto ghost = std::make_shared<View>(Rect{10, 10, 100, 30});
  ghost->setBackgroundColor(Color::blue());
  ghost->setAlpha(0.5);
  card->addSubview(ghost);
  w->addSubview(card);

  // A rotated square and a progress ring from a shape layer.
  auto diamond = std::make_shared<View>(Rect{40, 270, 60, 60});
  diamond->setBackgroundColor(Color::rgb255(52, 199, 89));
  diamond->setTransform(AffineTransform::rotation(M_PI / 4));
  w->addSubview(diamond);
  auto ringHost = std::make_shared<View>(Rect{150, 260, 80, 80});
  auto ring = std::make_shared<ShapeLayer>();
  ring->setFrame({0, 0, 80, 80});
  ring->path = Path::ellipse({6, 6, 68, 68});
  ring->fillColor.reset();
  ring->strokeColor = Color::rgb255(255, 59, 48);
  ring->lineWidth = 8;
  ring->lineCap = ShapeLayer::LineCap::Round;
  ring->strokeEnd = 0.7;
  ringHost->layer()->addSublayer(ring);
  w->addSubview(ringHost);

  // A masked view: a circle mask over a square.
  auto masked = std::make_shared<View>(Rect{260, 260, 80, 80});
  masked->setBackgroundColor(Color::rgb255(175, 82, 222));
  auto mask = std::make_shared<ShapeLayer>();
  mask->setFrame({0, 0, 80, 80});
  mask->path = Path::ellipse({0, 0, 80, 80});
  masked->layer()->setMask(mask);
  w->addSubview(masked);

  // The non-text controls.
  auto sw = std::make_shared<Switch>();
  sw->setCenter({60, 380});
  sw->setOn(true);
  w->addSubview(sw);
  auto slider = std::make_shared<Slider>();
  slider->setFrame({120, 365, 230, 31});
  slider->setValue(0.3);
  w->addSubview(slider);
  auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"A", "B", "C"});
  seg->setFrame({20, 420, 335, 32});
  seg->setSelectedSegmentIndex(1);
  w->addSubview(seg);
  auto progress = std::make_shared<ProgressView>();
  progress->setFrame({20, 480, 335, 4});
  progress->setProgress(0.6);
  w->addSubview(progress);
  auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::Large);
  spinner->setCenter({60, 540});
  spinner->setHidesWhenStopped(false);
  w->addSubview(spinner);
  auto pages = std::make_shared<PageControl>();
  pages->setFrame({120, 527, 200, 26});
  pages->setNumberOfPages(4);
  pages->setCurrentPage(1);
  pages->setPageIndicatorTintColor(Color::lightGray());
  pages->setCurrentPageIndicatorTintColor(Color::darkGray());
  w->addSubview(pages);
  return w;
}

TEST_F(ViewRendererTest, SampleScreenOfShapes) {
  auto screen = sampleScreen();
  auto bmp = ViewRenderer::render(*screen, 2.0);
  ASSERT_EQ(bmp->pixelWidth(), 750);
  ASSERT_EQ(bmp->pixelHeight(), 1334);
  // Gradient ends.
  EXPECT_TRUE(near(bmp->colorAt(2, 100), *Color::fromHex("#3a7bd5"), 0.03));
  EXPECT_TRUE(near(bmp->colorAt(746, 100), *Color::fromHex("#00d2ff"), 0.03));
  // The avatar: its fill, its border, its clipped corner child, and the
  // white beyond its rounded corner.
  EXPECT_TRUE(near(bmp->colorAt(100, 320), *Color::fromHex("#2c303d")));
  EXPECT_TRUE(near(bmp->colorAt(120, 282), *Color::fromHex("#ffcc00")));
  EXPECT_TRUE(near(bmp->colorAt(160, 400), Color::red()));
  EXPECT_TRUE(near(bmp->colorAt(196, 436), Color::whiteColor()));  // red clipped by the circle
  EXPECT_TRUE(near(bmp->colorAt(42, 282), Color::whiteColor()));
  // Half transparent blue over the card's near-white.
  Color ghost = bmp->colorAt(2 * 150, 2 * 160);
  EXPECT_NEAR(ghost.b, 0.985, 0.02);
  EXPECT_NEAR(ghost.r, 0.485, 0.02);
  // The shadow darkens just below the card.
  Color shadow = bmp->colorAt(2 * 230, 2 * 243);
  EXPECT_LT(shadow.r, 0.95);
  // The rotated square reaches the corners of its diamond, not of its frame.
  EXPECT_TRUE(near(bmp->colorAt(2 * 70, 2 * 268), Color::rgb255(52, 199, 89)));
  EXPECT_TRUE(near(bmp->colorAt(2 * 42, 2 * 272), Color::whiteColor()));
  // The mask: the square's corner is cut away, its middle shows.
  EXPECT_TRUE(near(bmp->colorAt(2 * 262, 2 * 262), Color::whiteColor()));
  EXPECT_TRUE(near(bmp->colorAt(2 * 300, 2 * 300), Color::rgb255(175, 82, 222)));

  auto path = testing::testOutputDir("ui_samples") / "ui_shapes_sample.png";
  EXPECT_EQ(ViewRenderer::writePNG(*screen, path, 2.0), std::nullopt);
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  auto bad = ViewRenderer::writePNG(*screen, tempDir() / "missing-dir" / "x.png");
  ASSERT_TRUE(bad.has_value());
  EXPECT_TRUE(bad->is(kImageErrorDomain, kImageErrorFile)) << bad->describe();
}

}  // namespace
// Screen-sized frames are drawn into the buffer of a frame that is gone: the
// next starts clear, and a frame still held keeps its own pixels.
TEST_F(ViewRendererTest, AFrameDrawnIntoAKeptBufferStartsClearAndAHeldFrameKeepsItsPixels) {
  auto red = std::make_shared<View>(Rect(0, 0, 375, 667));
  red->setBackgroundColor(Color::red());
  auto clear = std::make_shared<View>(Rect(0, 0, 375, 667));
  auto small = std::make_shared<View>(Rect(0, 0, 20, 10));
  const uint32_t* dropped = nullptr;
  {
    auto first = ViewRenderer::render(*red, 2.0);
    ASSERT_EQ(first->pixelAt(10, 10), (Pixel{255, 0, 0, 255}));
    dropped = first->data();
  }
  auto second = ViewRenderer::render(*clear, 2.0);
  EXPECT_EQ(second->data(), dropped);  // the buffer of the frame that was dropped
  EXPECT_EQ(second->pixelAt(10, 10), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(second->pixelAt(749, 1333), (Pixel{0, 0, 0, 0}));
  // While `second` is held, a new frame gets a buffer of its own.
  auto third = ViewRenderer::render(*red, 2.0);
  EXPECT_NE(third->data(), second->data());
  EXPECT_EQ(second->pixelAt(10, 10), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(third->pixelAt(10, 10), (Pixel{255, 0, 0, 255}));
  // A small picture is no frame: drawn as before, at its own size.
  auto tiny = ViewRenderer::render(*small, 1.0);
  EXPECT_EQ(tiny->pixelWidth(), 20);
  EXPECT_EQ(tiny->pixelHeight(), 10);
}

}  // namespace platform::ui
