// The feedback form on the fixed 375 × 667 phone with the test font: its
// frames, the send button, the return key, the checks before sending, the
// keyboard's inset and the caret kept in sight as the text grows.
#include <gtest/gtest.h>

#include "hub/testing/KWTestHub.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "settings/screens/KWFeedbackViewController.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWThemeType.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBorderedTextField.h"
#include "ui/views/KWBorderedTextView.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Shows the form as the root of a navigation stack in a real window, and drives it with taps and
// typed keys. Keyboard and animation settings are shared by the whole process, so they are reset
// on the way in and out to keep one test from affecting the next.
class KWFeedbackFormTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    platform::ui::Keyboard::shared().reset();
    hub_ = KWTestHub::create();
    window_ = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    form_ = KWViewController::make<KWFeedbackViewController>(KWScreenContext::of(hub_));
    window_->setRootViewController(KWNavigationViewController::create(form_));
    // The form needs its frames before the driver can tap on anything.
    settle();
    driver_ = std::make_unique<platform::ui::InputDriver>(window_);
  }
  void TearDown() override {
    driver_.reset();
    form_.reset();
    window_.reset();
    platform::ui::Keyboard::shared().reset();
    platform::ui::Animation::setFinishImmediately(false);
    UITest::TearDown();
  }
  // Runs waiting work, lays out, then runs again, since the first round may ask for a layout and
  // the layout may queue new work.
  void settle() {
    runUntilIdle();
    window_->layoutIfNeeded();
    runUntilIdle();
  }
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWFeedbackViewController> form_;
  std::unique_ptr<platform::ui::InputDriver> driver_;
};

TEST_F(KWFeedbackFormTest, FramesFollowTheLabelsDownTheForm) {
  // 355: the width of the phone less a margin of 10 on both sides.
  const double w = 375 - 20;
  const auto name = form_->nameLabel().frame();
  EXPECT_EQ(name.origin, (platform::ui::Point{10, 12}));
  EXPECT_EQ(name.width(), w);
  const auto email = form_->emailTextField().frame();
  EXPECT_EQ(email.minX(), 10);
  EXPECT_EQ(email.size, (platform::ui::Size{w, 44}));
  const auto text = form_->feedbackTextView().frame();
  EXPECT_EQ(text.minX(), 10);
  // The positions add up measured label heights, so this one is compared with a tolerance for
  // rounding.
  EXPECT_DOUBLE_EQ(text.minY(), email.maxY() + 20);
  EXPECT_EQ(text.size, (platform::ui::Size{w, 209}));
  // The content ends exactly at the lower edge of the text view, with no extra space below.
  EXPECT_EQ(form_->scrollView().contentSize(), (platform::ui::Size{375, text.maxY()}));
  EXPECT_EQ(form_->scrollView().frame(), form_->view()->bounds());
}

TEST_F(KWFeedbackFormTest, SendWaitsForTextAndReturnMovesToTheFeedback) {
  EXPECT_FALSE(form_->sendButton()->isEnabled());
  ASSERT_TRUE(driver_->tap(form_->emailTextField()));
  ASSERT_TRUE(driver_->typeText("me@example.org"));
  ASSERT_TRUE(driver_->pressReturn());
  EXPECT_TRUE(form_->feedbackTextView().isFirstResponder());
  EXPECT_EQ(form_->emailTextField().text(), "me@example.org");  // return inserts nothing
  // Typed without another tap, so it also shows that the focus has really moved to the feedback.
  ASSERT_TRUE(driver_->typeText(" "));
  EXPECT_TRUE(form_->sendButton()->isEnabled());  // a space is text

  // Blank and well-formed addresses pass; one without a proper domain is refused with the alert.
  for (const char* ok : {"", "   ", "\tme@example.org "}) {
    // Set directly rather than typed, as just the check is under test. The last address has a tab
    // before it and a space after it, which must not count against it.
    form_->emailTextField().setText(ok);
    EXPECT_TRUE(form_->shouldSendFeedback()) << ok;
  }
  // The part after the @ has no dot, which is enough to be refused.
  form_->emailTextField().setText("me@nowhere");
  EXPECT_FALSE(form_->shouldSendFeedback());
  settle();
  // The cast also gives null when nothing is presented, so this fails both for a missing alert and
  // for another screen.
  EXPECT_TRUE(
      dynamic_cast<KWAlertViewController*>(form_->navigationController()->presentedViewController().get()));
}

TEST_F(KWFeedbackFormTest, TheFormMakesRoomForTheKeyboardAndKeepsTheCaretInSight) {
  ASSERT_TRUE(driver_->tap(form_->feedbackTextView()));
  settle();
  auto& keyboard = platform::ui::Keyboard::shared();
  ASSERT_TRUE(keyboard.isVisible());
  // Both insets grow by the full height of the keyboard, so the end of the form can be scrolled
  // clear of it and the indicator stops above it.
  EXPECT_EQ(form_->scrollView().contentInset().bottom, keyboard.height());
  EXPECT_EQ(form_->scrollView().scrollIndicatorInsets().bottom, keyboard.height());

  // Line after line: the caret stays above the keyboard, inside the text view.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(driver_->typeText("line " + std::to_string(i)));
    ASSERT_TRUE(driver_->pressReturn());
  }
  advance(std::chrono::seconds(1));  // the scrolls are animated
  settle();
  auto& text = form_->feedbackTextView();
  const auto caret = text.caretRectForPosition(text.selectedRange().end());
  // The caret and the bounds are both in the text view's own coordinates, and the bounds move with
  // the scrolling, so containing the caret means it is in the visible part.
  EXPECT_TRUE(text.bounds().contains(caret)) << "caret at " << caret.minY();
  // The text view could itself lie behind the keyboard, so the caret is also converted to window
  // coordinates and compared with the keyboard's upper edge.
  const auto inWindow = text.convertRect(caret, nullptr);
  EXPECT_LE(inWindow.maxY(), keyboard.frame().minY());

  form_->hideKeyboard();
  settle();
  EXPECT_FALSE(keyboard.isVisible());
  // The room made for the keyboard has to go again, or the form would keep an empty strip at its
  // end.
  EXPECT_EQ(form_->scrollView().contentInset().bottom, 0);
}

// Expects nothing; it draws the form with sample text in the light and the dark theme.
TEST_F(KWFeedbackFormTest, Gallery) {
  testing::GalleryFonts fonts;
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    // Chosen before the form is made, so the new form is built in this theme from the start.
    themes().setCurrentThemeType(theme);
    form_ = KWViewController::make<KWFeedbackViewController>(KWScreenContext::of(hub_));
    window_->setRootViewController(KWNavigationViewController::create(form_));
    settle();
    form_->feedbackTextView().setText("The chat list scrolls back to the top after a call.");
    testing::writeGalleryPicture(*window_, "settings_feedback_form");
  }
}

}  // namespace
}  // namespace tolvan
