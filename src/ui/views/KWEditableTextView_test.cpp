// The editing box's rules while typing and pasting, and the label view's height.
#include "ui/views/KWEditableTextView.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWLabelView.h"
#include "util/ui/TextMeasuring.h"

namespace tolvan {
namespace {

using platform::ui::Rect;
using platform::ui::TextRange;

// Counts the callbacks, so a test can tell a refused edit from one that was applied.
struct RecordingDelegate : KWEditableTextViewDelegate {
  int changes = 0, returns = 0, begins = 0;
  void editableTextViewDidChange(KWEditableTextView&) override { ++changes; }
  void editableTextViewDidTapReturn(KWEditableTextView&) override { ++returns; }
  void editableTextViewDidBeginEditing(KWEditableTextView&) override { ++begins; }
};

class KWEditableTextViewTest : public testing::UITest {
 protected:
  // The options are given by position in the tests: byte limit, multi-line, trimming, empty
  // allowed. The box starts read-only, so it is made editable here.
  std::shared_ptr<KWEditableTextView> make(KWEditableTextViewOptions options) {
    auto view = KWEditableTextView::create({0, 0, 300, 100}, options);
    view->setDelegate(delegate_);
    view->setIsEditable(true);
    return view;
  }
  // Held by the fixture because the view keeps just a weak pointer; without this owner no callback
  // would arrive.
  std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
};

TEST_F(KWEditableTextViewTest, SingleLineReportsReturnAndJoinsPastedLines) {
  auto view = make({100, false, false, true});
  auto& tv = view->textView();
  tv.setText("xy");
  tv.setSelectedRange({2, 0});
  // A lone line feed is taken as the return key: it is reported once and the text stays as it was.
  EXPECT_FALSE(tv.replace({2, 0}, "\n"));
  EXPECT_EQ(delegate_->returns, 1);
  EXPECT_EQ(view->text(), "xy");
  // The outer replacement is refused and a nested one inserts "abcd", so exactly one change is
  // reported.
  tv.replace({2, 0}, "ab\ncd\r\n");
  EXPECT_EQ(view->text(), "xyabcd");
  EXPECT_EQ(delegate_->changes, 1);
  EXPECT_EQ(tv.returnKeyType(), platform::ui::ReturnKeyType::Done);
}

TEST_F(KWEditableTextViewTest, ByteLimitRefusesWholePastesAndCutsBeforeTheCaret) {
  auto view = make({10, true, false, true});
  auto& tv = view->textView();
  tv.setText("abcdefgh");
  tv.setSelectedRange({3, 0});
  // 8 + 3 = 11 bytes is over the limit of 10 and the paste is refused whole, not shortened; the
  // next one, 8 + 2 = 10, just fits.
  EXPECT_FALSE(tv.replace({3, 0}, "123"));
  EXPECT_EQ(view->text(), "abcdefgh");
  EXPECT_TRUE(tv.replace({3, 0}, "12"));
  EXPECT_EQ(view->text(), "abc12defgh");

  // An input method ended with 10 bytes before the caret and 2 after it.
  tv.setText("abcdef\xC3\xA9\xC3\xA9xy");  // "abcdef" + "éé" (4 bytes) + "xy"
  // 8 counts UTF-16 units, six letters and two accented ones, which are 10 bytes in UTF-8.
  tv.setSelectedRange({8, 0});
  // Called directly to reach the cutting step without passing the check made before an edit. The
  // tail needs 2 bytes, so 8 are left for the head and one accented letter goes.
  view->textViewDidChange(tv);
  EXPECT_EQ(view->text(), "abcdef\xC3\xA9xy") << "8 bytes of whole characters, the tail kept";
  EXPECT_EQ(tv.selectedRange(), (TextRange{7, 0}));

  // A limit of 0 means no text at all, not an unlimited box.
  auto none = make({0, true, false, true});
  EXPECT_FALSE(none->textView().replace({0, 0}, "a"));
  EXPECT_EQ(none->text(), "");
}

TEST_F(KWEditableTextViewTest, NoLeadingWhitespaceWhenEmptyIsNotAllowed) {
  auto view = make({100, true, true, false});
  auto& tv = view->textView();
  // The space passes the check before the edit and is removed just after it, which also returns
  // the caret to 0.
  tv.replace({0, 0}, " ");
  tv.replace({0, 0}, " ");
  EXPECT_EQ(view->text(), "");
  EXPECT_EQ(tv.selectedRange(), (TextRange{0, 0}));
  tv.replace({0, 0}, "  ab ");
  // Leading space goes from the stored text, but the trailing one stays and is dropped by
  // trimmedText alone.
  EXPECT_EQ(view->text(), "ab ");
  EXPECT_EQ(view->trimmedText(), "ab");
}

TEST_F(KWEditableTextViewTest, ComposingTextIsNotCountedOrCut) {
  auto view = make({4, true, false, true});
  auto& tv = view->textView();
  tv.setText("ab");
  tv.setSelectedRange({2, 0});
  tv.setMarkedText("x", {1, 0});
  // The second call replaces the composed "x", leaving 2 + 3 = 5 bytes against a limit of 4.
  tv.setMarkedText("xyz", {3, 0});
  EXPECT_EQ(view->text(), "abxyz") << "a running composition passes the limit";
  // The 3 composed bytes are left out: 5 - 3 = 2.
  EXPECT_EQ(view->lengthOfBytes(), 2u);
}

TEST_F(KWEditableTextViewTest, ReadOnlyUntilMadeEditableAndThemed) {
  auto view = KWEditableTextView::create({0, 0, 300, 100});
  EXPECT_EQ(view->options().charLimit, 200u);
  EXPECT_FALSE(view->isEditable());
  EXPECT_FALSE(view->textView().isEditable());
  // The box is not touched between the switches, so its new colours must come through its
  // registration with the theme manager.
  for (auto type : {KWThemeTypeDark, KWThemeTypeLight}) {
    themes().setCurrentThemeType(type);
    const auto& common = *themes().app()->common();
    EXPECT_EQ(view->textView().textColor(), common.placeholderColor());
    EXPECT_EQ(view->textViewContainer().layer()->borderColor(), common.separatorColor());
  }
  view->setIsEditable(true);
  EXPECT_EQ(view->textView().textColor(), themes().app()->common()->primaryTextColor());
  view->layoutIfNeeded();
  // The inset of 10 on every side turns 300 by 100 into 280 by 80.
  EXPECT_EQ(view->textView().frame(), (Rect{10, 10, 280, 80}));
}

TEST_F(KWEditableTextViewTest, LabelViewHeightForWidth) {
  const std::string text = "A note long enough to wrap onto a second line of the header text.";
  auto view = KWLabelView::create({}, text);
  // Measured at 300 because a view 320 wide loses 10 points at each side; the height then adds 5
  // above and 5 below.
  const auto size = rectSizeWithFont(text, KWLabelView::textFont(), {300, 1e9});
  EXPECT_EQ(view->requiredHeightForWidth(320), 5 + size.height + 5);
  // No layout pass is requested here, so the label's frame must already be in place once the
  // height has been returned.
  EXPECT_EQ(view->label().frame(), (Rect{10, 5, size.width, size.height}));
  EXPECT_EQ(view->label().textColor(), themes().app()->common()->primaryLighterTextColor());
}

}  // namespace
}  // namespace tolvan
