// The limited text view: limits in UTF-16 units and UTF-8 bytes on typing,
// pasting, compositions and whole-text replacement; the static prefix; tags
// edited and selected whole; the needed height; the placeholder; views
// shown in place of attachment characters.
#include <gtest/gtest.h>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWTextView.h"
#include "ui/views/KWViewAttachment.h"
#include "util/ui/TextAttributeRuns.h"

namespace tolvan {
namespace {

using platform::ui::AttributedString;
using platform::ui::TextAttributes;
using platform::ui::TextRange;

class TextViewDelegateRecorder : public KWTextViewDelegate {
 public:
  int settled = 0;
  int frameChanges = 0;
  void textViewDidChangeText(KWTextView&) override { ++settled; }
  void textViewRequireFrameChange(KWTextView&) override { ++frameChanges; }
};

AttributedString marked(std::string_view text, std::string_view attribute) {
  TextAttributes a;
  a.setCustom(std::string(attribute), true);
  return AttributedString(text, a);
}

class KWTextViewTest : public testing::PopupTest {
 protected:
  std::shared_ptr<KWTextView> field(KWTextViewOpts opts, double maxHeight = 60) {
    auto v = KWTextView::create(std::move(opts), maxHeight);
    v->setFrame({10, 100, 200, 40});
    v->updateRequiredWidth(200);
    root->view()->addSubview(v);
    v->setDelegate(recorder);
    EXPECT_TRUE(v->becomeFirstResponder());
    return v;
  }
  void setText(KWTextView& v, const AttributedString& text) {
    v.setAttributedText(text, {text.length(), 0}, true);
  }
  std::shared_ptr<TextViewDelegateRecorder> recorder = std::make_shared<TextViewDelegateRecorder>();
};

TEST_F(KWTextViewTest, CharacterLimitRefusesWholeChangesOnEveryPath) {
  auto v = field({.maxLengthInChars = 10});
  setText(*v, AttributedString("0123456789"));
  driver->typeText("a");
  EXPECT_EQ(v->attributedText().string(), "0123456789");
  EXPECT_EQ(v->predictedText().string(), "0123456789");

  setText(*v, AttributedString("01234567"));
  v->uiTextView()->replace({8, 0}, "abcde");  // a paste
  EXPECT_EQ(v->attributedText().string(), "01234567");
  EXPECT_EQ(v->selectedRange().location, 8u);
  v->uiTextView()->replace({8, 0}, "ab");
  EXPECT_EQ(v->attributedText().string(), "01234567ab");

  // A composition is left alone while it runs and undone whole when it ends over the limit.
  setText(*v, AttributedString("0123456"));
  v->uiTextView()->setMarkedText("ab", {2, 0});
  v->uiTextView()->setMarkedText("abcd", {4, 0});
  EXPECT_EQ(v->attributedText().string(), "0123456abcd");
  v->uiTextView()->unmarkText();
  // The part beyond the text last accepted ("ab" fitted) goes.
  EXPECT_EQ(v->attributedText().string(), "0123456ab");

  // Whole-text replacement: checked unless reset.
  v->setAttributedText(AttributedString("far too long text"), {0, 0}, false);
  EXPECT_EQ(v->attributedText().string(), "0123456ab");
  v->setAttributedText(AttributedString("far too long text"), {0, 0}, true);
  EXPECT_EQ(v->attributedText().string(), "far too long text");
  EXPECT_GT(recorder->settled, 0);
}

TEST_F(KWTextViewTest, ByteLimitCountsUtf8AndNeverCutsACharacter) {
  auto v = field({.maxLengthInBytes = 10});
  setText(*v, AttributedString("€€€"));  // 9 bytes
  driver->typeText("€");
  EXPECT_EQ(v->attributedText().string(), "€€€");
  driver->typeText("a");
  EXPECT_EQ(v->attributedText().string(), "€€€a");
  setText(*v, AttributedString("€€€"));
  v->uiTextView()->replace({3, 0}, "a😀");  // 5 bytes more: refused whole, not cut
  EXPECT_EQ(v->attributedText().string(), "€€€");
}

TEST_F(KWTextViewTest, StaticPrefixCannotBeEditedAndDoesNotCount) {
  auto v = field({.maxLengthInChars = 3});
  AttributedString text = marked("Re @bob:", kKWTextStatic);
  text.append(AttributedString(" "));
  setText(*v, text);
  EXPECT_TRUE(driver->typeText("ab"));
  EXPECT_EQ(v->attributedText().string(), "Re @bob: ab");
  EXPECT_EQ(v->effectiveCharLengthForText(v->attributedText()), 3u);

  v->uiTextView()->setSelectedRange({0, 0});
  driver->typeText("x");
  EXPECT_EQ(v->attributedText().string(), "Re @bob: ab");
  v->uiTextView()->setSelectedRange({9, 0});
  EXPECT_TRUE(driver->deleteBackward());  // the space: fine
  EXPECT_EQ(v->attributedText().string(), "Re @bob:ab");
  driver->deleteBackward();  // into the prefix
  EXPECT_EQ(v->attributedText().string(), "Re @bob:ab");
}

TEST_F(KWTextViewTest, TagsAreDeletedAndSelectedWhole) {
  auto v = field({});
  AttributedString text("hi ");
  text.append(marked("@ann", kKWTextBinding));
  setText(*v, text);
  // Right after the tag: typing inserts normally.
  EXPECT_TRUE(driver->typeText("x"));
  EXPECT_EQ(v->attributedText().string(), "hi @annx");
  EXPECT_TRUE(driver->deleteBackward());
  // Deleting backwards into the tag removes it whole.
  driver->deleteBackward();
  EXPECT_EQ(v->attributedText().string(), "hi ");
  EXPECT_EQ(v->selectedRange().location, 3u);

  setText(*v, text);
  v->uiTextView()->setSelectedRange({5, 0});
  EXPECT_EQ(v->selectedRange().location, 3u);
  EXPECT_EQ(v->selectedRange().length, 4u);
}

TEST_F(KWTextViewTest, TagReplacementObeysTheLimits) {
  auto v = field({.maxLengthInChars = 5});
  AttributedString text("hi ");
  text.append(marked("@a", kKWTextBinding));
  setText(*v, text);
  v->uiTextView()->setSelectedRange({3, 2});
  driver->typeText("longer");  // replaces the tag, but passes the limit
  EXPECT_EQ(v->attributedText().string(), "hi @a");
  driver->typeText("yo");
  EXPECT_EQ(v->attributedText().string(), "hi yo");
}

TEST_F(KWTextViewTest, NeededHeightStopsAtTheMaximumAndScrollsOnlyAbove) {
  auto v = field({.scrollEnabled = true}, 60);
  std::string lines;
  for (int i = 0; i < 12; ++i) lines += "line\n";
  setText(*v, AttributedString(lines));
  EXPECT_DOUBLE_EQ(v->requiredSize().height, 60);
  EXPECT_DOUBLE_EQ(v->requiredSize().width, 200);
  EXPECT_TRUE(v->uiTextView()->isScrollEnabled());
  EXPECT_GT(recorder->frameChanges, 0);
  setText(*v, AttributedString("one"));
  EXPECT_LT(v->requiredSize().height, 60);
  EXPECT_FALSE(v->uiTextView()->isScrollEnabled());

  auto fixed = field({.scrollEnabled = false}, 60);
  setText(*fixed, AttributedString(lines));
  EXPECT_DOUBLE_EQ(fixed->requiredSize().height, 60);
  EXPECT_FALSE(fixed->uiTextView()->isScrollEnabled());
}

TEST_F(KWTextViewTest, PlaceholderShowsWhileEmpty) {
  auto v = field({});
  v->setPlaceholderText(AttributedString("Say something"));
  v->layoutIfNeeded();
  EXPECT_FALSE(v->placeholderLabel()->isHidden());
  EXPECT_DOUBLE_EQ(v->placeholderLabel()->frame().x(), 0);
  driver->typeText("a");
  EXPECT_TRUE(v->placeholderLabel()->isHidden());
  driver->deleteBackward();
  EXPECT_FALSE(v->placeholderLabel()->isHidden());
}

std::shared_ptr<KWViewAttachment> picture(double w, double h) {
  return std::make_shared<KWViewAttachment>(
      std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, w, h}));
}

