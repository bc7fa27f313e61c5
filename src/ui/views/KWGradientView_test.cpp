// The gradient view keeps exactly one gradient, at the bottom, sized to itself.
#include <gtest/gtest.h>

#include "platform/ui/GradientLayer.h"
#include "platform/ui/Layer.h"
#include "ui/views/KWGradientView.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

class KWGradientViewTest : public testing::PopupTest {};

TEST_F(KWGradientViewTest, SecondGradientReplacesTheFirstAndFollowsTheSize) {
  auto view = std::make_shared<KWGradientView>();
  EXPECT_EQ(view->frame(), platform::ui::Rect{});
  // Stands for other content; it is added before any gradient, so a gradient comes first only if
  // it is inserted at index 0.
  auto other = std::make_shared<platform::ui::Layer>();
  view->layer()->addSublayer(other);
  view->setFrame({0, 0, 100, 40});
  auto first = std::make_shared<platform::ui::GradientLayer>();
  auto second = std::make_shared<platform::ui::GradientLayer>();
  view->updateWithGradient(first);
  view->updateWithGradient(second);
  const auto& layers = view->layer()->sublayers();
  // The two are other and second: the first gradient must be gone, not merely covered.
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0], second);
  view->setFrame({0, 0, 200, 80});
  // The new size reaches the gradient through layoutSubviews, which this runs.
  view->layoutIfNeeded();
  EXPECT_EQ(second->frame(), (platform::ui::Rect{0, 0, 200, 80}));
}

}  // namespace
}  // namespace tolvan
