// Switches drawn from the look cache: the copied picture is the switch as
// drawn, every input of the look gets a picture of its own, and a switch
// off the device pixel grid, or on a surface that scales by itself, is
// drawn as before.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LookCache.h"
#include "platform/ui/Switch.h"
#include "platform/ui/ViewRenderer.h"

namespace platform::ui {
namespace {

class LookCacheTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    LookCache::forThisThread().clear();
  }
  void TearDown() override {
    LookCache::forThisThread().clear();
    PlatformTest::TearDown();
  }
};

// The same switch, drawn every time.
class DrawnSwitch : public Switch {
 public:
  bool lookKey(std::vector<double>&) const override { return false; }
};

// As the app's themed switches: a background, rounded and clipped.
void style(Switch& s) {
  s.setBackgroundColor(Color::whiteColor());
  s.layer()->setCornerRadius(15.5);
  s.setClipsToBounds(true);
}

// The switch on a dark canvas at `origin` (points), drawn at scale 2.
std::shared_ptr<Image> drawOnCanvas(const std::shared_ptr<Switch>& s, Point origin) {
  auto canvas = std::make_shared<View>(Rect{0, 0, 80, 44});
  canvas->setBackgroundColor(Color::rgb255(40, 40, 40));
  s->setFrame({origin, s->bounds().size});
  canvas->addSubview(s);
  return ViewRenderer::render(*canvas, 2);
}

int largestDifference(const Image& a, const Image& b) {
  int most = 0;
  for (int y = 0; y < a.pixelHeight(); ++y) {
    for (int x = 0; x < a.pixelWidth(); ++x) {
      Pixel p = a.pixelAt(x, y), q = b.pixelAt(x, y);
      most = std::max(
          {most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
    }
  }
  return most;
}

TEST_F(LookCacheTest, EveryLookIsCopiedAsItIsDrawn) {
  // Each variant changes one input of the look from the first; all share
  // the cache, so a look that took another's picture shows here.
  struct Variant {
    std::string name;
    std::function<void(Switch&)> change;
  };
  const std::vector<Variant> variants = {
      {"plain", [](Switch&) {}},
      {"on", [](Switch& s) { s.setOn(true); }},
      {"on tint",
       [](Switch& s) {
         s.setOn(true);
         s.setOnTintColor(Color::rgb255(0, 122, 255));
       }},
      {"off tint", [](Switch& s) { s.setOffTintColor(Color::rgb255(255, 149, 0)); }},
      {"thumb tint", [](Switch& s) { s.setThumbTintColor(Color::rgb255(255, 45, 85)); }},
      {"background", [](Switch& s) { s.setBackgroundColor(Color::rgb255(88, 86, 214)); }},
      {"corners", [](Switch& s) { s.layer()->setCornerRadius(4); }},
      {"no clipping", [](Switch& s) { s.setClipsToBounds(false); }},
      {"border",
       [](Switch& s) {
         s.layer()->setBorderWidth(2);
         s.layer()->setBorderColor(Color::rgb255(255, 204, 0));
       }},
      {"size",
       [](Switch& s) {
         s.setFrame({0, 0, 41, 25});
       }},
  };
  for (int pass = 0; pass < 2; ++pass) {  // the second pass copies every picture
    for (const auto& v : variants) {
      auto drawn = std::make_shared<DrawnSwitch>();
      auto copied = std::make_shared<Switch>();
      for (Switch* s : {static_cast<Switch*>(drawn.get()), static_cast<Switch*>(copied.get())}) {
        style(*s);
        v.change(*s);
      }
      // Drawing onto the canvas and compositing the picture round alike to
      // within one level.
      EXPECT_LE(largestDifference(*drawOnCanvas(drawn, {10, 6}), *drawOnCanvas(copied, {10, 6})), 1)
          << v.name << ", pass " << pass;
    }
  }
  EXPECT_EQ(LookCache::forThisThread().entries(), variants.size());
}

TEST_F(LookCacheTest, ASwitchOffThePixelGridIsDrawn) {
  auto drawn = std::make_shared<DrawnSwitch>();
  auto other = std::make_shared<Switch>();
  style(*drawn);
  style(*other);
  // A quarter point is half a device pixel at scale 2; a half point is a whole one.
  EXPECT_EQ(largestDifference(*drawOnCanvas(drawn, {10.25, 6}), *drawOnCanvas(other, {10.25, 6})), 0);
  EXPECT_EQ(LookCache::forThisThread().entries(), 0u);
  drawOnCanvas(other, {10.5, 6});
  EXPECT_EQ(LookCache::forThisThread().entries(), 1u);
}

TEST_F(LookCacheTest, ASurfaceThatScalesByItselfGetsTheSwitchDrawn) {
  // Drawn at scale 1 into a surface of device scale 2: the picture of
  // scale 1 would come out stretched.
  auto draw = [](const std::shared_ptr<Switch>& s) {
    style(*s);
    s->setFrame({{10, 6}, s->bounds().size});
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 88);
    cairo_surface_set_device_scale(surface, 2, 2);
    cairo_t* cr = cairo_create(surface);
    DrawContext ctx(cr, 2);
    ViewRenderer::drawView(ctx, *s);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<uint32_t> pixels;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < 88; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
      pixels.insert(pixels.end(), row, row + 160);
    }
    cairo_surface_destroy(surface);
    return pixels;
  };
  EXPECT_EQ(draw(std::make_shared<DrawnSwitch>()), draw(std::make_shared<Switch>()));
  EXPECT_EQ(LookCache::forThisThread().entries(), 0u);
}

}  // namespace
}  // namespace platform::ui
