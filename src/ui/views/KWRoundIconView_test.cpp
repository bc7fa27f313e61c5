// The round icon: defaults, a given size and padding, and switching modes.
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWRoundIconView.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWRoundIconViewTest : public testing::PopupTest {};

// The size of 61 with padding 3 gives odd numbers that are easy to trace: the disc is 61 - 6 = 55,
// the image 55 * 0.7 = 38.5, and the centre and ring radius are 30.5.
TEST_F(KWRoundIconViewTest, SizesPaddingAndModes) {
  // Both -1 and 0 must fall back to the defaults, 84 and 4.
  KWRoundIconView plain({0, 0, 84, 84}, -1, 0);
  EXPECT_DOUBLE_EQ(plain.intrinsicContentSize().width, 84);
  EXPECT_DOUBLE_EQ(plain.padding(), 4);

  auto icon = std::make_shared<KWRoundIconView>(Rect{0, 0, 61, 61}, 61, 3);
  root->view()->addSubview(icon);
  icon->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(icon->intrinsicContentSize().height, 61);
  EXPECT_EQ(icon->iconBackgroundView()->frame(), (Rect{3, 3, 55, 55}));
  EXPECT_NEAR(icon->iconImageView()->frame().width(), 55 * 0.7, 1e-9);
  EXPECT_NEAR(icon->iconImageView()->frame().midX(), 30.5, 1e-9);
  EXPECT_DOUBLE_EQ(icon->layer()->cornerRadius(), 30.5);

  icon->setContentViewMode(1);
  // A mode change only marks the view for layout, so frames are read after forcing a pass.
  icon->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(icon->iconBackgroundView()->frame().height(), 0);
  EXPECT_EQ(icon->iconImageView()->frame(), (Rect{0, 0, 61, 61}));
  EXPECT_DOUBLE_EQ(icon->layer()->borderWidth(), 0);
  // Going back to the ring proves that the zero height and the full-size image of the plain mode
  // leave nothing behind.
  icon->setContentViewMode(0);
  icon->layoutIfNeeded();
  EXPECT_EQ(icon->iconBackgroundView()->frame(), (Rect{3, 3, 55, 55}));
  EXPECT_NEAR(icon->iconImageView()->frame().width(), 55 * 0.7, 1e-9);
  EXPECT_DOUBLE_EQ(icon->layer()->borderWidth(), KWTheme::pixel());
}

}  // namespace
}  // namespace tolvan
