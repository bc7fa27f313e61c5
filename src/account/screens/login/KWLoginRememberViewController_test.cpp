// The login screen without a server: its entrance and pages, the list of
// remembered accounts and what typing matches in it, the checks before a
// login, and the input rows. The logins themselves are tried against the
// devserver with the whole app (app/KWLoginWalkthrough_test.cpp).
#include "account/screens/login/KWLoginRememberViewController.h"

#include <gtest/gtest.h>

#include "account/login/KWLoginRememberManager.h"
#include "account/screens/login/KWGuestLoginRememberViewController.h"
#include "account/screens/login/KWLoginRememberElementCell.h"
#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Ages count back from the platform clock, so the smaller number is the newer login: 10 seconds
// ago comes before 100. Leaving out the three mobile values makes a plain account known by its
// name.
KWLoginRememberItem entry(uint64_t uid, std::string name, int64_t secondsAgo, std::string code = "",
                          std::string number = "", std::string country = "") {
  KWLoginRememberItem item;
  item.userId = uid;
  item.username = std::move(name);
  item.mobileCountryCode = std::move(code);
  item.mobileNumber = std::move(number);
  item.mobileCountry = std::move(country);
  item.lastLogin = platform::clock().now() - std::chrono::seconds(secondsAgo);
  return item;
}

// The fixture gives each test an empty list of remembered accounts and a key window. A test adds
// its entries to the manager first and then calls show, because the screen picks its account and
// page as it opens.
class KWLoginScreenTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Animations jump to their end, so that once the loop is idle the tests read final frames
    // instead of some moment of the entrance.
    platform::ui::Animation::setFinishImmediately(true);
    hub = KWTestHub::create();
    remember = KWManager::make<KWLoginRememberManager>(*hub);
    // The manager has to be on the hub before show builds a controller from that hub's context.
    // The fixture keeps its own pointer to add entries and to ask what is still remembered.
    KWTestHub::install<KWLoginRememberManager>(*hub, remember);
    // The expected frames below all follow from this size; another window size would need other
    // numbers.
    window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // The driver was made for the window, so it goes first. The controller then leaves the window
    // before both are released, and the loop drains while the fixture is still standing.
    input.reset();
    window->setRootViewController(nullptr);
    screen.reset();
    window.reset();
    runUntilIdle();
    // The switch is static and would outlive this fixture, so it is put back for the tests that
    // run after it.
    platform::ui::Animation::setFinishImmediately(false);
    UITest::TearDown();
  }
  // A test may call this more than once: each call replaces the screen and the driver, while the
  // remembered accounts stay. The template parameter puts the guest controller through the same
  // steps.
  template <class T = KWLoginRememberViewController>
  void show(int initialStep = 0, bool guest = true) {
    auto vc = KWViewController::make<T>(hub->screenContext());
    // Both values are set before the controller becomes part of the window, since the entrance
    // starts from them.
    vc->setInitialStep(initialStep);
    vc->setShowLoginAsGuest(guest);
    screen = vc;
    window->setRootViewController(KWNavigationViewController::create(screen));
    window->layoutIfNeeded();
    runUntilIdle();
    // The second layout applies whatever the work on the loop marked as needing it, so frames can
    // be read as soon as show returns.
    window->layoutIfNeeded();
    input = std::make_unique<platform::ui::InputDriver>(window);
  }
  // The loop runs again after the layout, for work that the layout itself may have queued.
  void settle() {
    runUntilIdle();
    window->layoutIfNeeded();
    runUntilIdle();
  }
  // An empty result means that nothing is presented, that it is no alert or that it has no
  // message. Comparing with a message therefore also proves that the alert is up.
  std::string alertText() {
    auto alert = std::dynamic_pointer_cast<KWAlertViewController>(
        screen->navigationController()->presentedViewController());
    return alert && alert->alertMessageLabel() ? alert->alertMessageLabel()->text() : std::string();
  }

  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWLoginRememberManager> remember;
  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<KWLoginRememberViewController> screen;
  std::unique_ptr<platform::ui::InputDriver> input;
};

