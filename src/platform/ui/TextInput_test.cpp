// Text fields and views, the keyboard's notifications, and alerts.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

// Gives each test a visible window of 375 by 667 and puts shared state back: the application and
// keyboard are reset before the test, the animation switch and screen metrics after it. Doing this
// in TearDown covers tests that an ASSERT ends early.
class TextTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Application and Keyboard are shared by all tests in the process, so a hardware keyboard
    // switched on by an earlier test would otherwise still be on here.
    Application::shared().reset();
    Keyboard::shared().reset();
    window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // The alert test makes animations finish at once and a keyboard test changes the screen to 414
    // by 896; both are undone here for whatever test runs next.
    Animation::setFinishImmediately(false);
    window.reset();
    Screen::main().setMetrics(ScreenMetrics::phone375x667());
    PlatformTest::TearDown();
  }
  std::shared_ptr<Window> window;
};

// Refuses digits; remembers what it was asked.
class NoDigits : public TextViewDelegate {
 public:
  std::vector<std::string> asked;
  int changes = 0;
  bool shouldChangeTextInRange(TextView&, TextRange, const std::string& replacement) override {
    asked.push_back(replacement);
    // One digit refuses the whole replacement, not just the digit: "日本2" leaves nothing of itself
    // behind.
    return replacement.find_first_of("0123456789") == std::string::npos;
  }
  void textViewDidChange(TextView&) override { ++changes; }
};

TEST_F(TextTest, TextViewVetoesEditsAndKeepsTheComposingRange) {
  auto tv = std::make_shared<TextView>(Rect{0, 0, 300, 200});
  window->addSubview(tv);
  auto d = std::make_shared<NoDigits>();
  tv->setDelegate(d);
  ASSERT_TRUE(tv->becomeFirstResponder());
  InputDriver input(window);
  input.typeText("ab");
  input.typeText("1");
  input.typeText("c");
  EXPECT_EQ(tv->text(), "abc");
  // Three strings were typed but "1" was refused, and a refused edit reports no change. "ab"
  // counts once because it arrives as a single edit.
  EXPECT_EQ(d->changes, 2);
  EXPECT_EQ(tv->selectedRange(), (TextRange{3, 0}));

  // An input method composes "に" then "日本" before committing.
  tv->setMarkedText("に", {1, 0});
  // The composing text starts after the three units of "abc" and is one UTF-16 unit long, whatever
  // its size in UTF-8.
  EXPECT_EQ(tv->markedTextRange(), (TextRange{3, 1}));
  tv->setMarkedText("日本", {2, 0});
  EXPECT_EQ(tv->text(), "abc日本");
  EXPECT_EQ(tv->markedTextRange(), (TextRange{3, 2}));
  // The caret given to setMarkedText counts from the start of the composing text: 2 within a range
  // that begins at 3 lands on 5.
  EXPECT_EQ(tv->selectedRange(), (TextRange{5, 0}));
  // A vetoed composition leaves text and composing range as they were.
  tv->setMarkedText("日本2", {3, 0});
  EXPECT_EQ(tv->text(), "abc日本");
  EXPECT_EQ(tv->markedTextRange(), (TextRange{3, 2}));
  // Committing replaces the composing text, so "日本" gives way to "日本語" instead of standing in
  // front of it, and the composing range is gone afterwards.
  tv->insertText("日本語");
  EXPECT_EQ(tv->text(), "abc日本語");
  EXPECT_FALSE(tv->markedTextRange());

  // Deleting removes a whole emoji (two UTF-16 units), never half of one.
  tv->insertText("😀");
  // Six units for "abc日本語" and two for the emoji's surrogate pair.
  EXPECT_EQ(tv->editor().length(), 8u);
  input.deleteBackward();
  EXPECT_EQ(tv->text(), "abc日本語");
  input.pressReturn();
  EXPECT_EQ(tv->text(), "abc日本語\n");
}

class FieldDelegate : public TextFieldDelegate {
 public:
  int returns = 0;
  size_t maxLength = 5;
  bool shouldChangeCharacters(TextField& f, TextRange range, const std::string& s) override {
    // With "abc" in place and nothing selected, "de" gives 3 - 0 + 2 = 5 and passes, while "def"
    // gives 6 and is refused. Taking off range.length lets a replacement use the room of the text
    // it replaces.
    return f.editor().length() - range.length + s.size() <= maxLength;
  }
  bool textFieldShouldReturn(TextField&) override {
    ++returns;
    return true;
  }
};

