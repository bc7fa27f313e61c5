// The capsule button with its image after the title: its size is the parts
// plus the margins and the gap, the image lies right of the title, and the
// ends are round at any height.
#include "ui/views/KWForumButton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

class KWForumButtonTest : public testing::UITest {};

TEST_F(KWForumButtonTest, SizesToTitleImageMarginsAndGapWithTheImageAfterTheTitle) {
  auto button = std::make_shared<KWForumButton>();
  button->setTitle("Quantity");
  button->setImage(platform::ui::Image::solid(platform::ui::Color::black(), {12, 12}));
  const auto title = button->titleLabel()->sizeThatFits({1e6, 1e6});
  const auto size = button->intrinsicContentSize();
  EXPECT_EQ(size.width, std::ceil(12 + title.width + 18 + 6.5 + 18));
  EXPECT_EQ(size.height, std::ceil(std::max(title.height, 12.0) + 7.5 + 7.5));
  // A wider gap widens it by as much.
  button->setSpacing(10.5);
  EXPECT_EQ(button->intrinsicContentSize().width, std::ceil(12 + title.width + 18 + 10.5 + 18));

  button->setFrame({0, 0, size.width + 40, 31});
  button->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(button->layer()->cornerRadius(), 15.5);
  const auto t = button->titleLabel()->frame(), i = button->imageView()->frame();
  EXPECT_NEAR(i.minX(), t.maxX() + 10.5, 0.01);
  EXPECT_NEAR(i.midY(), 15.5, 0.01);
  // Centred between the margins.
  EXPECT_NEAR(t.minX() - 18, (size.width + 40 - 18) - i.maxX(), 0.6);

  // Without margins (the top-up buttons) the parts alone.
  KWForumButton tight(platform::ui::EdgeInsets{0, 0, 0, 0});
  tight.setSpacing(4);
  tight.setTitle("Quantity");
  tight.setImage(platform::ui::Image::solid(platform::ui::Color::black(), {12, 12}));
  EXPECT_EQ(tight.intrinsicContentSize().width, std::ceil(12 + title.width + 4));
}

}  // namespace
}  // namespace tolvan
