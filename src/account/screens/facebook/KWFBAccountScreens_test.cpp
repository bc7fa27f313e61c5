// The set-password and set-user-name screens without a hub: which texts
// are refused before anything is sent, and with which message.
#include <gtest/gtest.h>

#include "account/facebook/KWFBErrors.h"
#include "account/screens/facebook/KWFBConfirmPasswordView.h"
#include "account/screens/facebook/KWFBLoginViewController.h"
#include "account/screens/facebook/KWFBPasswordViewController.h"
#include "account/screens/facebook/KWFBUsernameViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/WindowTestSupport.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBorderedTextField.h"

namespace tolvan {
namespace {

// Shows one screen at a time in the fixture's window and reads back the text of the alert that
// ends up on top. The screens get an empty context, so the outcomes come from local checks or from
// the missing session.
class KWFBAccountScreensTest : public testing::UIWindowTest {
 protected:
  // Queued work runs both before and after the forced layout, so that frames and alerts have
  // settled when a test looks at them.
  void show(const std::shared_ptr<KWViewController>& screen) {
    window->setRootViewController(KWNavigationViewController::create(screen));
    runUntilIdle();
    window->layoutIfNeeded();
    runUntilIdle();
  }
  // The message of the alert shown over the window, if any.
  std::string alertMessage() {
    auto* root = window->rootViewController().get();
    while (root && root->presentedViewController()) root = root->presentedViewController().get();
    // A top screen that is no alert yields an empty string, so a missing alert fails the
    // comparison instead of crashing.
    auto* alert = dynamic_cast<KWAlertViewController*>(root);
    return alert && alert->alertMessageLabel() ? alert->alertMessageLabel()->text() : std::string();
  }
};

// Sets both fields directly and asks the screen for its verdict, then checks once through the
// Confirm action that a verdict becomes an alert.
TEST_F(KWFBAccountScreensTest, PasswordsAreComparedBeforeTheRuleAndTheRuleIsTheSignUpOne) {
  auto screen = KWViewController::make<KWFBPasswordViewController>(KWScreenContext());
  show(screen);
  platform::ui::InputDriver input(window);
  // A field that is missing or of another type gives null here, which the assertion below catches
  // before it is used.
  auto* password = dynamic_cast<platform::ui::TextField*>(
      input.findByAccessibilityId(KWFBPasswordViewController::kPasswordID));
  auto* confirm = dynamic_cast<platform::ui::TextField*>(
      input.findByAccessibilityId(KWFBPasswordViewController::kConfirmPasswordID));
  ASSERT_TRUE(password && confirm);
  struct Case {
    std::string password, confirmation;
    std::optional<std::int64_t> code;  // the account error, none when valid
  };
  // An empty confirmation gives 1 although the texts differ. "short" and "other" are letters only,
  // which earns "abcdefgh" a 1, yet they give 0: once both are filled in, the mismatch is reported
  // first. "abcdefgh1234567890" mixes letters and digits like the accepted "abcdefg1", but has 18
  // characters.
  for (const auto& c : std::vector<Case>{{"", "", 1},
                                         {"abcdefg1", "", 1},
                                         {"short", "other", 0},
                                         {"abcdefg", "abcdefg", 1},
                                         {"abcdefgh1234567890", "abcdefgh1234567890", 1},
                                         {"abcdefgh", "abcdefgh", 1},
                                         {"abcdefg1", "abcdefg1", std::nullopt}}) {
    SCOPED_TRACE(c.password + " / " + c.confirmation);
    password->setText(c.password);
    confirm->setText(c.confirmation);
    auto error = screen->validatePasswords();
    // Stops the test when only one side has a value, so neither optional is read while empty
    // below.
    ASSERT_EQ(error.has_value(), c.code.has_value());
    if (error) {
      EXPECT_TRUE(fb_isAccountError(*error));
      EXPECT_EQ(error->code(), *c.code);
    }
  }
  // A refusal shows its message and sends nothing (there is no hub).
  password->setText("one");
  confirm->setText("two");
  screen->didTapConfirm();
  runUntilIdle();
  EXPECT_EQ(alertMessage(), localizedPhraseForKey("ky_err_passwords_not_matching"));
}

// The texts go in unchanged: "alice " with its trailing space is refused, so the screen does not
// trim it into a valid name.
TEST_F(KWFBAccountScreensTest, ANameAgainstTheRuleIsRefusedAsTypedWithItsMessage) {
  for (const std::string name : {"a", "12345", "_alice", "alice.", "alice "}) {
    SCOPED_TRACE(name);
    // A new screen for each name becomes the window's root, so an alert left by the name before
    // can't satisfy the check.
    auto screen = KWViewController::make<KWFBUsernameViewController>(KWScreenContext());
    show(screen);
    screen->textField()->setText(name);
    screen->didTapConfirm();
    runUntilIdle();
    EXPECT_EQ(alertMessage(), localizedPhraseForKey("ky_signup_enter_valid_username"));
    // The field must stay usable after a refusal, so that the name can be corrected.
    EXPECT_TRUE(screen->textField()->isEnabled());
  }
}

// Goes through real taps and typing instead of calling the screen, so the fields, their ids and
// the button's wiring are covered too.
TEST_F(KWFBAccountScreensTest, TheAccountLoginWithoutASessionEndsItsHUDWithTheFailure) {
  auto screen = KWViewController::make<KWFBLoginViewController>(KWScreenContext());
  show(screen);
  platform::ui::InputDriver driver(window);
  ASSERT_TRUE(driver.tapAccessibilityId(KWFBLoginViewController::kUsernameID));
  ASSERT_TRUE(driver.typeText("someone"));
  ASSERT_TRUE(driver.tapAccessibilityId(KWFBLoginViewController::kPasswordID));
  ASSERT_TRUE(driver.typeText("Secret123"));
  ASSERT_TRUE(driver.tapAccessibilityId(KWFBLoginViewController::kLoginID));
  runUntilIdle();
  // A HUD still up would keep covering the screen after the failure, so its removal is checked
  // apart from the alert.
  EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*screen->view()));
  EXPECT_EQ(alertMessage(), localizedPhraseForKey("ky_alert_login_failed"));
}