TEST_F(KWLoginScreenTest, WithNothingRememberedTheAccountPageShowsTheLogoAndNoArrows) {
  show();
  EXPECT_EQ(screen->type(), KWLoginRememberViewController::TypeAccount);
  // The states as these tests meet them: 0 is no matching account, 1 the open list without a
  // selection, 2 a matching account with the list closed, 3 a selection with the list open.
  EXPECT_EQ(screen->state(), 0);
  EXPECT_EQ(screen->animationSteps(), 4);
  EXPECT_FALSE(screen->selectedItem());
  EXPECT_FALSE(screen->logoView()->isHidden());
  EXPECT_TRUE(screen->avatarView()->isHidden());
  EXPECT_TRUE(screen->usernameView()->arrow()->isHidden());
  EXPECT_TRUE(screen->mobileView()->menuButton()->isHidden());
  EXPECT_TRUE(screen->mobileView()->isHidden());
  EXPECT_FALSE(screen->usernameView()->isHidden());
  // The splash went with the entrance.
  EXPECT_EQ(screen->splashScreen()->superview(), nullptr);
}

TEST_F(KWLoginScreenTest, TheEntranceEndsWithTheBlocksInTheirPlacesOnThePhone) {
  show();
  // 375 x 667 (screen type 2): A 169, B 156, S 56, T 20.
  EXPECT_EQ(screen->avatarContainer()->frame(), (Rect{0, 20, 375, 169}));
  // The block starts where the avatar ends, 20 + 169 = 189, and leaves 25 on both sides: 375 - 50
  // = 325. Its height is 25 + 45 + 15 + 45 = 130.
  EXPECT_EQ(screen->textfieldContainers()->frame(), (Rect{25, 189, 325, 130}));
  EXPECT_EQ(screen->usernameView()->frame(), (Rect{0, 25, 325, 45}));
  EXPECT_EQ(screen->passwordView()->frame(), (Rect{0, 85, 325, 45}));
  // The two rows share one place, so changing the page swaps them without moving the password row.
  EXPECT_EQ(screen->mobileView()->frame(), screen->usernameView()->frame());
  // The gap (667 - 319 - 156 - 56) / 2 = 68 is clamped to 30.
  EXPECT_EQ(screen->actionButtonContainers()->frame(), (Rect{25, 349, 325, 156}));
  EXPECT_EQ(screen->btnLogin()->frame(), (Rect{0, 0, 325, 44}));
  // The two small buttons split the row in halves, 325 / 2 = 162.5 each.
  EXPECT_EQ(screen->forgotPasswordButton()->frame(), (Rect{0, 58, 162.5, 12}));
  EXPECT_EQ(screen->loginAsGuestButton()->frame(), (Rect{162.5, 58, 162.5, 12}));
  // The last button ends at 112 + 44 = 156, the full height of the block.
  EXPECT_EQ(screen->fbButton()->frame(), (Rect{0, 112, 325, 44}));
  // This one stands on the bottom edge, 667 - 56 = 611, across the whole width and outside the 25
  // margins.
  EXPECT_EQ(screen->signupButton()->frame(), (Rect{0, 611, 375, 56}));
  // A closed list is told by its height of zero, not by being hidden.
  EXPECT_EQ(screen->rememberTableView()->frame().height(), 0);
  EXPECT_TRUE(screen->dismissButton()->isHidden());
}

TEST_F(KWLoginScreenTest, WithoutTheGuestButtonForgotPasswordSpansTheRowAndSkippingTheSplashStartsAtStepTwo) {
  show(2, false);
  EXPECT_TRUE(screen->loginAsGuestButton()->isHidden());
  EXPECT_EQ(screen->forgotPasswordButton()->frame(), (Rect{0, 58, 325, 12}));
  EXPECT_EQ(screen->forgotPasswordButton()->contentHorizontalAlignment(),
            platform::ui::ControlContentHorizontalAlignment::Center);
  EXPECT_EQ(screen->splashScreen()->superview(), nullptr);
  // Starting at step 2 ends on the same count as the full entrance from 0, so the count is a
  // position and not the number of steps run.
  EXPECT_EQ(screen->animationSteps(), 4);
}

