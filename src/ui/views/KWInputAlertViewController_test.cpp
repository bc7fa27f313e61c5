// The text prompt alert: byte limits on typing and pasting, the counter's
// phrase, no limit at 0, the return key, and the prompt's layout in the box.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "ui/views/KWInputAlertViewController.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

// Each test works on an alert that is really presented, so typing, taps and layout run through the
// view hierarchy and not through direct calls to the delegate methods.
class KWInputAlertTest : public testing::PopupTest {
 protected:
  // The buttons go in before presenting, as the prompt expects of its caller. The field is then
  // focused, so the driver's typing has a target; a limit of 0 shows the unlimited prompt.
  std::shared_ptr<KWInputAlertViewController> show(int64_t limit) {
    auto alert = KWInputAlertViewController::alertViewWithTitle("Why?", limit);
    alert->addCancelButtonOnTap({});
    alert->addOkButtonOnTap({});
    present(alert);
    EXPECT_TRUE(alert->inputTextField()->becomeFirstResponder());
    return alert;
  }
};

TEST_F(KWInputAlertTest, ByteLimitRefusesWholeEditsAndCountsDown) {
  auto alert = show(128);
  const auto& counter = *alert->remainingCharactersLabel();
  EXPECT_FALSE(counter.isHidden());
  EXPECT_EQ(counter.text(), "Characters left: 128");

  // 126 of 128 bytes leaves room for two, so the next edits can fail by size alone while one-byte
  // edits still fit.
  const std::string typed126(126, 'a');
  ASSERT_TRUE(driver->typeText(typed126));
  EXPECT_EQ(alert->inputText(), typed126);
  // A four-byte character would make 130 bytes: refused, nothing changes.
  driver->typeText("\xF0\x9F\x98\x80");
  EXPECT_EQ(alert->inputText(), typed126);
  // A paste past the limit is refused whole, not cut.
  driver->typeText("bcd");
  // 126 + 3 = 129, one byte over. Cutting the paste to fit would have left "bc" at the end.
  EXPECT_EQ(alert->inputText(), typed126);

  // One byte at a time reaches the limit exactly: 127 leaves 1 and 128 leaves 0, so a text of just
  // 128 bytes is accepted.
  driver->typeText("b");
  EXPECT_EQ(counter.text(), "Characters left: 1");
  driver->typeText("c");
  EXPECT_EQ(alert->inputText().size(), 128u);
  EXPECT_EQ(counter.text(), "Characters left: 0");
  // Deleting must still work in a full field. Two steps back from 128 give 126 bytes, and the
  // counter goes up again to 2.
  driver->deleteBackward();
  driver->deleteBackward();
  EXPECT_EQ(counter.text(), "Characters left: 2");
}

TEST_F(KWInputAlertTest, NoLimitHidesTheCounterAndAcceptsAnyLength) {
  auto alert = show(0);
  EXPECT_TRUE(alert->remainingCharactersLabel()->isHidden());
  const std::string longText(1000, 'x');
  ASSERT_TRUE(driver->typeText(longText));
  EXPECT_EQ(alert->inputText(), longText);
}

TEST_F(KWInputAlertTest, EmptyPromptConfirmsAndReturnKeyOnlyEndsEditing) {
  auto alert = show(128);
  auto& field = *alert->inputTextField();
  EXPECT_TRUE(field.isFirstResponder());
  // The return key is sent to the field itself, so what follows shows the effect of
  // textFieldShouldReturn and not of a button.
  EXPECT_TRUE(field.returnKeyPressed());
  settle();
  EXPECT_FALSE(field.isFirstResponder());
  EXPECT_EQ(root->presentedViewController(), alert);  // no button pressed

  // With nothing typed the buttons are still enabled, and OK closes the alert; refusing an empty
  // answer is left to the caller.
  for (const auto& b : alert->buttons()) EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(alert->inputText(), "");
  ASSERT_TRUE(driver->tapText("OK"));
  settle();
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(KWInputAlertTest, FieldAndCounterStackBelowTheTitle) {
  auto alert = show(128);
  // All three frames are taken in window coordinates, so they can be compared whatever their
  // superviews are. The literals 40, 10 and 30 repeat kFieldHeight, kCounterGap and kBottom, so a
  // change to one of those constants has to be made here too.
  const auto content = inWindow(*alert->contentView());
  const auto field = inWindow(*alert->inputTextField());
  const auto counter = inWindow(*alert->remainingCharactersLabel());
  EXPECT_DOUBLE_EQ(field.height(), 40);
  EXPECT_DOUBLE_EQ(field.minX(), content.minX());
  EXPECT_DOUBLE_EQ(field.width(), content.width());
  EXPECT_DOUBLE_EQ(counter.minY(), field.maxY() + 10);
  EXPECT_DOUBLE_EQ(counter.maxY(), content.maxY() - 30);
  EXPECT_DOUBLE_EQ(content.width(), KWAlertViewController::contentWidth());
}

}  // namespace
}  // namespace tolvan
