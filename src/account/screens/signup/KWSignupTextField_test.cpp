// The sign-up fields on a window: the typing pause on the manual clock, the
// error bubble opening and closing, the state icon, and what the phone and
// password variants add.
#include "account/screens/signup/KWSignupTextField.h"

#include <gtest/gtest.h>

#include <utility>

#include "account/screens/signup/KWSignupCountryCodeView.h"
#include "account/screens/signup/KWSignupErrorView.h"
#include "account/screens/signup/KWSignupPasswordTextField.h"
#include "account/screens/signup/KWSignupPhoneTextField.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::ui::Rect;

// Records what the fields report. It implements both delegate interfaces, so one object can also
// receive the phone field's calling-code taps.
struct RecordingDelegate : KWSignupTextFieldDelegate, KWSignupPhoneTextFieldDelegate {
  std::vector<std::string> changes;
  int pauses = 0;
  int ends = 0;
  int refreshes = 0;
  int callingCodeTaps = 0;
  void textFieldDidChangeText(KWSignupTextField&, const std::string& text) override {
    changes.push_back(text);
  }
  void textFieldDidPauseEditing(KWSignupTextField&) override { ++pauses; }
  void textFieldDidEndEditing(KWSignupTextField&) override { ++ends; }
  void refreshLayoutDuringAnimation() override { ++refreshes; }
  void textFieldDidTapCallingCode(KWSignupPhoneTextField&) override { ++callingCodeTaps; }
};

class KWSignupTextFieldTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
    input = std::make_unique<platform::ui::InputDriver>(window);
    delegate = std::make_shared<RecordingDelegate>();
  }
  void TearDown() override {
    input.reset();
    window.reset();
    // Runs work the test may have left queued, such as pause checks and animation ends, while the
    // base fixture is still up.
    runUntilIdle();
    UITest::TearDown();
  }
  // Builds a field of the given variant, 325 points wide, which the expected frames below rely on.
  // Its frame stays 44 high when an error opens, so the tests ask sizeThatFits for the grown
  // height. The field holds the delegate weakly; the fixture's member keeps it alive.
  template <class T>
  std::shared_ptr<T> place() {
    auto field = KWSignupTextField::create<T>();
    field->setFrame({25, 40, 325, 44});
    field->setDelegate(delegate);
    window->addSubview(field);
    window->layoutIfNeeded();
    return field;
  }

  std::shared_ptr<platform::ui::Window> window;
  std::unique_ptr<platform::ui::InputDriver> input;
  std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(KWSignupTextFieldTest, OnePauseFollowsTheLastEditOfABurstWhileTheFieldHasTheKeyboard) {
  auto field = place<KWSignupTextField>();
  ASSERT_TRUE(input->tap(*field->field()));
  // Edits fall at 0, 200 and 400 ms and the loop ends at 600 ms. The first edit's check has run by
  // then, at 500 ms, and must have stayed silent.
  for (const char* c : {"1", "2", "3"}) {
    ASSERT_TRUE(input->typeText(c));
    advance(200ms);
  }
  EXPECT_EQ(delegate->changes, (std::vector<std::string>{"1", "12", "123"}));
  EXPECT_EQ(delegate->pauses, 0);
  // Reaches 899 ms, past the second edit's check at 700 ms and 1 ms short of the third's at 900
  // ms.
  advance(299ms);
  EXPECT_EQ(delegate->pauses, 0);
  advance(1ms);  // 0.5 s after the third character
  EXPECT_EQ(delegate->pauses, 1);
  advance(2s);
  EXPECT_EQ(delegate->pauses, 1);

  // Without the keyboard a pause says nothing; ending the edit is told.
  ASSERT_TRUE(input->typeText("4"));
  // The check for this edit is already scheduled; giving up the keyboard first is what silences
  // it.
  field->resignFirstResponder();
  EXPECT_EQ(delegate->ends, 1);
  advance(1s);
  EXPECT_EQ(delegate->pauses, 1);
}

TEST_F(KWSignupTextFieldTest, AFieldThatWentAwayBeforeThePauseSendsNothing) {
  auto field = place<KWSignupTextField>();
  ASSERT_TRUE(input->tap(*field->field()));
  ASSERT_TRUE(input->typeText("1"));
  field->removeFromSuperview();
  // Together with the removal above this drops the window's and the test's references. The
  // scheduled check holds the field only weakly, so it finds nothing to report on.
  field.reset();
  advance(1s);
  EXPECT_EQ(delegate->pauses, 0);
}