TEST_F(TextTest, TextFieldEditingEventsClearButtonAndSecureEntry) {
  auto field = std::make_shared<TextField>(Rect{10, 100, 200, 30});
  field->setPlaceholder("Password");
  field->setClearButtonMode(TextFieldViewMode::WhileEditing);
  window->addSubview(field);
  auto d = std::make_shared<FieldDelegate>();
  field->setDelegate(d);
  std::vector<uint32_t> events;
  auto editing = field->addAction(ControlEventAllEditingEvents, [&](Control&) { events.push_back(0); });
  int changed = 0;
  auto changing = field->addAction(ControlEventEditingChanged, [&](Control&) { ++changed; });

  InputDriver input(window);
  // The field is still empty, so it is found by its placeholder, and the tap is what makes it
  // first responder.
  ASSERT_TRUE(input.tapText("Password"));
  EXPECT_TRUE(field->isEditing());
  EXPECT_TRUE(field->isFirstResponder());
  input.typeText("secret!");  // longer than the delegate allows
  // Seven characters against a limit of five: the string is refused whole, not cut down to the
  // five that would fit.
  EXPECT_EQ(field->text(), "");
  input.typeText("abc");
  // The refused "secret!" sent no changed event, and "abc" came as one edit, so the count is one
  // and not three.
  EXPECT_EQ(changed, 1);
  field->setSecureTextEntry(true);
  // Turning secure entry on after typing affects the text already there: one bullet for each of
  // its three letters.
  EXPECT_EQ(field->displayedText(), "•••");
  // Layout is run by hand so that the clear button is in its place before it is looked at and
  // tapped.
  window->layoutIfNeeded();
  EXPECT_FALSE(field->clearButton()->isHidden());
  ASSERT_TRUE(input.tap(*field->clearButton()));
  EXPECT_EQ(field->text(), "");
  input.pressReturn();
  EXPECT_EQ(d->returns, 1);
  field->resignFirstResponder();
  EXPECT_FALSE(field->isEditing());
}

TEST_F(TextTest, KeyboardNotificationCarriesFrameAndDuration) {
  // Set before any field takes the focus, because the expected keyboard frames below are worked
  // out from this screen's size.
  Screen::main().setMetrics(ScreenMetrics::phone414x896());
  std::vector<std::pair<std::string, KeyboardInfo>> seen;
  auto observe = [&](std::string_view name) {
    return NotificationCenter::defaultCenter().addObserverForName(
        name, nullptr, [&seen](const Notification& n) {
          auto info = KeyboardInfo::from(n.userInfo());
          // ASSERT_TRUE leaves just this lambda, not the test. An unreadable notification
          // therefore adds nothing to `seen`, and the size checks below fail.
          ASSERT_TRUE(info);
          seen.emplace_back(n.name(), *info);
        });
  };
  auto show = observe(kKeyboardWillShowNotification);
  auto hide = observe(kKeyboardWillHideNotification);

  auto a = std::make_shared<TextField>(Rect{0, 0, 100, 30});
  auto b = std::make_shared<TextField>(Rect{0, 40, 100, 30});
  window->addSubview(a);
  window->addSubview(b);
  a->becomeFirstResponder();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, kKeyboardWillShowNotification);
  // The keyboard comes to rest 291 above the foot, at y = 896 - 291 = 605. Its begin frame has the
  // same size but starts at 896, just off the screen.
  EXPECT_EQ(seen[0].second.endFrame, Rect(0, 896 - 291, 414, 291));
  EXPECT_EQ(seen[0].second.beginFrame, Rect(0, 896, 414, 291));
  EXPECT_DOUBLE_EQ(seen[0].second.duration, 0.25);
  EXPECT_EQ(seen[0].second.curve, 7);
  // Moving to the next field keeps the keyboard up.
  b->becomeFirstResponder();
  // Pending work is run before counting, so that a hide posted late, after the focus has moved,
  // would be noticed too.
  runUntilIdle();
  EXPECT_EQ(seen.size(), 1u);
  b->resignFirstResponder();
  runUntilIdle();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].first, kKeyboardWillHideNotification);
  // A hidden keyboard ends with its top at the screen's foot, where the show began.
  EXPECT_EQ(seen[1].second.endFrame.y(), 896);
  // A frame entry that is not a frame gives an empty result, which observers have to check for.
  EXPECT_FALSE(KeyboardInfo::from(nlohmann::json{{"UIKeyboardFrameEndUserInfoKey", "junk"}}));
}