// The newest login of all decides the page that opens. Account 8 at 10 seconds beats account 7 at
// 100, and having a full mobile number it brings up the mobile page.
TEST_F(KWLoginScreenTest, TheNewestMobileAccountOpensTheMobilePageFilledIn) {
  remember->addRememberItem(entry(7, "older", 100));
  remember->addRememberItem(entry(8, "phoneuser", 10, "65", "91234567", "SG"));
  show();
  EXPECT_EQ(screen->type(), KWLoginRememberViewController::TypeMobile);
  EXPECT_EQ(screen->state(), 2);
  ASSERT_TRUE(screen->selectedItem());
  EXPECT_EQ(screen->selectedItem()->userId, 8u);
  EXPECT_EQ(screen->mobileView()->text(), "91234567");
  EXPECT_EQ(screen->mobileView()->countryButton()->currentTitle(), "SG +65");
  // The name row is filled as well, although it is the mobile row that shows.
  EXPECT_EQ(screen->usernameView()->text(), "phoneuser");
  EXPECT_FALSE(screen->avatarView()->isHidden());
  EXPECT_TRUE(screen->logoView()->isHidden());
  EXPECT_FALSE(screen->mobileView()->menuButton()->isHidden());
  // Back to the account page: its newest entry is selected.
  ASSERT_TRUE(input->tapAccessibilityId(KWLoginRememberViewController::kBackButtonID));
  settle();
  EXPECT_EQ(screen->type(), KWLoginRememberViewController::TypeAccount);
  ASSERT_TRUE(screen->selectedItem());
  EXPECT_EQ(screen->selectedItem()->userId, 7u);
  EXPECT_EQ(screen->usernameView()->text(), "older");
}

TEST_F(KWLoginScreenTest, TypingARememberedNameSelectsItAndOneMoreLetterLetsGo) {
  remember->addRememberItem(entry(7, "Walker", 100));
  remember->addRememberItem(entry(9, "other", 50));
  show();
  ASSERT_EQ(screen->selectedItem()->userId, 9u);
  // This password is here to be lost: the check after the match shows that selecting another
  // account empties it.
  screen->setPassword("typed");
  // The clear button may be hidden, and then tapping the field itself will do. The text is emptied
  // below in either case.
  ASSERT_TRUE(input->tapAccessibilityId(KWLoginUsernameView::kClearID) ||
              input->tap(*screen->usernameView()->textField()));
  screen->usernameView()->textField()->setText("");
  ASSERT_TRUE(input->tap(*screen->usernameView()->textField()));
  // Letter case counts: "walker" is no match.
  ASSERT_TRUE(input->typeText("walker"));
  settle();
  EXPECT_EQ(screen->state(), 0);
  EXPECT_TRUE(screen->avatarView()->isHidden());
  // Six deletions take away the six letters of "walker", so the next try starts from an empty
  // field.
  for (int i = 0; i < 6; ++i) input->deleteBackward();
  ASSERT_TRUE(input->typeText("Walker"));
  settle();
  EXPECT_EQ(screen->state(), 2);
  EXPECT_EQ(screen->selectedItem()->userId, 7u);
  EXPECT_EQ(screen->password(), "");
  EXPECT_FALSE(screen->avatarView()->isHidden());
  ASSERT_TRUE(input->typeText("s"));
  settle();
  // "Walkers" matches nobody. The state is what tells that the match is gone, because selectedItem
  // alone would still name account 7.
  EXPECT_EQ(screen->state(), 0);
  EXPECT_TRUE(screen->avatarView()->isHidden());
  // The earlier selection stays stored.
  EXPECT_EQ(screen->selectedItem()->userId, 7u);
}