TEST_F(KWTextViewTest, AttachedViewSitsOnTheBottomOfItsLineAndGoesWithItsCharacter) {
  TextAttributes typed;
  typed.font = platform::ui::Font::systemFont(14);
  auto v = field({.maxLengthInChars = 5, .defaultAttributes = typed});
  setText(*v, AttributedString("ab", typed));
  auto a = picture(40, 30);
  ASSERT_TRUE(v->insertViewAttachment(a));
  // Line feed, attachment, line feed in place of the selection: the limit of 5 is reached exactly.
  EXPECT_EQ(v->attributedText().utf16(), u"ab\n\uFFFC\n");
  EXPECT_EQ(v->selectedRange(), (TextRange{5, 0}));
  EXPECT_EQ(v->predictedText(), v->attributedText());
  EXPECT_EQ(a->view()->superview(), v->uiTextView().get());
  EXPECT_TRUE(a->view()->isHidden());  // until placed

  v->uiTextView()->layoutIfNeeded();
  ASSERT_FALSE(a->view()->isHidden());
  platform::ui::TextContainer container;
  container.width = v->uiTextView()->bounds().width();
  const platform::ui::TextLayout layout(v->attributedText(), container);
  ASSERT_GE(layout.lines().size(), 2u);
  const auto line = layout.lines()[1].frame;
  const auto f = a->view()->frame();
  EXPECT_DOUBLE_EQ(f.width(), 40);
  EXPECT_DOUBLE_EQ(f.height(), 30);
  EXPECT_NEAR(f.x(), line.x(), 0.5);
  EXPECT_NEAR(f.maxY(), line.maxY(), 0.5);
  EXPECT_GE(line.height(), 30);  // the line makes room for the view

  // Replacing the attachment is still an edit of the user's: over the limit it is refused whole.
  v->uiTextView()->replace({3, 1}, "xy");
  EXPECT_EQ(v->attributedText().utf16(), u"ab\n\uFFFC\n");
  EXPECT_EQ(a->view()->superview(), v->uiTextView().get());
  // A deletion that touches the attachment takes it and its view.
  v->uiTextView()->replace({2, 2}, "");
  EXPECT_EQ(v->attributedText().utf16(), u"ab\n");
  EXPECT_EQ(a->view()->superview(), nullptr);
  EXPECT_EQ(v->attachments().size(), 1u);  // the set changes only through the view's own calls
}