// On the desktop a hardware keyboard types: focusing a field announces an
// empty keyboard at the screen's foot (nothing moves up for it), while an
// input view that stands in for the keyboard still rises at its height.
TEST_F(TextTest, AHardwareKeyboardTakesNoRoomButAnInputViewStillDoes) {
  Keyboard::shared().setHardwareKeyboard(true);
  std::vector<std::pair<std::string, KeyboardInfo>> posted;
  std::vector<platform::Subscription> observers;
  for (std::string_view name : {kKeyboardWillShowNotification, kKeyboardWillHideNotification})
    observers.push_back(NotificationCenter::defaultCenter().addObserverForName(
        name, nullptr, [&posted, name](const Notification& n) {
          // `name` is captured by value because this callback runs after the loop turn that
          // declared it has ended.
          if (auto info = KeyboardInfo::from(n.userInfo())) posted.emplace_back(std::string(name), *info);
        }));
  auto field = std::make_shared<TextView>(Rect{0, 0, 100, 30});
  window->addSubview(field);
  // Focus alone puts nothing on the screen, and says nothing.
  field->becomeFirstResponder();
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(Keyboard::shared().height(), 0);
  // The emoji panel: an input view of the on-screen keyboard's size rises.
  auto panel = std::make_shared<View>(Rect{0, 0, 375, 0});
  field->setInputView(panel);
  // The view already has the focus when its input view is changed, so it is told to take up the
  // new one; the counts are checked after this call.
  field->reloadInputViews();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, kKeyboardWillShowNotification);
  // 667 - 216 = 451 is the panel's top. The panel was made with height 0 and is given the
  // keyboard's height, as the next check shows.
  EXPECT_EQ(posted[0].second.endFrame, Rect(0, 667 - 216, 375, 216));
  EXPECT_EQ(panel->frame().height(), 216);
  // Back to the hardware keyboard: the panel goes down.
  field->setInputView(nullptr);
  field->reloadInputViews();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[1].first, kKeyboardWillHideNotification);
  // The begin frame still has the full 216, so an observer can tell how much room is given back.
  EXPECT_EQ(posted[1].second.beginFrame.height(), 216);
  // The panel again, then the focus moves on to a field: the field types
  // on the hardware keyboard, so the panel's room is given back.
  field->setInputView(panel);
  field->reloadInputViews();
  ASSERT_EQ(posted.size(), 3u);
  auto other = std::make_shared<TextField>(Rect{0, 40, 100, 30});
  window->addSubview(other);
  other->becomeFirstResponder();
  runUntilIdle();
  // Moving the focus posts one hide for the panel and no show for the new field, since the
  // hardware keyboard needs no room.
  ASSERT_EQ(posted.size(), 4u);
  EXPECT_EQ(posted[3].first, kKeyboardWillHideNotification);
  EXPECT_EQ(Keyboard::shared().height(), 0);
  other->resignFirstResponder();
  runUntilIdle();
  // Nothing was on the screen for this field, so letting go of the focus posts no further hide.
  EXPECT_EQ(posted.size(), 4u);
  Keyboard::shared().reset();
  EXPECT_FALSE(Keyboard::shared().hasHardwareKeyboard());
  // height() is the room a keyboard would take, not what is taken now: no field has the focus
  // here, yet it is 216 again.
  EXPECT_EQ(Keyboard::shared().height(), 216);
}