TEST_F(KWFBAccountScreensTest, TheSetPasswordScreenStacksItsPartsAndIsPicturedInBothThemes) {
  testing::GalleryFonts fonts;
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    // Set before the screen is made, so it is built in the theme it is pictured in.
    themes().setCurrentThemeType(theme);
    auto screen = KWViewController::make<KWFBPasswordViewController>(KWScreenContext());
    show(screen);
    // The account table: the full width, as tall as its one row, 15 under
    // the disclaimer; the password pair and Confirm: 25 in from each side of
    // the 375-point phone, 25 under the table, Confirm 15 under the pair.
    auto* table = screen->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->numberOfRows(0), 1);
    EXPECT_EQ(table->frame().width(), 375);
    EXPECT_GT(table->frame().height(), 0);
    // Equal heights mean the table shows its whole content and has nothing left to scroll.
    EXPECT_EQ(table->frame().height(), table->contentSize().height);
    EXPECT_TRUE(platform::ui::InputDriver(window).findByText(localizedPhraseForKey("ky_label_zub_id")));
    const auto pair = screen->passwordsView()->frame();
    // 325 is the 375 of the phone less 25 on each side; 94 is two fields of 42 and the gap of 10.
    EXPECT_EQ(pair, (platform::ui::Rect{25, table->frame().maxY() + 25, 325, 94}));
    auto* confirm =
        platform::ui::InputDriver(window).findByAccessibilityId(KWFBPasswordViewController::kConfirmID);
    ASSERT_TRUE(confirm);
    // Measured from the pair's real bottom edge, so the check holds whatever height the table
    // takes.
    EXPECT_EQ(confirm->frame(), (platform::ui::Rect{25, pair.maxY() + 15, 325, 50}));
    testing::writeGalleryPicture(*window, "fbpassword_screen");
  }
}

}  // namespace
}  // namespace tolvan
