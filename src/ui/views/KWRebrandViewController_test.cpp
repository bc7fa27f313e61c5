// The theme choice pop-up: card layout, radio choice, OK applying light or
// dark, and every other way out closing without a change.
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWRebrandOkayButton.h"
#include "ui/views/KWRebrandRadio.h"
#include "ui/views/KWRebrandViewController.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Each test starts with the pop-up already presented, made with a setter that records every type
// it is given in `applied`. Tests can then check which type was applied, how often, or that none
// was, without changing the theme itself.
class KWRebrandViewControllerTest : public testing::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    popup = KWRebrandViewController::create([this](KWThemeType type) { applied.push_back(type); });
    present(popup);
    // A fatal failure here keeps the test body from running, as its taps and frames would mean
    // nothing without a presented pop-up.
    ASSERT_EQ(root->presentedViewController(), popup);
  }
  bool closed() { return root->presentedViewController() == nullptr; }

  std::shared_ptr<KWRebrandViewController> popup;
  std::vector<KWThemeType> applied;
};

// The numbers fit a window of 375 by 667: 375 less the inset of 40 on both sides is 295, and half
// of 667 is 333.5.
TEST_F(KWRebrandViewControllerTest, CardLayout) {
  const Rect card = inWindow(*popup->contentView());
  EXPECT_DOUBLE_EQ(card.minX(), 40);
  EXPECT_DOUBLE_EQ(card.width(), 295);
  EXPECT_DOUBLE_EQ(card.midY(), 333.5);
  EXPECT_DOUBLE_EQ(popup->switchDayNightModeLbl()->frame().minY(), 31);
  const Rect day = popup->dayBanner()->frame();
  const Rect night = popup->nightBanner()->frame();
  // Both pictures come out 118.5 wide: day runs from 25 to 143.5 and night from 151.5 to 270,
  // which leaves 8 points around the card's middle at 147.5.
  EXPECT_DOUBLE_EQ(day.minX(), 25);
  EXPECT_DOUBLE_EQ(day.maxX(), 295 / 2.0 - 4);
  EXPECT_DOUBLE_EQ(night.minX(), 295 / 2.0 + 4);
  EXPECT_DOUBLE_EQ(night.maxX(), 270);
  EXPECT_DOUBLE_EQ(day.height(), night.height());
  EXPECT_DOUBLE_EQ(popup->divider()->frame().minY(), day.maxY());
  EXPECT_DOUBLE_EQ(popup->dayRadio()->frame().midX(), day.midX());
  EXPECT_DOUBLE_EQ(popup->dayRadio()->frame().height(), popup->dayRadio()->radio()->frame().height() + 20);
  const Rect ok = popup->okBtn()->frame();
  EXPECT_GE(ok.width(), 103);
  EXPECT_DOUBLE_EQ(ok.midX(), 295 / 2.0);
  EXPECT_DOUBLE_EQ(ok.maxY(), card.height() - 10);
  EXPECT_DOUBLE_EQ(popup->okBtn()->layer()->cornerRadius(), ok.height() / 2);
  const Rect close = popup->closeBtn()->frame();
  EXPECT_DOUBLE_EQ(close.maxX(), 295);
  EXPECT_DOUBLE_EQ(close.minY(), 0);
  const auto closeImage = popup->closeBtn()->imageView()->frame();
  // The 15 extra points are split evenly, 7.5 on each side of the image, which the centre check on
  // the next line confirms.
  EXPECT_DOUBLE_EQ(close.width(), closeImage.width() + 15);
  EXPECT_DOUBLE_EQ(closeImage.midX(), close.width() / 2);
}

TEST_F(KWRebrandViewControllerTest, OkWithoutChoiceAppliesLight) {
  EXPECT_TRUE(popup->dayRadio()->selected());
  EXPECT_FALSE(popup->nightRadio()->selected());
  ASSERT_TRUE(driver->tap(*popup->dayRadio()));  // tapping the selected radio keeps it
  settle();
  EXPECT_TRUE(popup->dayRadio()->selected());
  ASSERT_TRUE(driver->tap(*popup->okBtn()));
  settle();
  // Comparing the whole vector also proves that the setter ran exactly once.
  EXPECT_EQ(applied, std::vector<KWThemeType>{KWThemeTypeLight});
  EXPECT_TRUE(closed());
}

TEST_F(KWRebrandViewControllerTest, NightThenOkAppliesDark) {
  ASSERT_TRUE(driver->tap(*popup->nightRadio()));
  settle();
  EXPECT_FALSE(popup->dayRadio()->selected());
  EXPECT_TRUE(popup->nightRadio()->selected());
  ASSERT_TRUE(driver->tap(*popup->okBtn()));
  settle();
  EXPECT_EQ(applied, std::vector<KWThemeType>{KWThemeTypeDark});
  EXPECT_TRUE(closed());
}

TEST_F(KWRebrandViewControllerTest, OtherWaysOutChangeNothing) {
  struct Case {
    const char* name;
    // The point is worked out from the live pop-up when its case runs, because every case after
    // the first gets a new pop-up.
    std::function<platform::ui::Point(KWRebrandViewController&)> where;
  };
  const std::vector<Case> cases = {
      {"close button", [](KWRebrandViewController& p) { return inWindow(*p.closeBtn()).center(); }},
      {"card's empty area",
       [](KWRebrandViewController& p) {
         // Five points in from the corner is inside the card but clear of the title, which starts
         // at 31, and of the pictures, which start at 25.
         const Rect card = inWindow(*p.contentView());
         return platform::ui::Point{card.minX() + 5, card.minY() + 5};
       }},
      {"dimmed background",
       [](KWRebrandViewController&) {
         // This point is left of the card, whose edge is at 40.
         return platform::ui::Point{10, 10};
       }},
  };
  for (const auto& c : cases) {
    // The first case uses the pop-up from SetUp; later ones find the pointer reset by the round
    // before and present a new one.
    if (!popup) {
      popup = KWRebrandViewController::create([this](KWThemeType type) { applied.push_back(type); });
      present(popup);
    }
    driver->tap(c.where(*popup));
    settle();
    EXPECT_TRUE(closed()) << c.name;
    popup.reset();
  }
  // One check after the loop covers all cases, since every pop-up here records into the same
  // vector.
  EXPECT_TRUE(applied.empty());
}

// Without a setter, OK works on the window's theme manager. The choice made here matches the type
// in use, so the theme must come out as it went in.
TEST_F(KWRebrandViewControllerTest, DefaultSetterLeavesAnUnchangedTheme) {
  auto& manager = themes();
  const KWThemeType before = manager.currentThemeType();
  auto own = KWRebrandViewController::create();
  // The pop-up from SetUp is cleared away so that the closing check at the end is about `own`.
  popup->dismissViewController(false);
  settle();
  present(own);
  // Day is preselected even under a dark theme, so night has to be picked there for OK to ask for
  // the type already in use.
  if (before == KWThemeTypeDark) own->didTapNight();
  own->didTapOk();
  settle();
  EXPECT_EQ(manager.currentThemeType(), before);
  EXPECT_TRUE(closed());
}

}  // namespace
}  // namespace tolvan
