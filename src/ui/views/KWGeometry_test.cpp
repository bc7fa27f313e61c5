// Colour parsing, the geometry functions and the view placement helpers.
#include "ui/views/KWGeometry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWColorAdditions.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Size;

class KWGeometryTest : public testing::UITest {};

TEST_F(KWGeometryTest, HexColoursAndMalformedText) {
  // 0x33 / 255 is 0.2. The short form #f30 doubles each digit into ff3300, so the spellings below
  // mean the same red.
  const auto red = Color::rgba(1, 0x33 / 255.0, 0, 1);
  EXPECT_EQ(colorWithRGBHex("#f30", 1), red);
  EXPECT_EQ(colorWithRGBHex("0xff3300", 1), red);
  EXPECT_EQ(colorWithRGBHex("FF3300", 1), red);
  EXPECT_EQ(colorWithRGBHex("ff3300", 0.5)->a, 0.5);
  EXPECT_EQ(colorFromHexString("#ff330080"), Color::rgba(1, 0x33 / 255.0, 0, 0x80 / 255.0));
  EXPECT_EQ(colorFromObj(nlohmann::json("ff330080")), colorFromHexString("ff330080"));
  EXPECT_EQ(colorFromObj(nlohmann::json(0xff3300)), red);
  EXPECT_EQ(colorFromObj(nlohmann::json(0x7fff3300)), red) << "only the low 24 bits";
  // Wrong digit counts, non-hex letters, an inner space and bare prefixes. The first entry is the
  // exception: its eight digits carry alpha, which colorFromHexString accepts and colorWithRGBHex
  // does not, so the loop checks only the latter for it.
  for (const char* bad :
       {"ff330080", "", "#", "0x", "ff33", "gg3300", "#12345z", "ff 300", "#f3", "0xfff0000"}) {
    SCOPED_TRACE(bad);
    if (std::string_view(bad) == "ff330080") {
      EXPECT_FALSE(colorWithRGBHex(bad, 1).has_value()) << "eight digits are not an RGB triple";
      continue;
    }
    EXPECT_FALSE(colorWithRGBHex(bad, 1).has_value());
    EXPECT_FALSE(colorFromHexString(bad).has_value());
  }
  EXPECT_FALSE(colorFromObj(nlohmann::json::array()).has_value());
  EXPECT_FALSE(colorFromObj(nlohmann::json(nullptr)).has_value());
  // 1e300 fits no integer type and converting it would be undefined, so it has to come back empty.
  EXPECT_FALSE(colorFromObj(nlohmann::json(1e300)).has_value());
  EXPECT_FALSE(colorFromObj(nlohmann::json(16724736.5)).has_value()) << "a fraction is no colour";
  // 16724736 is 0xff3300: a floating value without a fraction still counts.
  EXPECT_EQ(colorFromObj(nlohmann::json(16724736.0)), red);
}

TEST_F(KWGeometryTest, PureFunctions) {
  EXPECT_EQ(KWSizeMax({10, 40}, {30, 20}), (Size{30, 40}));
  // The origin (50, 50) plays no part: (100 - 20) / 2 = 40 and (60 - 20) / 2 = 20.
  EXPECT_EQ(KWRectCenteredInSize({50, 50, 100, 60}, {20, 20}), (Rect{40, 20, 20, 20}));
  EXPECT_EQ(KWRectClampedCenteredInSize({0, 0, 100, 60}, {200, 20}), (Rect{0, 20, 100, 20}));
  EXPECT_EQ(KWRectInterpolate({0, 0, 10, 10}, {100, 50, 30, 10}, 0.5), (Rect{50, 25, 20, 10}));
  // This one already fits and is not enlarged; the next is cut by width at ratio 2, the one after
  // by height at ratio 0.25, and the last has no area to take a ratio from.
  EXPECT_EQ(sizeFromSizeConstrained({100, 50}, {200, 200}), (Size{100, 50}));
  EXPECT_EQ(sizeFromSizeConstrained({400, 200}, {200, 200}), (Size{200, 100}));
  EXPECT_EQ(sizeFromSizeConstrained({200, 800}, {300, 200}), (Size{50, 200}));
  EXPECT_EQ(sizeFromSizeConstrained({0, 800}, {300, 200}), (Size{0, 800}));
}

TEST_F(KWGeometryTest, PlacementAndAncestors) {
  auto root = std::make_shared<platform::ui::View>(Rect{0, 0, 300, 200});
  auto child = std::make_shared<platform::ui::View>(Rect{0, 0, 40, 20});
  auto grandchild = std::make_shared<platform::ui::View>(Rect{5, 5, 10, 10});
  root->addSubview(child);
  child->addSubview(grandchild);
  centerSelf(*child);
  // 300 / 2 - 40 / 2 = 130 and 200 / 2 - 20 / 2 = 90.
  EXPECT_EQ(child->frame(), (Rect{130, 90, 40, 20}));
  centerHorizontally(*child, 7);
  EXPECT_EQ(child->frame(), (Rect{130, 7, 40, 20}));
  centerVertically(*child, 3, 10, 50);
  EXPECT_EQ(child->frame(), (Rect{3, 75, 10, 50}));
  setFrameWidth(*child, 99);
  EXPECT_EQ(child->frame(), (Rect{3, 75, 99, 50}));
  auto sublayer = std::make_shared<platform::ui::Layer>();
  child->layer()->addSublayer(sublayer);
  centerWithWidth(*sublayer, 10, 10);  // within the superlayer's bounds
  // The superlayer is the child's, now 99 × 50: 49.5 - 5 = 44.5 and 25 - 5 = 20.
  EXPECT_EQ(sublayer->frame(), (Rect{44.5, 20, 10, 10}));
  centerHorizontally(*sublayer, 2);
  EXPECT_EQ(sublayer->frame(), (Rect{44.5, 2, 10, 10}));
  centerVertically(*sublayer, 1);
  EXPECT_EQ(sublayer->frame(), (Rect{1, 20, 10, 10}));
  EXPECT_EQ(kw_commonSuperview(*child, *child), child.get());
  // The two walks see child, grandchild, root, then child again, which is the answer.
  EXPECT_EQ(kw_commonSuperview(*child, *grandchild), child.get());
  EXPECT_EQ(kw_commonSuperview(*grandchild, *root), root.get());
  platform::ui::View stranger;
  EXPECT_EQ(kw_commonSuperview(*grandchild, stranger), nullptr);

  // No window holds the tree yet; the same call gives a real frame once root is added below.
  EXPECT_EQ(kw_frameOnWindow(*grandchild), Rect{});
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  window->addSubview(root);
  root->setFrame({10, 20, 300, 200});
  // The offsets of root, child and grandchild add up: 10 + 3 + 5 = 18 and 20 + 75 + 5 = 100.
  EXPECT_EQ(kw_frameOnWindow(*grandchild), (Rect{18, 100, 10, 10}));
}

}  // namespace
}  // namespace tolvan
