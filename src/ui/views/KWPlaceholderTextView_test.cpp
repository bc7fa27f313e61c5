// The hint of the placeholder text view, delegate forwarding, and the
// bordered views' theme colours.
#include "ui/views/KWPlaceholderTextView.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWBorderedTextField.h"
#include "ui/views/KWBorderedTextView.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Delegate that vetoes a replacement of exactly "x", lets other text through, and counts change
// notices, so a test can tell a forwarded veto from a forwarded notice.
struct Refuser : platform::ui::TextViewDelegate {
  int changes = 0;
  bool shouldChangeTextInRange(platform::ui::TextView&, platform::ui::TextRange,
                               const std::string& r) override {
    return r != "x";
  }
  void textViewDidChange(platform::ui::TextView&) override { ++changes; }
};

class KWPlaceholderTextViewTest : public testing::UITest {};

// Walks one view through typed edits, attributed text and plain text in turn. Each step starts
// from the state the last one left, so the order matters.
TEST_F(KWPlaceholderTextViewTest, HintShowsExactlyWhileEmpty) {
  auto view = KWPlaceholderTextView::create({0, 0, 200, 100}, "Say something");
  view->setEditable(true);
  EXPECT_FALSE(view->placeholder().isHidden());
  view->replace({0, 0}, "a");
  EXPECT_TRUE(view->placeholder().isHidden());
  view->replace({0, 1}, "");
  EXPECT_FALSE(view->placeholder().isHidden());
  // The edit before this emptied the view, so the hint is already showing; it has to stay visible
  // although the view now has content.
  view->setAttributedText(platform::ui::AttributedString("set in code"));
  EXPECT_FALSE(view->placeholder().isHidden()) << "attributed text leaves the hint";
  view->setText("");
  EXPECT_FALSE(view->placeholder().isHidden());
  view->setText("b");
  EXPECT_TRUE(view->placeholder().isHidden());
}

TEST_F(KWPlaceholderTextViewTest, ForwardsToTheSecondDelegate) {
  auto view = KWPlaceholderTextView::create({0, 0, 200, 100}, "hint");
  view->setEditable(true);
  auto forward = std::make_shared<Refuser>();
  view->setKwDelegate(forward);
  // The refused "x" must change nothing: the count after both calls is 1, from "y" alone.
  EXPECT_FALSE(view->replace({0, 0}, "x"));
  EXPECT_TRUE(view->replace({0, 0}, "y"));
  EXPECT_EQ(forward->changes, 1);
  EXPECT_TRUE(view->placeholder().isHidden());
}

TEST_F(KWPlaceholderTextViewTest, InsetMovesTheHintAndZeroOffsetIsKept) {
  auto view = KWPlaceholderTextView::create({0, 0, 200, 100}, "hint");
  view->layoutIfNeeded();
  EXPECT_EQ(view->placeholder().frame().origin, (platform::ui::Point{0, 7}));
  // The insets run top, left, bottom, right: the hint moves to x 12, y 10, and its width is 200 -
  // 12 - 8 = 180.
  view->setTextContainerInset({10, 12, 10, 8});
  view->layoutIfNeeded();
  EXPECT_EQ(view->placeholder().frame().origin, (platform::ui::Point{12, 10}));
  EXPECT_EQ(view->placeholder().frame().width(), 180);
  view->setKeepZeroContentOffset(true);
  // With the flag on, a scroll to 40 is not kept and the offset reads zero again.
  view->setContentOffset({0, 40});
  EXPECT_EQ(view->contentOffset(), (platform::ui::Point{0, 0}));
}

TEST_F(KWPlaceholderTextViewTest, BorderedViewsFollowTheTheme) {
  auto textView = KWBorderedTextView::create({0, 0, 200, 100}, "hint");
  auto field = KWBorderedTextField::create({0, 0, 200, 40});
  field->setPlaceholder("Code");
  EXPECT_EQ(field->leftView()->frame(), (Rect{0, 0, 10, 40}));
  textView->layoutIfNeeded();
  EXPECT_EQ(textView->placeholder().frame().origin, (platform::ui::Point{10, 10}));
  // Going through both types makes at least one pass a real switch, whichever theme was current at
  // the start.
  for (auto type : {KWThemeTypeDark, KWThemeTypeLight}) {
    themes().setCurrentThemeType(type);
    // Fetched after the switch, so the expected colours belong to the theme just set.
    const auto& common = *themes().app()->common();
    EXPECT_EQ(field->placeholderColor(), common.placeholderColor());
    EXPECT_EQ(field->layer()->borderColor(), common.separatorColor());
    EXPECT_EQ(field->textColor(), common.primaryTextColor());
    EXPECT_EQ(textView->placeholder().textColor(), common.placeholderColor());
    EXPECT_EQ(textView->layer()->borderColor(), common.separatorColor());
  }
}

}  // namespace
}  // namespace tolvan