TEST_F(KWSignupTextFieldTest, TheErrorBubbleSizesAtOnceAndAnimatesOpenAndClosed) {
  auto field = place<KWSignupTextField>();
  auto error = field->errorView();
  field->setErrorText(std::string("Enter a valid number"));
  // Taken from the error view itself, so the expectations below do not depend on a fixed font
  // height.
  const double oneLine = error->sizeThatFits({325, 44}).height;
  EXPECT_EQ(field->errorState(), KWSignupTextField::ErrorStateShowing);
  // No time has passed yet: Showing already counts as open for the size, and only the frames are
  // animated.
  EXPECT_EQ(field->sizeThatFits({325, 1000}).height, 44 + oneLine);
  EXPECT_EQ(error->error(), "Enter a valid number");
  EXPECT_GE(delegate->refreshes, 1);
  advance(300ms);
  // The settled state is set by the animation's completion, so the test waits for the state as
  // well as advancing the clock.
  runUntil([&] { return field->errorState() == KWSignupTextField::ErrorStateShown; });
  EXPECT_EQ(field->errorState(), KWSignupTextField::ErrorStateShown);
  window->layoutIfNeeded();
  EXPECT_EQ(error->frame(), (Rect{0, 44, 325, oneLine}));
  // The bubble reaches 7 points into the row above; the text keeps 20 aside.
  EXPECT_EQ(error->bgImage()->frame(), (Rect{0, -7, 325, oneLine + 7}));
  // The label is 325 - 2 * 20 = 285 wide. Its y of 7 inside the bubble cancels the bubble's own
  // -7, so the text area starts at the error view's top.
  EXPECT_EQ(error->errorLabel()->frame(), (Rect{20, 7, 285, oneLine}));

  // A longer text wraps by whole lines.
  field->setErrorText(std::string(120, 'x'));
  const double wrapped = field->sizeThatFits({325, 1000}).height - 44;
  // One line's height is the one-line bubble less its padding of 16. If a line were 16 high, a
  // bubble 48 high would give (48 - 16) / 16 = 2 lines.
  const double lineHeight = oneLine - KWSignupErrorView::kVerticalPadding;
  EXPECT_GT(wrapped, oneLine);
  const double lines = (wrapped - KWSignupErrorView::kVerticalPadding) / lineHeight;
  // The cast drops any fraction, so the two sides agree only for a whole number of lines.
  EXPECT_DOUBLE_EQ(lines, static_cast<int>(lines));

  field->setErrorText(std::nullopt);
  EXPECT_EQ(field->errorState(), KWSignupTextField::ErrorStateHiding);
  // The size is back to the bare row while the state is still Hiding.
  EXPECT_EQ(field->sizeThatFits({325, 1000}).height, 44);
  advance(300ms);
  runUntil([&] { return field->errorState() == KWSignupTextField::ErrorStateHidden; });
  EXPECT_EQ(field->errorState(), KWSignupTextField::ErrorStateHidden);
  window->layoutIfNeeded();
  // At height zero neither the bubble nor the text shows.
  EXPECT_EQ(error->frame().height(), 0);
  EXPECT_EQ(error->bgImage()->frame().height(), 0);
  // In the closed bubble the height less the 7-point overlap would be -7; the error view's layout
  // clamps it to 0.
  EXPECT_LE(error->errorLabel()->frame().height(), 0);
}

// The bubble is its tile stretched from the tile's last column and row: the
// tile keeps those solid, so the text stands on the bubble's red all along
// its width and height (a tile rounded there left a pale, see-through body
// under white text).
TEST_F(KWSignupTextFieldTest, TheErrorBubblesBodyIsSolidRedUnderItsText) {
  auto field = place<KWSignupTextField>();
  field->setErrorText(std::string("Please enter a valid mobile number."));
  advance(300ms);
  // The bubble has to be fully open before it is drawn, as the sample points are taken from its
  // height.
  runUntil([&] { return field->errorState() == KWSignupTextField::ErrorStateShown; });
  window->layoutIfNeeded();
  auto bubble = field->errorView()->bgImage();
  auto image = platform::ui::ViewRenderer::render(*bubble, 2);
  ASSERT_TRUE(image);
  const int w = image->pixelWidth(), h = image->pixelHeight();
  // Beside the text (20 points aside) and below the tile's own height.
  for (const auto& [x, y] : {std::pair{10, h - 2}, std::pair{w - 10, h / 2}, std::pair{w - 10, h - 2}}) {
    const auto pixel = image->pixelAt(x, y);
    EXPECT_EQ(pixel.a, 255) << x << "," << y;
    // The tint is 0xe72f2f, so red is 231 and green 47. The limits of 200 and 90 leave some room
    // for rendering while still ruling out a pale body.
    EXPECT_GT(pixel.r, 200) << x << "," << y;
    EXPECT_LT(pixel.g, 90) << x << "," << y;
  }
}