TEST_F(TextTest, DesktopKeysEndEditingAndSelectAllButNeverGiveASecretAway) {
  InputDriver input(window);
  auto field = std::make_shared<TextField>(Rect{0, 0, 200, 30});
  auto secret = std::make_shared<TextField>(Rect{0, 40, 200, 30});
  secret->setSecureTextEntry(true);
  auto view = std::make_shared<TextView>(Rect{0, 80, 200, 60});
  for (const auto& v : std::vector<std::shared_ptr<View>>{field, secret, view}) window->addSubview(v);
  // Nothing focused: no key is taken.
  EXPECT_FALSE(input.pressKey(Key::A, true));
  EXPECT_FALSE(input.pressKey(Key::Escape));
  for (const auto& [focused, text] : std::vector<std::pair<View*, std::string>>{
           {field.get(), "card 1234"}, {secret.get(), "hunter2"}, {view.get(), "two\nlines"}}) {
    ASSERT_TRUE(focused->becomeFirstResponder());
    ASSERT_TRUE(input.typeText(text));
    EXPECT_FALSE(input.pressKey(Key::A)) << "a plain a is typed, not a command";
    ASSERT_TRUE(input.pressKey(Key::A, true)) << text;
    // TextField and TextView each offer selectedRange themselves, so the view is cast to whichever
    // of the two it is.
    const auto selected = dynamic_cast<TextField*>(focused)
                              ? dynamic_cast<TextField*>(focused)->selectedRange()
                              : dynamic_cast<TextView*>(focused)->selectedRange();
    EXPECT_EQ(selected.location, 0u) << text;
    // Lengths are compared in UTF-16 units, and the line break counts as one: "two\nlines" must be
    // selected as 9 units, across both lines.
    EXPECT_EQ(selected.length, AttributedString(text).length()) << text;
    // Typing over the selection replaces it all.
    ASSERT_TRUE(input.typeText("x"));
    EXPECT_TRUE(input.pressKey(Key::Escape));
    EXPECT_EQ(window->firstResponderView(), nullptr);
  }
  EXPECT_EQ(field->text(), "x");
  EXPECT_EQ(secret->text(), "x");
  EXPECT_EQ(view->text(), "x");
  // A secret selected whole still cannot be copied out.
  EXPECT_FALSE(secret->canPerformEditAction("copy:"));
  EXPECT_FALSE(secret->canPerformEditAction("cut:"));
}

TEST_F(TextTest, AlertButtonTappedByTitleRunsItsActionAfterDismissal) {
  // With animations finishing at once, presenting and dismissing are complete after runUntilIdle,
  // without moving the clock.
  Animation::setFinishImmediately(true);
  auto root = std::make_shared<ViewController>();
  window->setRootViewController(root);
  std::vector<std::string> ran;
  auto alert = AlertController::make("Delete chat?", "This cannot be undone.");
  alert->addAction(
      AlertAction::make("Cancel", AlertActionStyle::Cancel, [&](AlertAction&) { ran.push_back("cancel"); }));
  alert->addAction(AlertAction::make("Delete", AlertActionStyle::Destructive, [&](AlertAction& a) {
    ran.push_back(a.title());
    // Checked inside the handler because the order matters: by the time an action runs, the alert
    // must be gone, so that the handler can present something else.
    EXPECT_EQ(root->presentedViewController(), nullptr);
  }));
  alert->addTextField([](TextField& f) { f.setPlaceholder("Reason"); });
  root->presentViewController(alert, true);
  runUntilIdle();
  EXPECT_EQ(AlertController::presentedAlert(), alert.get());
  // The alert is over the screen, which stays.
  EXPECT_TRUE(root->hasAppeared());
  InputDriver input(window);
  window->layoutIfNeeded();
  EXPECT_NE(input.findByText("This cannot be undone."), nullptr);
  EXPECT_NE(input.findByText("Reason"), nullptr);
  ASSERT_TRUE(input.tapText("Delete"));
  runUntilIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"Delete"}));
  EXPECT_EQ(AlertController::presentedAlert(), nullptr);
  // A second tap does nothing.
  EXPECT_TRUE(alert->tapButton("Cancel"));
  runUntilIdle();
  // tapButton returned true because the alert has a button of that title, but the handler did not
  // run a second time round. A title that no button has gives false.
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_FALSE(alert->tapButton("Nope"));
}

TEST_F(TextTest, ApplicationStatesUrlsAndBackgroundTasks) {
  auto& app = Application::shared();
  std::vector<std::string> names;
  auto token = NotificationCenter::defaultCenter().addObserverForName(
      "", &app, [&](const Notification& n) { names.push_back(n.name()); });
  app.enterBackground();
  // Leaving the foreground takes two steps in a fixed order: active state is given up first, then
  // the background is entered.
  EXPECT_EQ(names, (std::vector<std::string>{std::string(kApplicationWillResignActiveNotification),
                                             std::string(kApplicationDidEnterBackgroundNotification)}));
  int expired = 0;
  auto id = app.beginBackgroundTask("upload", [&] { ++expired; });
  EXPECT_NE(id, kInvalidBackgroundTask);
  advance(std::chrono::seconds(29));
  runUntilIdle();
  EXPECT_EQ(expired, 0);
  // A background task has 30 seconds: 29 have passed, so one is left, and the two added next go
  // beyond the limit.
  EXPECT_NEAR(app.backgroundTimeRemaining(), 1, 0.01);
  advance(std::chrono::seconds(2));
  runUntilIdle();
  EXPECT_EQ(expired, 1);
  // The test never ends the task itself; running out of time takes it off the list.
  EXPECT_EQ(app.runningBackgroundTaskCount(), 0u);
  names.clear();
  app.becomeActive();
  EXPECT_EQ(names, (std::vector<std::string>{std::string(kApplicationWillEnterForegroundNotification),
                                             std::string(kApplicationDidBecomeActiveNotification)}));

  auto opener = std::make_shared<RecordingURLOpener>();
  app.setURLOpener(opener);
  std::vector<bool> results;
  app.openURL("https://example.org/a", [&](bool ok) { results.push_back(ok); });
  app.openURL("othergame://open", [&](bool ok) { results.push_back(ok); });
  app.openURL("no scheme", [&](bool ok) { results.push_back(ok); });
  runUntilIdle();
  // Results arrive in the order of the calls. The second URL fails because its scheme has not been
  // made openable, the third because it has no scheme, and neither reaches the opener.
  EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(opener->openedURLs, (std::vector<std::string>{"https://example.org/a"}));
  opener->openableSchemes.insert("othergame");
  // Schemes match without regard to case: "OtherGame" finds the "othergame" added above.
  EXPECT_TRUE(app.canOpenURL("OtherGame://x"));
}

