// Small view helpers: alert values equal by type, screen visibility without
// loading the view, safe-area constraints, the scroll view's whole-content
// picture, layer search and the image placements of buttons.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertBaseDummyViewController.h"
#include "ui/views/KWAlertViewValue.h"
#include "ui/views/KWButtonAdditions.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWViewAdditions.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::EdgeInsets;
using platform::ui::Rect;
using platform::ui::View;

class KWViewAdditionsTest : public testing::PopupTest {};

TEST_F(KWViewAdditionsTest, AlertValuesAreEqualByTypeAlone) {
  const KWAlertViewValue a("Sure", 0), b("Fine", 0);
  auto& english = *KWLanguage::sharedInstance();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_TRUE(a.isOk());
  EXPECT_EQ(KWAlertViewValue::ok(english), a);
  EXPECT_EQ(KWAlertViewValue::ok(english).title(), "OK");
  EXPECT_TRUE(KWAlertViewValue::cancel(english).isCancel());
  EXPECT_NE(KWAlertViewValue::cancel(english), a);
  EXPECT_EQ(KWAlertViewValue::cancel(english).hash(), 1u);
}

TEST_F(KWViewAdditionsTest, VisibilityNeverLoadsTheView) {
  auto screen = std::make_shared<KWAlertBaseDummyViewController>();
  EXPECT_FALSE(isViewVisible(*screen));
  EXPECT_FALSE(screen->isViewLoaded());
  EXPECT_EQ(screen->preferredStatusBarStyle(), platform::ui::StatusBarStyle::LightContent);
  EXPECT_FALSE(screen->shouldAutorotate());

  EXPECT_TRUE(isViewVisible(*root));
  root->view()->setHidden(true);
  EXPECT_FALSE(isViewVisible(*root));
  auto detached = std::make_shared<platform::ui::ViewController>();
  detached->view();
  EXPECT_FALSE(isViewVisible(*detached));
}

TEST_F(KWViewAdditionsTest, SafeAreaConstraintsPinTheFourEdges) {
  window->setWindowSafeAreaInsets({44, 0, 34, 0});
  auto child = std::make_shared<View>();
  root->view()->addSubview(child);
  child->makeConstraints([&](platform::ui::ConstraintMaker& make) {
    auto made = kw_safeAreaConstraintsWithMaker(*root, make);
    made[0]->offset(1);  // the statements can still be refined in the block
  });
  window->layoutIfNeeded();
  EXPECT_EQ(child->frame(), (Rect{0, 45, 375, 667 - 45 - 34}));
}

TEST_F(KWViewAdditionsTest, ScrollScreenshotTakesTheContentNotTheVisiblePart) {
  auto scroll = std::make_shared<platform::ui::ScrollView>(Rect{0, 0, 100, 100});
  scroll->setContentSize({100, 300});
  auto top = std::make_shared<View>(Rect{0, 0, 100, 100});
  top->setBackgroundColor(Color::red());
  auto middle = std::make_shared<View>(Rect{0, 100, 100, 100});
  middle->setBackgroundColor(Color::blue());
  scroll->addSubview(top);
  scroll->addSubview(middle);
  root->view()->addSubview(scroll);
  scroll->setContentOffset({0, 100});

  auto picture = kw_screenshotWithFrame(*scroll, Rect{0, 0, 100, 50});
  ASSERT_TRUE(picture);
  EXPECT_DOUBLE_EQ(picture->size().width, 100);
  EXPECT_DOUBLE_EQ(picture->size().height, 50);
  const auto c = picture->colorAt(picture->pixelWidth() / 2, picture->pixelHeight() / 2);
  EXPECT_GT(c.r, 0.9);
  EXPECT_LT(c.b, 0.1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 100);
  EXPECT_EQ(scroll->frame(), (Rect{0, 0, 100, 100}));
  // The view form shows only what is visible: the middle.
  auto visible = kw_screenshotWithFrame(static_cast<View&>(*scroll), Rect{0, 0, 100, 50});
  ASSERT_TRUE(visible);
  EXPECT_GT(visible->colorAt(visible->pixelWidth() / 2, visible->pixelHeight() / 2).b, 0.9);
}

TEST_F(KWViewAdditionsTest, LayerSearchAndDescriptionNest) {
  auto outer = std::make_shared<View>(Rect{0, 0, 10, 10});
  auto plain = std::make_shared<View>();
  plain->addSubview(std::make_shared<View>());
  outer->addSubview(plain);
  EXPECT_EQ(recursivelyFindLayerOfClass(*outer, typeid(platform::ui::Layer)), outer->layer().get());
  EXPECT_EQ(recursivelyFindLayerOfClass(*outer, typeid(platform::ui::GradientLayer)), nullptr);
  EXPECT_EQ(kw_recursiveDescription(*outer),
            "(<View: frame = (0 0; 10 10)>(<View: frame = (0 0; 0 0)>(<View: frame = (0 0; 0 0)>)))");
}

TEST_F(KWViewAdditionsTest, ImagePositionsSetTheThreeInsets) {
  auto button = platform::ui::Button::make();
  button->setFrame({0, 0, 200, 80});
  button->setImage(platform::ui::Image::solid(Color::red(), {20, 10}));
  button->setTitle("Go");
  const auto title = button->titleLabel()->sizeThatFits({0, 0});
  const double tw = title.width, th = title.height;

  setImagePosition(*button, KWImagePositionTop, 6);
  EXPECT_EQ(button->imageEdgeInsets(), (EdgeInsets{-(3 + 5), tw / 2, 3 + 5, -tw / 2}));
  EXPECT_EQ(button->titleEdgeInsets(), (EdgeInsets{3 + th / 2, -10, -(3 + th / 2), 10}));
  EXPECT_EQ(
      button->contentEdgeInsets(),
      (EdgeInsets{8, -std::min(20.0, tw) / 2, 5 + th + 3 - std::max(10.0, th), -std::min(20.0, tw) / 2}));
  setImagePosition(*button, KWImagePositionRight, 6);
  EXPECT_EQ(button->imageEdgeInsets(), (EdgeInsets{0, 3 + tw, 0, -(3 + tw)}));
  EXPECT_EQ(button->contentEdgeInsets(), (EdgeInsets{0, 3, 0, 3}));
  setImagePosition(*button, 7, 6);  // unknown: unchanged
  EXPECT_EQ(button->contentEdgeInsets(), (EdgeInsets{0, 3, 0, 3}));

  button->layoutIfNeeded();
  const auto image = button->imageView()->frame().size;
  const auto label = button->titleLabel()->frame().size;
  centerWithPadding(*button, 4);
  EXPECT_EQ(button->titleEdgeInsets(), (EdgeInsets{0, -image.width, -(image.height + 4), 0}));
  EXPECT_EQ(button->imageEdgeInsets(), (EdgeInsets{-(label.height + 4), 0, 0, -label.width}));
}

}  // namespace
}  // namespace tolvan