TEST_F(KWSignupTextFieldTest, TheStateIconFollowsKnownStatesOnly) {
  auto field = place<KWSignupTextField>();
  EXPECT_EQ(field->stateIcon()->frame(), (Rect{325 - 18 - 15, 14, 15, 16}));
  EXPECT_EQ(field->field()->frame(), (Rect{0, 0, 325 - 33, 44}));

  field->setFieldState(KWSignupTextField::FieldStateLoading);
  EXPECT_TRUE(field->stateIcon()->image());
  // Looked up by its key, to show that loading starts the spin and that the next state removes it.
  EXPECT_TRUE(field->stateIcon()->layer()->animationForKey(KWSignupTextField::kSpinKey));
  field->setFieldState(KWSignupTextField::FieldStateInvalid);
  // Kept for comparison: the unknown state must leave this very image in place, and the valid
  // state must replace it.
  auto wrong = field->stateIcon()->image();
  EXPECT_TRUE(wrong);
  EXPECT_FALSE(field->stateIcon()->layer()->animationForKey(KWSignupTextField::kSpinKey));
  field->setFieldState(7);  // unknown: the icon stays
  EXPECT_EQ(field->stateIcon()->image(), wrong);
  field->setFieldState(KWSignupTextField::FieldStateValid);
  EXPECT_NE(field->stateIcon()->image(), wrong);
  field->setFieldState(KWSignupTextField::FieldStateNone);
  EXPECT_FALSE(field->stateIcon()->image());
}

TEST_F(KWSignupTextFieldTest, OnlyThePasswordTypeHidesTheText) {
  auto field = place<KWSignupTextField>();
  // Type 3 comes after 2 on purpose to the check: it shows that a later type switches hiding off
  // again, not only on.
  for (auto [type, secure] : {std::pair{0, false}, {1, false}, {2, true}, {3, false}}) {
    field->setFieldType(type);
    EXPECT_EQ(field->field()->isSecureTextEntry(), secure) << type;
  }
}

TEST_F(KWSignupTextFieldTest, ThePhoneFieldPutsTheCallingCodeInFrontOfTheTypedDigits) {
  auto field = place<KWSignupPhoneTextField>();
  // Separate from the delegate set in place(); without it a tap on the button would be reported to
  // no one.
  field->setCallingCodeDelegate(delegate);
  field->setItem(KWCountryPhoneCodeItem("SG"));
  // The label shows a plus sign, while text() and mobileCountryCode() give the bare digits.
  EXPECT_EQ(field->phoneCountry()->countryPhoneLabel()->text(), "+65");
  EXPECT_TRUE(field->isEmpty());
  // The field counts as empty although its text is not, because isEmpty ignores the calling code.
  EXPECT_EQ(field->text(), "65");

  ASSERT_TRUE(input->tap(*field->field()));
  ASSERT_TRUE(input->typeText("81234567"));
  EXPECT_EQ(field->text(), "6581234567");
  EXPECT_EQ(field->mobileNumber(), "81234567");
  EXPECT_EQ(field->mobileCountryCode(), "65");
  EXPECT_EQ(field->mobileCountry(), "SG");
  EXPECT_FALSE(field->isEmpty());
  // The change event carries the typed digits without the code.
  EXPECT_EQ(delegate->changes.back(), "81234567");

  // The number starts right of the calling-code button, which is tappable.
  const Rect button = field->phoneCountry()->frame();
  EXPECT_EQ(button, (Rect{0, 0, 100, 44}));
  EXPECT_EQ(field->field()->frame(), (Rect{100, 0, 325 - 33 - 100, 44}));
  ASSERT_TRUE(input->tap(*field->phoneCountry()));
  EXPECT_EQ(delegate->callingCodeTaps, 1);
}

TEST_F(KWSignupTextFieldTest, ThePasswordButtonMakesRoomForTheStateIcon) {
  auto field = place<KWSignupPasswordTextField>();
  const Rect icon = field->stateIcon()->frame();
  // The icon spans 292 to 307 in this row, so the button starts at 287 without an icon and at 253
  // with one.
  EXPECT_EQ(field->showPassword()->frame(), (Rect{icon.maxX() - 20, 0, 20, 44}));
  field->setFieldState(KWSignupTextField::FieldStateValid);
  // setFieldState only requests layout; the pass has to run before the moved frame can be read.
  window->layoutIfNeeded();
  EXPECT_EQ(field->showPassword()->frame(), (Rect{icon.minX() - 39, 0, 20, 44}));
  field->setFieldState(KWSignupTextField::FieldStateNone);
  window->layoutIfNeeded();
  EXPECT_EQ(field->showPassword()->frame().minX(), icon.maxX() - 20);

  // The type starts at 0, with the text visible. Setting the password type hides it, so the first
  // tap reveals the text and the second hides it again.
  field->setFieldType(KWSignupTextField::kFieldTypePassword);
  ASSERT_TRUE(input->tap(*field->showPassword()));
  EXPECT_FALSE(field->field()->isSecureTextEntry());
  ASSERT_TRUE(input->tap(*field->showPassword()));
  EXPECT_TRUE(field->field()->isSecureTextEntry());
}

}  // namespace
}  // namespace tolvan