TEST_F(KWLoginScreenTest, LeavingTheNameFieldWithDigitsOnlySwitchesToTheMobilePage) {
  struct Case {
    std::string typed;
    int page;
  };
  // One letter among the digits keeps the account page, and so does an empty field, which does not
  // count as digits only. Page 1 is the mobile page.
  for (const Case& c : {Case{"91234567", 1}, Case{"9123x", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.typed);
    // Each round opens a new screen, so the text and page of the round before cannot decide the
    // next one.
    show();
    ASSERT_TRUE(input->tap(*screen->usernameView()->textField()));
    if (!c.typed.empty()) {
      ASSERT_TRUE(input->typeText(c.typed));
    }
    // Giving up focus ends the editing, and that is what makes the row hand its text to the
    // screen. Typing alone is not what is tried here.
    screen->usernameView()->textField()->resignFirstResponder();
    settle();
    EXPECT_EQ(screen->type(), c.page);
    if (c.page == 1) {
      EXPECT_EQ(screen->mobileView()->mobileNumber(), c.typed);
    }
  }
}

TEST_F(KWLoginScreenTest, TheListShowsNewestFirstAndForgettingKeepsOrClearsTheSelection) {
  remember->addRememberItem(entry(1, "first", 300));
  remember->addRememberItem(entry(2, "second", 200));
  remember->addRememberItem(entry(3, "third", 100, "65", "", "SG"));  // one mobile field only: its name shows
  show();
  // The third account is newer, but with a calling code and no number it is not the one the screen
  // opens with. The second is.
  ASSERT_EQ(screen->selectedItem()->userId, 2u);
  ASSERT_TRUE(input->tapAccessibilityId(KWLoginUsernameView::kArrowID));
  settle();
  EXPECT_EQ(screen->state(), 3);
  EXPECT_GT(screen->rememberTableView()->frame().height(), 0);
  auto table = screen->rememberTableView();
  // All three are listed whatever their kind, so the row order can differ from what the screen
  // selects.
  ASSERT_EQ(table->numberOfRows(0), 3);
  std::vector<std::string> names;
  for (int64_t row = 0; row < 3; ++row) {
    auto* cell = dynamic_cast<KWLoginRememberElementCell*>(table->cellForRow({0, row}));
    ASSERT_TRUE(cell);
    names.push_back(cell->username()->text());
    EXPECT_EQ(cell->frame().height(), 56);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"third", "second", "first"}));

  // Forgetting one that is not selected keeps the selection.
  auto* firstCell = dynamic_cast<KWLoginRememberElementCell*>(table->cellForRow({0, 2}));
  // The delete button's action runs through cell, element and data source.
  firstCell->deleteButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  settle();
  // The tap has to reach the manager's own list; a row gone from the table alone would come back
  // with the next screen.
  EXPECT_FALSE(remember->itemForUID(1));
  EXPECT_EQ(screen->selectedItem()->userId, 2u);
  EXPECT_EQ(screen->state(), 3);
  // Forgetting the selected one while others remain leaves the list open.
  auto* secondCell = dynamic_cast<KWLoginRememberElementCell*>(table->cellForRow({0, 1}));
  // With the first account gone the rows are third and second, so row 1 still holds the selected
  // one.
  secondCell->deleteButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  settle();
  EXPECT_FALSE(screen->selectedItem());
  // Compare the end of this test: with an account left the list stays open in state 1, with none
  // left the state falls to 0 and the arrow goes.
  EXPECT_EQ(screen->state(), 1);
  // Choosing the last one selects it; forgetting it leaves nothing.
  auto* thirdCell = dynamic_cast<KWLoginRememberElementCell*>(table->cellForRow({0, 0}));
  ASSERT_TRUE(thirdCell);
  // The delegate call is made directly, in place of a tap, to try the screen's own part of the
  // choice.
  screen->datasourceDidSelectItem(*screen->rememberDatasource(), thirdCell->item());
  settle();
  ASSERT_TRUE(screen->selectedItem());
  EXPECT_EQ(screen->selectedItem()->userId, 3u);
  EXPECT_EQ(screen->state(), 2);
  // Choosing the account closed the list, so the forgetting is also sent straight to the screen.
  screen->datasourceDidClearItem(*screen->rememberDatasource(), *screen->selectedItem());
  settle();
  EXPECT_EQ(screen->state(), 0);
  EXPECT_TRUE(screen->usernameView()->arrow()->isHidden());
}

TEST_F(KWLoginScreenTest, TappingARowSelectsItsAccountAndClosesTheList) {
  remember->addRememberItem(entry(1, "older", 300));
  remember->addRememberItem(entry(2, "mobile", 200, "65", "81234567", "SG"));
  remember->addRememberItem(entry(3, "newest", 100));
  show();
  ASSERT_EQ(screen->selectedItem()->userId, 3u);
  ASSERT_TRUE(input->tapAccessibilityId(KWLoginUsernameView::kArrowID));
  settle();
  ASSERT_EQ(screen->state(), 3);
  auto table = screen->rememberTableView();
  // The open list lies under the name row, as wide as the input block.
  EXPECT_EQ(table->frame().width(), screen->textfieldContainers()->frame().width());
  // Three rows of 56 make 168.
  EXPECT_EQ(table->frame().height(), 168);
  // A person's tap on the oldest row: the row is let go at once and the
  // account is chosen on the next turn of the loop.
  auto* olderCell = dynamic_cast<KWLoginRememberElementCell*>(table->cellForRow({0, 2}));
  ASSERT_TRUE(olderCell);
  ASSERT_TRUE(input->tap(*olderCell->username()));
  settle();
  EXPECT_FALSE(table->indexPathForSelectedRow());
  ASSERT_TRUE(screen->selectedItem());
  EXPECT_EQ(screen->selectedItem()->userId, 1u);
  EXPECT_EQ(screen->state(), 2);
  EXPECT_EQ(screen->username(), "older");
  EXPECT_EQ(screen->type(), KWLoginRememberViewController::TypeAccount);
  // A mobile row chosen from the list opens the mobile page with its number.
  ASSERT_TRUE(input->tapAccessibilityId(KWLoginUsernameView::kArrowID));
  settle();
  ASSERT_EQ(screen->state(), 3);
  // Choosing the oldest account did not reorder the rows: they still go by last login, and the
  // mobile one stays in the middle.
  auto* mobileCell = dynamic_cast<KWLoginRememberElementCell*>(table->cellForRow({0, 1}));
  ASSERT_TRUE(mobileCell);
  // A complete mobile account is listed by calling code and number, not by its name "mobile".
  EXPECT_EQ(mobileCell->username()->text(), "+65 81234567");
  ASSERT_TRUE(input->tap(*mobileCell->username()));
  settle();
  ASSERT_TRUE(screen->selectedItem());
  EXPECT_EQ(screen->selectedItem()->userId, 2u);
  EXPECT_EQ(screen->type(), KWLoginRememberViewController::TypeMobile);
  EXPECT_EQ(screen->mobileView()->mobileNumber(), "81234567");
}

