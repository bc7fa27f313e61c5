// Count and image badges: visibility by count, text, sizes and pill colour.
#include "ui/views/KWCustomBadge.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/UITestFixture.h"
#include "util/ui/TextMeasuring.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Size;

class KWCustomBadgeTest : public testing::UITest {};

// Starts from a hidden zero count, so the loop also proves that a later count brings the badge
// back.
TEST_F(KWCustomBadgeTest, CountBadgeSizesFollowTheText) {
  auto badge = KWCustomBadge::create({0, 0, 20, 20}, KWCustomBadge::kTypeCount);
  EXPECT_EQ(badge->center(), (platform::ui::Point{0, 0}));
  EXPECT_TRUE(badge->imageView().isHidden());
  EXPECT_FALSE(badge->textLabel().isHidden());
  badge->setBadgeCount(0);
  EXPECT_TRUE(badge->isHidden());
  for (uint64_t count : {9u, 99u, 1000u, 1234u}) {
    SCOPED_TRACE(count);
    badge->setBadgeCount(count);
    EXPECT_FALSE(badge->isHidden());
    const auto text = std::to_string(count);
    EXPECT_EQ(badge->textLabel().text(), text);
    const double width = rectSizeWithFont(text, badge->textLabel().font(), {1e9, 20}).width;
    // Digits take one byte each in UTF-8, so the byte length equals the character count that
    // desiredSize adds.
    EXPECT_EQ(badge->desiredSize(), (Size{width + 10 + text.size(), 20}));
    const auto intrinsic = badge->intrinsicContentSize();
    EXPECT_EQ(intrinsic.height, 20);
    EXPECT_GE(intrinsic.width, 20);
  }
  badge->setFrame({0, 0, 40, 20});
  badge->layoutIfNeeded();
  // Half of the height 20; the label below loses 6 points on each side, 40 - 12 = 28.
  EXPECT_EQ(badge->layer()->cornerRadius(), 10);
  EXPECT_EQ(badge->textLabel().frame(), (Rect{6, 0, 28, 20}));
}

TEST_F(KWCustomBadgeTest, PillColourOnlyWhenGivenOrReset) {
  auto badge = KWCustomBadge::create({}, KWCustomBadge::kTypeCount);
  // Zero alpha: construction alone gives the pill no colour, and red appears once the reset asks
  // for it.
  EXPECT_EQ(badge->backgroundColor().a, 0);
  badge->resetBackgroundColors();
  EXPECT_EQ(badge->backgroundColor(), Color::red());
  badge->setBadgeColor(Color::blue());
  badge->setTextColor(Color::black());
  EXPECT_EQ(badge->backgroundColor(), Color::blue());
  EXPECT_EQ(badge->textLabel().textColor(), Color::black());
  // The second reset finds a stored colour, so it must restore blue and not fall back to red.
  badge->resetBackgroundColors();
  EXPECT_EQ(badge->backgroundColor(), Color::blue());
}

// The setters are called on the wrong type on purpose: each must return before storing, so the
// getters still give the initial values.
TEST_F(KWCustomBadgeTest, ImageBadgeIgnoresCountBadgeSettings) {
  auto badge = KWCustomBadge::create({0, 0, 30, 30}, KWCustomBadge::kTypeImage);
  EXPECT_FALSE(badge->imageView().isHidden());
  EXPECT_TRUE(badge->textLabel().isHidden());
  EXPECT_NE(badge->image(), nullptr) << "the red indicator by default";
  badge->setBadgeText("12");
  badge->setBadgeColor(Color::blue());
  badge->setTextColor(Color::black());
  // The count itself is stored for an image badge, but it must not turn into text, which the empty
  // badgeText below confirms.
  badge->setBadgeCount(5);
  EXPECT_EQ(badge->badgeText(), "");
  EXPECT_FALSE(badge->badgeColor().has_value());
  EXPECT_EQ(badge->textColor(), Color::whiteColor());
  EXPECT_EQ(badge->desiredSize(), (Size{10, 10}));
  // A null image is passed on to the image view and replaces the default one.
  badge->setImage(nullptr);
  EXPECT_EQ(badge->imageView().image(), nullptr);

  // 3 is neither known type, so nothing is shown and the desired size is zero.
  auto other = KWCustomBadge::create({}, 3);
  EXPECT_EQ(other->desiredSize(), (Size{0, 0}));
  EXPECT_TRUE(other->imageView().isHidden());
  EXPECT_TRUE(other->textLabel().isHidden());
}

}  // namespace
}  // namespace tolvan
