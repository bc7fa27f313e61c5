// The app-wide alert: its box and button row in numbers, button order and
// precedence, the timing of the two actions, one action per alert, the
// keyboard move, the image, the height cap and closing in the background.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWAlertTest : public testing::PopupTest {
 protected:
  // Lists the titles in row order. A button without a title yields an empty string, so the
  // positions still match the expected list.
  std::vector<std::string> titles(const KWAlertViewController& alert) {
    std::vector<std::string> out;
    for (const auto& b : alert.buttons())
      out.push_back(b->title(platform::ui::ControlStateNormal).value_or(""));
    return out;
  }
};

// The fixture's window is 375 by 667, which gives the numbers below. No button is added, so the OK
// button comes from viewDidLoad.
TEST_F(KWAlertTest, MessageAlertBoxAndSingleOkButton) {
  auto alert = KWAlertViewController::alertWithMessage("Saved");
  EXPECT_EQ(alert->contentType(), AlertContentType::Message);
  ASSERT_TRUE(alert->alertMessageLabel());
  present(alert);
  ASSERT_EQ(root->presentedViewController(), alert);
  EXPECT_EQ(titles(*alert), std::vector<std::string>{"OK"});

  const Rect box = inWindow(*alert->viewContainer());
  EXPECT_DOUBLE_EQ(box.minX(), 38);
  EXPECT_DOUBLE_EQ(box.width(), 375 - 76);
  EXPECT_DOUBLE_EQ(box.midY(), 667 / 2.0);
  EXPECT_GE(box.height(), 150);
  const Rect row = inWindow(*alert->buttonContainer());
  EXPECT_DOUBLE_EQ(row.minX(), box.minX() + 22);
  EXPECT_DOUBLE_EQ(row.maxX(), box.maxX() - 22);
  EXPECT_DOUBLE_EQ(row.maxY(), box.maxY() - 22);
  EXPECT_DOUBLE_EQ(row.height(), 44);
  // A lone button is both first and last in the row, so it is pinned at both ends.
  EXPECT_DOUBLE_EQ(inWindow(*alert->buttons()[0]).width(), row.width());
  // The message sits 20 pt below the box's top and 20 pt above the row.
  const Rect label = inWindow(*alert->alertMessageLabel());
  EXPECT_DOUBLE_EQ(label.minY(), box.minY() + 20);
  EXPECT_DOUBLE_EQ(label.maxY(), row.minY() - 20);

  // The default button's action is empty, yet the tap must still dismiss.
  ASSERT_TRUE(driver->tapText("OK"));
  settle();
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

// The message wraps at the width of the box it shows in: the app window's
// less the margins (the key window, unless it is an alert's own level), or
// the screen's while there is no app window.
TEST_F(KWAlertTest, ContentWidthFollowsTheAppWindowElseTheScreen) {
  // 375 - 120 from the fixture's window; the 414-point window below gives 294.
  EXPECT_DOUBLE_EQ(KWAlertViewController::contentWidth(), 255);
  auto wide = std::make_shared<platform::ui::Window>(Rect{0, 0, 414, 736});
  wide->makeKeyAndVisible();
  EXPECT_DOUBLE_EQ(KWAlertViewController::contentWidth(), 294);
  // A key window above the app's (an alert's) is not the app window.
  wide->setWindowLevel(platform::ui::kWindowLevelNormal + 1);
  // The wide window is still key but no longer at the normal level, so the search falls through to
  // the fixture's window.
  EXPECT_DOUBLE_EQ(KWAlertViewController::contentWidth(), 255);
  // Both windows are released so that no normal window is left and the screen's width is used.
  wide.reset();
  window.reset();
  EXPECT_DOUBLE_EQ(KWAlertViewController::contentWidth(),
                   platform::ui::Screen::main().bounds().width() - 120);
}

TEST_F(KWAlertTest, InfosBecomeEqualButtonsUnlessButtonsWereAdded) {
  std::vector<std::string> ran;
  // Builds a new list at each call, because the factory takes the list over and the test needs it
  // twice.
  auto infos = [&] {
    return std::vector<KWAlertButtonInfo>{{"One", [&] { ran.push_back("one"); }},
                                          {"Two", [&] { ran.push_back("two"); }},
                                          {"Three", [&] { ran.push_back("three"); }}};
  };
  auto alert = KWAlertViewController::alertWithMessage("Pick", infos());
  present(alert);
  ASSERT_EQ(titles(*alert), (std::vector<std::string>{"One", "Two", "Three"}));
  const double px = KWTheme::pixel();
  Rect previous;
  for (size_t i = 0; i < 3; ++i) {
    const Rect f = inWindow(*alert->buttons()[i]);
    if (i > 0) {
      EXPECT_NEAR(f.width(), previous.width(), 1e-6);
      // The gap between neighbours is the one-pixel divider. The tolerance is there because a row
      // split in three rarely gives exact widths.
      EXPECT_NEAR(f.minX(), previous.maxX() + px, 1e-6);
    }
    previous = f;
  }
  EXPECT_NEAR(previous.maxX(), inWindow(*alert->buttonContainer()).maxX(), 1e-6);
  ASSERT_TRUE(driver->tapText("Two"));
  settle();
  EXPECT_EQ(ran, std::vector<std::string>{"two"});

  // This alert has both kinds of button. The infos must be ignored, and the added buttons keep the
  // order of the calls, not a fixed place for OK.
  auto direct = KWAlertViewController::alertWithMessage("Pick", infos());
  direct->addCancelButtonOnTap({});
  direct->addOkButtonOnTap({});
  // Loads the view without presenting, which is enough to run the choice of buttons in
  // viewDidLoad.
  direct->loadViewIfNeeded();
  EXPECT_EQ(titles(*direct), (std::vector<std::string>{"Cancel", "OK"}));
}

// Each recorded step says which action ran and whether the alert was still presented at that
// moment, so one list checks both order and timing.
TEST_F(KWAlertTest, BeforeActionRunsOnScreenAfterActionOnceAfterDismissal) {
  auto alert = KWAlertViewController::alertWithTitle("Title", "Message");
  std::vector<std::string> steps;
  alert->addButtonTitleWithTitle(
      "Go", [&] { steps.push_back(root->presentedViewController() ? "after-shown" : "after-gone"); },
      [&] { steps.push_back(root->presentedViewController() ? "before-shown" : "before-gone"); });
  present(alert);
  alert->buttons()[0]->onButtonTap();
  alert->buttons()[0]->onButtonTap();  // a second tap while leaving
  settle();
  // The dismissal has finished but the flag is still set, so this call stops at the guard and
  // "late" is not recorded.
  alert->dismissOnTap([&] { steps.push_back("late"); }, {});
  settle();
  EXPECT_EQ(steps, (std::vector<std::string>{"before-shown", "after-gone"}));

  // Not presented: only the before-dismiss action runs.
  auto loose = KWAlertViewController::alertWithMessage("x");
  loose->dismissOnTap([&] { steps.push_back("loose-after"); }, [&] { steps.push_back("loose-before"); });
  settle();
  // The after action would have been appended behind this entry, so finding it last shows that the
  // other one was dropped.
  EXPECT_EQ(steps.back(), "loose-before");
}

TEST_F(KWAlertTest, KeyboardMovesTheBoxTwentyAboveItAndBack) {
  auto alert = KWAlertViewController::alertWithMessage("Type");
  present(alert);
  const Rect box = inWindow(*alert->viewContainer());
  // The keyboard's top 100 pt above the box's bottom.
  auto& keyboard = platform::ui::Keyboard::shared();
  // The height is chosen to put the keyboard's top 100 above the box's bottom. The limit is 20
  // below that bottom, so the expected move is 100 + 20 = 120.
  keyboard.setHeight(667 - (box.maxY() - 100));
  keyboard.show();
  settle();
  EXPECT_NEAR(inWindow(*alert->viewContainer()).minY(), box.minY() - 120, 1e-6);
  keyboard.hide();
  settle();
  EXPECT_NEAR(inWindow(*alert->viewContainer()).minY(), box.minY(), 1e-6);

  // A low keyboard leaves the box alone.
  keyboard.setHeight(667 - box.maxY() - 30);
  keyboard.show();
  settle();
  EXPECT_NEAR(inWindow(*alert->viewContainer()).minY(), box.minY(), 1e-6);
}

TEST_F(KWAlertTest, ImageSitsFortyBelowTheTopAndTheMessageBelowIt) {
  auto alert = KWAlertViewController::alertWithMessage("Careful");
  // The size differs in width and height, so swapped dimensions would show in the checks below.
  alert->setImageWithImage(platform::ui::Image::solid(platform::ui::Color::red(), {40, 30}));
  present(alert);
  const Rect box = inWindow(*alert->viewContainer());
  const Rect image = inWindow(*alert->imageView());
  EXPECT_DOUBLE_EQ(image.minY(), box.minY() + 40);
  EXPECT_DOUBLE_EQ(image.width(), 40);
  EXPECT_DOUBLE_EQ(image.height(), 30);
  EXPECT_DOUBLE_EQ(image.midX(), box.midX());
  // Compares the content view, not the label, which sits 20 lower because of the inset in its
  // wrapper.
  EXPECT_DOUBLE_EQ(inWindow(*alert->contentView()).minY(), image.maxY());
}

TEST_F(KWAlertTest, LongMessageIsCappedFiftyBelowTheScreenHeight) {
  std::string text;
  // Enough text to need more than the 617 points allowed, so the cap decides the height and not
  // the content.
  for (int i = 0; i < 400; ++i) text += "word ";
  auto alert = KWAlertViewController::alertWithMessage(text);
  present(alert);
  EXPECT_DOUBLE_EQ(inWindow(*alert->viewContainer()).height(), 667 - 50);
}

TEST_F(KWAlertTest, BackgroundClosesWithoutActionAndSignalsComplete) {
  auto alert = KWAlertViewController::alertWithMessage("Bye");
  int values = 0, completions = 0;
  bool ran = false;
  // The subscription is kept in a variable so that it is still active when the alert is destroyed
  // at the end.
  auto sub = alert->addOkButton().subscribe([&](const rx::Unit&) { ++values; }, {}, [&] { ++completions; });
  alert->addButtonTitleWithTitle("Other", [&] { ran = true; });
  present(alert);
  platform::ui::Application::shared().enterBackground();
  settle();
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_FALSE(ran);
  // The alert is closed, but the test still holds it, so the signal stays open. Releasing the last
  // reference on the next line destroys buttonTaps_, and that completes it without a value.
  EXPECT_EQ(completions, 0);
  alert.reset();
  EXPECT_EQ(values, 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(KWAlertTest, SignalButtonSendsOneValueAfterDismissal) {
  auto alert = KWAlertViewController::alertWithMessage("Sure?");
  std::vector<std::string> events;
  auto ok = alert->addOkButton().subscribe([&](const rx::Unit&) { events.push_back("ok"); }, {},
                                           [&] { events.push_back("done"); });
  // Listens for values only; its completion when the alert goes away would not show in the list.
  auto cancel = alert->addCancelButton().subscribe([&](const rx::Unit&) { events.push_back("cancel"); });
  present(alert);
  ASSERT_TRUE(driver->tapText("OK"));
  settle();
  // "done" arrives while the test still holds the alert, so the tap itself completed the signal,
  // not the alert's destruction. The cancel button sends nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"ok", "done"}));
}

TEST_F(KWAlertTest, EmptyContentShowsOneOkButton) {
  auto alert = KWAlertViewController::alertWithEmptyContent();
  EXPECT_EQ(alert->contentType(), AlertContentType::Custom);
  present(alert);
  EXPECT_EQ(titles(*alert), std::vector<std::string>{"OK"});
  // The row and its bottom margin need only 66, so the height is the minimum.
  EXPECT_DOUBLE_EQ(inWindow(*alert->viewContainer()).height(), 150);
}

}  // namespace
}  // namespace tolvan