TEST_F(KWLoginScreenTest, AnEmptyFieldStopsTheLoginWithItsAlertAndOkFocusesThePassword) {
  show();
  struct Case {
    const char* name;
    std::string user, password;
  };
  // Either gap alone is enough to stop the login, and both give the same message.
  for (const Case& c : {Case{"no password", "walker", ""}, Case{"no name", "", "secret"}}) {
    SCOPED_TRACE(c.name);
    screen->setUsername(c.user);
    screen->setPassword(c.password);
    ASSERT_TRUE(input->tapAccessibilityId(KWLoginRememberViewController::kLoginButtonID));
    settle();
    EXPECT_EQ(alertText(), "Please enter your account and password.");
    EXPECT_FALSE(screen->isLoggingIn());
    // The alert has to go before the next round, or its message would be read again there.
    ASSERT_TRUE(input->tapText("OK"));
    settle();
    // The password gets the focus even in the round where the name is what is missing.
    EXPECT_TRUE(screen->passwordView()->textField()->isFirstResponder());
  }
  // A number without a calling code is as empty.
  screen->setType(KWLoginRememberViewController::TypeMobile);
  // "XX" stands for a country with no calling code, so the number and password filled in below are
  // not enough.
  screen->mobileView()->setItem(KWCountryPhoneCodeItem::withCountryCode("XX"));
  screen->mobileView()->setText("91234567");
  screen->setPassword("secret");
  ASSERT_TRUE(input->tapAccessibilityId(KWLoginRememberViewController::kLoginButtonID));
  settle();
  EXPECT_EQ(alertText(), "Please enter your account and password.");
}

TEST_F(KWLoginScreenTest, TheGuestScreenHasNoSplashNoGuestButtonAndACloseButtonTopRight) {
  // The arguments are the opposite of what is expected, step 0 and a guest button, to show that
  // this controller settles both for itself.
  show<KWGuestLoginRememberViewController>(0, true);
  EXPECT_EQ(screen->initialStep(), 2);
  EXPECT_FALSE(screen->showLoginAsGuest());
  EXPECT_TRUE(screen->loginAsGuestButton()->isHidden());
  EXPECT_EQ(screen->splashScreen()->superview(), nullptr);
  auto close = screen->dismissButton();
  ASSERT_TRUE(close);
  EXPECT_FALSE(close->isHidden());
  EXPECT_EQ(close->accessibilityIdentifier(), KWGuestLoginRememberViewController::kCloseButtonID);
  // The right edge keeps the same 25 margin as the input block.
  EXPECT_DOUBLE_EQ(close->frame().maxX(), 375 - 25);
  EXPECT_DOUBLE_EQ(close->frame().y(), 40);
}

