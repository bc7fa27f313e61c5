// Small shared controls: the underline button's colours and layout, the
// bordered buttons, the user row's layout and the layoutable button's blocks.
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWBorderedButtonFactory.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWUnderlineButton.h"
#include "ui/views/KWUserTableViewCell.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::Rect;

class KWSharedControlsTest : public testing::PopupTest {};

// The insets are given as top, left, bottom, right. With a 200 × 40 button and {0, 8, 0, 6}, the
// text starts at 8 and the disclosure button ends at 200 − 6 = 194. The underline ignores the
// insets: it is 1 pt high across the full width, at 40 − 1 = 39.
TEST_F(KWSharedControlsTest, UnderlineButtonColoursAndLayout) {
  auto button = std::make_shared<KWUnderlineButton>(Rect{20, 100, 200, 40});
  button->setText("See all");
  button->setContentInsets({0, 8, 0, 6});
  root->view()->addSubview(button);
  root->view()->layoutIfNeeded();
  const Color red = *Color::fromHex("#F45D5C");
  // Highlighted and disabled share this grey, so the highlight is switched off and red is checked
  // again before the button is disabled. Otherwise the last check could pass on a leftover
  // highlight.
  const Color grey = *Color::fromHex("#CECECE");
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->textLabel()->textColor(), red);
  button->setHighlighted(true);
  EXPECT_EQ(button->textLabel()->textColor(), grey);
  button->setHighlighted(false);
  EXPECT_EQ(button->textLabel()->textColor(), red);
  button->setEnabled(false);
  EXPECT_EQ(button->textLabel()->textColor(), grey);

  EXPECT_EQ(button->underline()->frame(), (Rect{0, 39, 200, 1}));
  EXPECT_DOUBLE_EQ(button->textLabel()->frame().minX(), 8);
  EXPECT_DOUBLE_EQ(button->disclosureButton()->frame().maxX(), 194);
  EXPECT_DOUBLE_EQ(button->textLabel()->frame().maxX(), button->disclosureButton()->frame().minX() - 10);
  EXPECT_DOUBLE_EQ(button->textLabel()->frame().midY(), 20);
  // The intrinsic size is the label's alone: neither the insets, the 10 pt gap nor the disclosure
  // button is counted.
  EXPECT_EQ(button->intrinsicContentSize(), button->textLabel()->intrinsicContentSize());
  // No setNeedsLayout follows, so this also checks that changing the insets is enough to get a new
  // layout: 20 on the left, 200 − 0 = 200 on the right.
  button->setContentInsets({0, 20, 0, 0});
  root->view()->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(button->textLabel()->frame().minX(), 20);
  EXPECT_DOUBLE_EQ(button->disclosureButton()->frame().maxX(), 200);
}

TEST_F(KWSharedControlsTest, BorderedButtons) {
  const Color red = *Color::fromHex("#E72F2F");
  const Color blue = *Color::fromHex("#2244AA");
  struct Case {
    std::shared_ptr<platform::ui::Button> button;
    Color border, title;
  };
  const Rect frame{10, 10, 120, 36};
  // The three ways to call the factory: no colour gives red for both, one colour serves border and
  // title alike, and two colours are border first, then title. The last case uses two different
  // colours so that a swap would show.
  const std::vector<Case> cases = {
      {borderedButtonWithFrame(frame), red, red},
      {borderedButtonWithFrame(frame, blue), blue, blue},
      {borderedButtonWithFrame(frame, blue, red), blue, red},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.button->frame(), frame);
    EXPECT_DOUBLE_EQ(c.button->layer()->cornerRadius(), 3);
    EXPECT_DOUBLE_EQ(c.button->layer()->borderWidth(), 1);
    EXPECT_EQ(c.button->layer()->borderColor(), c.border);
    EXPECT_EQ(c.button->titleColor(platform::ui::ControlStateNormal), c.title);
    EXPECT_TRUE(c.button->clipsToBounds());
  }
}

TEST_F(KWSharedControlsTest, UserCellLayout) {
  auto cell = RZElementCell::make<KWUserTableViewCell>(platform::ui::TableViewCellStyle::Default, "user");
  cell->setFrame({0, 0, 375, KWUserTableViewCell::requiredHeight()});
  cell->title()->setText("Mira");
  // 400 letters without a space are far wider than the row, so the subtitle must wrap and reach
  // its line limit.
  cell->subtitle()->setText(std::string(400, 'w'));
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->icon()->frame(), (Rect{10, 9.5, 46, 46}));
  // The icon ends at 10 + 46 = 56 and the text starts 15 pt later, at 71. A width of 294 brings it
  // to 365, which leaves 10 pt at the right edge of 375.
  EXPECT_DOUBLE_EQ(cell->title()->frame().width(), 294);
  EXPECT_DOUBLE_EQ(cell->title()->frame().minX(), 71);
  EXPECT_DOUBLE_EQ(cell->subtitle()->frame().minY(), cell->title()->frame().maxY());
  // Title and subtitle form one block centred on the icon.
  EXPECT_DOUBLE_EQ(cell->title()->frame().minY() - 9.5, 55.5 - cell->subtitle()->frame().maxY());
  // A subtitle that needs more lines shows two.
  platform::ui::Label oneLine;
  oneLine.setFont(cell->subtitle()->font());
  oneLine.setText("w");
  // One letter in the subtitle's own font gives the height of one line, so the check follows the
  // font instead of a fixed number. It allows 1 pt of difference.
  const double line = oneLine.sizeThatFits({294, 1000}).height;
  EXPECT_NEAR(cell->subtitle()->frame().height(), 2 * line, 1);
  EXPECT_EQ(cell->borderStyle(), 2u);
  EXPECT_EQ(cell->title()->textColor(), currentAppTheme()->common()->primaryTextColor());

  // The accessory width takes the place of the 10 pt right margin and is not added to it: 375 − 40
  // = 335, and 335 − 71 = 264.
  cell->setCellAccessoryWidth(40);
  cell->setNeedsLayout();
  cell->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(cell->subtitle()->frame().width(), 264);
}

TEST_F(KWSharedControlsTest, LayoutableButtonBlocks) {
  auto plain = std::make_shared<KWLayoutableButton>();
  // Without any blocks set, the layoutable button must place its title exactly as a stock custom
  // button with the same frame and title does.
  auto reference = platform::ui::Button::make(platform::ui::ButtonType::Custom);
  for (const auto& b : {std::static_pointer_cast<platform::ui::Button>(plain), reference}) {
    b->setFrame({0, 0, 80, 40});
    b->setTitle("Go", platform::ui::ControlStateNormal);
    b->layoutIfNeeded();
  }
  EXPECT_EQ(plain->titleLabel()->frame(), reference->titleLabel()->frame());

  int calls = 0;
  plain->setLayoutImageView([](KWLayoutableButton&) { return Rect{1, 2, 3, 4}; });
  plain->setLayoutBlock([&](KWLayoutableButton&) { ++calls; });
  // The button was already laid out above, so the blocks run here only if setting them asks for a
  // new layout. Two setters still lead to one pass, hence one call.
  plain->layoutIfNeeded();
  EXPECT_EQ(plain->imageView()->frame(), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tolvan