TEST_F(KWTextViewTest, AnAttachmentThatWouldMoveStaticTextOrPassTheLimitIsRefused) {
  auto v = field({.maxLengthInChars = 4});
  AttributedString text = marked("Re:", kKWTextStatic);
  text.append(AttributedString("a"));
  v->setAttributedText(text, {0, 0}, true);  // the insertion point in front of the prefix
  auto a = picture(20, 20);
  EXPECT_FALSE(v->insertViewAttachment(a));
  EXPECT_EQ(v->attributedText(), text);
  EXPECT_EQ(a->view()->superview(), nullptr);
  EXPECT_TRUE(v->attachments().empty());

  v->uiTextView()->setSelectedRange({4, 0});
  EXPECT_TRUE(v->insertViewAttachment(a));                 // the prefix does not count: 1 + 3 units
  EXPECT_FALSE(v->insertViewAttachment(picture(20, 20)));  // 7 would pass the limit
  EXPECT_EQ(v->attributedText().utf16(), u"Re:a\n\uFFFC\n");
}

TEST_F(KWTextViewTest, AttachmentsAreMovedToRemovedAndCleared) {
  auto v = field({});
  setText(*v, AttributedString("x"));
  auto first = picture(20, 20);
  auto second = picture(20, 20);
  ASSERT_TRUE(v->insertViewAttachment(first));
  ASSERT_TRUE(v->insertViewAttachment(second));
  ASSERT_EQ(v->attributedText().utf16(), u"x\n\uFFFC\n\n\uFFFC\n");

  v->moveCursorToEndOfAttachment(first);
  EXPECT_EQ(v->selectedRange(), (TextRange{4, 0}));  // after the line feed that follows it
  v->removeViewAttachment(first);
  EXPECT_EQ(v->attributedText().utf16(), u"x\n\n\n\uFFFC\n");
  EXPECT_EQ(v->selectedRange(), (TextRange{3, 0}));
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(v->attachments().size(), 1u);
  v->removeViewAttachment(first);  // no longer in the text: nothing else changes
  v->moveCursorToEndOfAttachment(first);
  EXPECT_EQ(v->selectedRange(), (TextRange{3, 0}));

  v->clearAttachements();
  EXPECT_TRUE(v->attachments().empty());
  EXPECT_EQ(second->view()->superview(), nullptr);
  EXPECT_EQ(v->attributedText().utf16(), u"x\n\n\n\uFFFC\n");  // the characters stay
}

}  // namespace
}  // namespace tolvan