TEST_F(KWLoginScreenTest, TheInputRowsReportEditsButNotSetsAndMakeRoomForHiddenButtons) {
  show();
  auto name = screen->usernameView();
  // Nothing is remembered, so the arrow is hidden here and this is the wide measure. It must equal
  // the width after state 0 below.
  const double withArrow = name->textField()->frame().width();
  name->setArrowState(1);
  name->layoutIfNeeded();
  const double arrowShown = name->textField()->frame().width();
  name->setArrowState(0);
  name->layoutIfNeeded();
  // A hidden arrow takes no room: its 32 go to the text field.
  EXPECT_DOUBLE_EQ(name->textField()->frame().width(), arrowShown + 32);
  EXPECT_DOUBLE_EQ(withArrow, name->textField()->frame().width());

  struct Listener : KWLoginUsernameViewDelegate {
    std::vector<std::string> changes;
    void usernameViewDidChangeText(KWLoginUsernameView&, const std::string& t) override {
      changes.push_back(t);
    }
  };
  // The listener takes the screen's place as delegate, so from here on the screen does not hear
  // this row. The row holds it weakly, which is why the test keeps the pointer.
  auto listener = std::make_shared<Listener>();
  name->setDelegate(listener);
  name->setText("set");
  EXPECT_TRUE(listener->changes.empty());
  ASSERT_TRUE(input->tap(*name->textField()));
  ASSERT_TRUE(input->typeText("ab"));
  settle();
  EXPECT_FALSE(name->deleteButton()->isHidden());
  ASSERT_TRUE(input->tap(*name->deleteButton()));
  settle();
  ASSERT_FALSE(listener->changes.empty());
  // The clear button reports the empty text like any other edit, and being of no use on an empty
  // field it then hides.
  EXPECT_EQ(listener->changes.back(), "");
  EXPECT_TRUE(name->deleteButton()->isHidden());

  // The mobile row keeps what was typed, spaces and signs included, and a
  // new row shows the default country.
  auto mobile = screen->mobileView();
  mobile->setText("+65 9123-4567");
  EXPECT_EQ(mobile->mobileNumber(), "+65 9123-4567");
  EXPECT_EQ(KWLoginMobileView::create()->countryButton()->currentTitle(), "SG +65");
}

TEST_F(KWLoginScreenTest, ThePasswordNeverReachesThePasteboardShownOrHidden) {
  show();
  // A known text is put on the shared pasteboard first, so that the last check can tell whether
  // anything replaced it.
  platform::ui::Pasteboard::general().setString("before");
  auto password = screen->passwordView();
  ASSERT_TRUE(input->tap(*password->textField()));
  ASSERT_TRUE(input->typeText("hunter2"));
  auto field = password->textField();
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    if (shown) {
      ASSERT_TRUE(input->tap(*password->showPassword()));
      settle();
      EXPECT_FALSE(field->isSecureTextEntry());
      // Showing the password takes the focus away, so the field must be tapped again before its
      // menu is tried.
      EXPECT_FALSE(field->isFirstResponder());
      ASSERT_TRUE(input->tap(*field));
    }
    // Everything is selected because Copy and Cut are normally offered for a selection; without
    // one their absence would prove nothing.
    field->editor().selectAll();
    field->showEditMenu();
    for (const auto& title : platform::ui::MenuController::shared().visibleTitles()) {
      EXPECT_NE(title, "Copy");
      EXPECT_NE(title, "Cut");
    }
    // The menu is only one way to an action, so the field is asked directly too. Paste must stay
    // allowed, or refusing every action would pass.
    EXPECT_FALSE(field->canPerformEditAction("copy:"));
    EXPECT_FALSE(field->canPerformEditAction("cut:"));
    EXPECT_TRUE(field->canPerformEditAction("paste:"));
  }
  EXPECT_EQ(platform::ui::Pasteboard::general().string(), "before");
}

// Nothing is compared here: the pictures are written for a person to look at.
TEST_F(KWLoginScreenTest, PicturesForEyes) {
  tolvan::testing::GalleryFonts fonts;
  show();
  tolvan::testing::writeGalleryPicture(*window, "login_account_page");
  // The accounts come after the first picture, which shows the empty page, and the next show opens
  // a new screen that finds them.
  remember->addRememberItem(entry(7, "walker", 100));
  remember->addRememberItem(entry(8, "phoneuser", 10, "65", "91234567", "SG"));
  show();
  tolvan::testing::writeGalleryPicture(*window, "login_mobile_page");
  // Calling the screen's handler directly opens the list without a tap.
  screen->usernameViewDidTapArrow(*screen->usernameView());
  settle();
  tolvan::testing::writeGalleryPicture(*window, "login_remembered_list");
  show<KWGuestLoginRememberViewController>(0, false);
  tolvan::testing::writeGalleryPicture(*window, "login_guest_screen");
}

}  // namespace
}  // namespace tolvan