class SearchEvents : public SearchBarDelegate {
 public:
  std::vector<std::string> log;
  void textDidChange(SearchBar&, const std::string& text) override { log.push_back("change " + text); }
  void searchButtonClicked(SearchBar&) override { log.push_back("search"); }
  void cancelButtonClicked(SearchBar& bar) override {
    log.push_back("cancel");
    // Clearing the text from code is not reported as a change: the log expected by the test ends
    // with "cancel", with no "change" entry after it.
    bar.setText("");
    bar.resignFirstResponder();
  }
};

TEST_F(TextTest, SearchBarReportsChangesSearchAndCancel) {
  auto bar = std::make_shared<SearchBar>(Rect{0, 20, 375, 56});
  window->addSubview(bar);
  auto events = std::make_shared<SearchEvents>();
  bar->setDelegate(events);
  bar->setShowsCancelButton(true);
  InputDriver input(window);
  ASSERT_TRUE(input.tapText("Search"));
  EXPECT_TRUE(bar->isFirstResponder());
  input.typeText("a");
  input.typeText("b");
  input.pressReturn();
  window->layoutIfNeeded();
  ASSERT_TRUE(input.tapText("Cancel"));
  EXPECT_EQ(events->log, (std::vector<std::string>{"change a", "change ab", "search", "cancel"}));
  EXPECT_FALSE(bar->isFirstResponder());
  EXPECT_EQ(bar->text(), "");
}

TEST_F(TextTest, EditMenuCopiesAndPastesThroughThePasteboard) {
  auto& board = Pasteboard::general();
  board.clear();
  auto tv = std::make_shared<TextView>(Rect{0, 200, 300, 100});
  window->addSubview(tv);
  tv->becomeFirstResponder();
  tv->insertText("hello world");
  tv->setSelectedRange({0, 5});
  tv->showEditMenu();
  auto& menu = MenuController::shared();
  // No "Paste" here, because the pasteboard was cleared at the start.
  EXPECT_EQ(menu.visibleTitles(), (std::vector<std::string>{"Cut", "Copy", "Select All"}));
  InputDriver input(window);
  ASSERT_TRUE(input.tapText("Copy"));
  EXPECT_FALSE(menu.isMenuVisible());
  EXPECT_EQ(board.string(), "hello");
  // An empty selection at 11, the end of "hello world", makes the paste add to the text instead of
  // replacing part of it.
  tv->setSelectedRange({11, 0});
  tv->showEditMenu();
  EXPECT_TRUE(menu.performItem("Paste"));
  EXPECT_EQ(tv->text(), "hello worldhello");

  // Typed items sit beside the text.
  board.setItems({{{kPasteboardTypeUTF8PlainText, {'h', 'i'}}, {"public.png", {0x89, 'P'}}}});
  EXPECT_EQ(board.dataForType("public.png"), (std::vector<uint8_t>{0x89, 'P'}));
  // The board holds one item in two forms; strings() picks out its text and leaves the image data
  // aside.
  EXPECT_EQ(board.strings(), (std::vector<std::string>{"hi"}));
  int64_t before = board.changeCount();
  board.setString("x");
  EXPECT_GT(board.changeCount(), before);
  // setString replaces everything on the board, so the image from the earlier item is gone as
  // well.
  EXPECT_FALSE(board.containsType("public.png"));
}

}  // namespace
}  // namespace platform::ui
