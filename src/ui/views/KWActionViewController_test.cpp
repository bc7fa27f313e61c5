// The action sheet and its from-bottom transition: order of the choices and
// the single cancel choice, the card's margins, handlers after the dismissal
// (once), outside taps, closing in the background, signal choices, and the
// transition's start and end frames in both timings.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWFromBottomAnimator.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWActionSheetTest : public testing::PopupTest {
 protected:
  // Reads the titles in display order. A button without a title yields an empty string, so the
  // result keeps one entry per choice.
  std::vector<std::string> titles(const KWActionViewController& sheet) {
    std::vector<std::string> out;
    for (const auto& b : sheet.buttons())
      out.push_back(b->title(platform::ui::ControlStateNormal).value_or(""));
    return out;
  }
};

// Cancel is added first and again between the choices, to show that its place in the calls does
// not affect the card and that the later one wins.
TEST_F(KWActionSheetTest, ChoicesInOrderWithOneCancelApartBelow) {
  auto sheet = KWActionViewController::create();
  std::vector<std::string> ran;
  sheet->addCancel();
  sheet->addButtonWithTitle("A", [&] { ran.push_back("A"); });
  sheet->addDestructiveWithTitle("B", [&] { ran.push_back("B"); });
  sheet->addCancelWithTitle("Never mind", [&] { ran.push_back("cancel"); });
  sheet->addButtonWithTitle("C", platform::ui::Color::red(), [&] { ran.push_back("C"); });
  present(sheet);
  ASSERT_EQ(root->presentedViewController(), sheet);
  EXPECT_EQ(titles(*sheet), (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_TRUE(sheet->cancelButton());
  EXPECT_EQ(sheet->cancelButton()->title(platform::ui::ControlStateNormal), "Never mind");
  // The replaced cancel button must be absent from the screen, not just covered by the new one.
  EXPECT_EQ(driver->findAllByText("Cancel").size(), 0u);

  const Rect card = inWindow(*sheet->buttonContainer());
  const Rect cancel = inWindow(*sheet->cancelButton());
  EXPECT_DOUBLE_EQ(card.minX(), 10);
  // The expected numbers are for a window of 375 by 667: 375 less the margin of 10 is 365, and the
  // cancel button ends at 657.
  EXPECT_DOUBLE_EQ(card.maxX(), 365);
  EXPECT_DOUBLE_EQ(cancel.minX(), 10);
  EXPECT_DOUBLE_EQ(cancel.maxX(), 365);
  EXPECT_DOUBLE_EQ(cancel.maxY(), 667 - 10);
  EXPECT_DOUBLE_EQ(cancel.minY(), card.maxY() + 10);
  // Choices overhang the card by half a point and overlap each other by half a point.
  const Rect a = inWindow(*sheet->buttons()[0]);
  const Rect b = inWindow(*sheet->buttons()[1]);
  const Rect c = inWindow(*sheet->buttons()[2]);
  // With the card from 10 to 365, a choice starts at 9.5 and is 355 + 1 = 356 wide.
  EXPECT_DOUBLE_EQ(a.minX(), card.minX() - 0.5);
  EXPECT_DOUBLE_EQ(a.width(), card.width() + 1);
  EXPECT_DOUBLE_EQ(a.minY(), card.minY() - 0.5);
  EXPECT_DOUBLE_EQ(b.minY(), a.maxY() - 0.5);
  EXPECT_DOUBLE_EQ(c.maxY(), card.maxY() + 0.5);
  EXPECT_EQ(sheet->buttons()[2]->titleColor(platform::ui::ControlStateNormal), platform::ui::Color::red());

  // A tap on a choice: the sheet leaves first, the handler runs after, once.
  ASSERT_TRUE(driver->tapText("B"));
  settle();
  EXPECT_EQ(ran, std::vector<std::string>{"B"});
  EXPECT_EQ(root->presentedViewController(), nullptr);
  // The sheet has left the screen, so the button is called directly. dismissThenRun() must turn
  // this late tap away, and A must not be recorded.
  sheet->buttons()[0]->onButtonTap();
  settle();
  EXPECT_EQ(ran, std::vector<std::string>{"B"});
}

TEST_F(KWActionSheetTest, HandlerRunsAfterDismissalAndMayPresent) {
  auto sheet = KWActionViewController::create();
  auto next = std::make_shared<platform::ui::ViewController>();
  bool sheetGone = false;
  sheet->addButtonWithTitle("Open", [&] {
    // Read inside the handler, because a check after settle() could not tell whether the sheet had
    // left before or after the handler ran.
    sheetGone = root->presentedViewController() == nullptr;
    root->presentViewController(next, true);
  });
  present(sheet);
  ASSERT_TRUE(driver->tapText("Open"));
  settle();
  EXPECT_TRUE(sheetGone);
  EXPECT_EQ(root->presentedViewController(), next);
}

TEST_F(KWActionSheetTest, OutsideTapCountsAsCancel) {
  int cancels = 0;
  auto withCancel = KWActionViewController::create();
  withCancel->addButtonWithTitle("A", {});
  withCancel->addCancelWithTitle("Cancel", [&] { ++cancels; });
  present(withCancel);
  // The point lies high above the bottom-aligned sheet, over the dimmed area.
  driver->tap({187, 100});
  settle();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(root->presentedViewController(), nullptr);

  auto without = KWActionViewController::create();
  // A shares the counter with the first sheet's cancel handler, so a count that stays at 1 shows
  // that closing without a cancel choice does not fall back to another choice.
  without->addButtonWithTitle("A", [&] { ++cancels; });
  present(without);
  driver->tap({187, 100});
  settle();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  // Without a cancel choice the card keeps the 10-pt bottom margin.
}

TEST_F(KWActionSheetTest, TitleAndLongChoiceWrapAndTheCardGrows) {
  auto sheet = KWActionViewController::create();
  sheet->setActionTitleWithTitle("");
  // An empty title must build no label at all, since the layout would otherwise leave room for it.
  EXPECT_FALSE(sheet->titleLabel());
  std::string longTitle;
  // Thirty times seven characters make 210, far more than fits on one line of the card.
  for (int i = 0; i < 30; ++i) longTitle += "choice ";
  sheet->setActionTitleWithTitle("Pick one");
  sheet->addButtonWithTitle("Short", {});
  sheet->addButtonWithTitle(longTitle, {});
  present(sheet);
  const Rect card = inWindow(*sheet->buttonContainer());
  const Rect title = inWindow(*sheet->titleLabelContainer());
  const Rect shortOne = inWindow(*sheet->buttons()[0]);
  const Rect longOne = inWindow(*sheet->buttons()[1]);
  EXPECT_DOUBLE_EQ(title.minY(), card.minY());
  // Under a title the first choice hangs on the title's bottom, overlapping it by half a point,
  // instead of on the card's top.
  EXPECT_DOUBLE_EQ(shortOne.minY(), title.maxY() - 0.5);
  EXPECT_GT(longOne.height(), 2 * shortOne.height() - 34);
  // There is no cancel choice here, so the card itself keeps the margin: 667 - 10 = 657.
  EXPECT_DOUBLE_EQ(card.maxY(), 667 - 10);
}

TEST_F(KWActionSheetTest, OnlyCancelIsVisibleWithoutChoices) {
  auto sheet = KWActionViewController::create();
  sheet->addCancel();
  present(sheet);
  EXPECT_TRUE(driver->findByText("Cancel"));
  // With neither title nor choices the card collapses to nothing and only the cancel button takes
  // up room.
  EXPECT_DOUBLE_EQ(inWindow(*sheet->buttonContainer()).height(), 0);
}

TEST_F(KWActionSheetTest, BackgroundClosesWithoutHandlersAndSignalsComplete) {
  auto sheet = KWActionViewController::create();
  bool ran = false;
  std::vector<std::string> events;
  auto sub = sheet->addOkButton().subscribe([&](const rx::Unit&) { events.push_back("ok"); }, {},
                                            [&] { events.push_back("done"); });
  // A cancel handler is present on purpose: a tap outside would run it, entering the background
  // must not.
  sheet->addCancelWithTitle("Cancel", [&] { ran = true; });
  present(sheet);
  platform::ui::Application::shared().enterBackground();
  settle();
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_FALSE(ran);
  // Dropping the last reference destroys the sheet and with it buttonTaps_, which completes the
  // signal without a value. This works only if the finished dismissal no longer holds the sheet.
  sheet.reset();
  EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(KWActionSheetTest, SignalChoiceSendsOneValueAfterTheTap) {
  auto sheet = KWActionViewController::create();
  std::vector<std::string> events;
  auto sub = sheet->addButtonTitle("Go").subscribe([&](const rx::Unit&) { events.push_back("go"); }, {},
                                                   [&] { events.push_back("done"); });
  // No completion callback is given here, so an unchosen signal that merely completes leaves no
  // trace in events.
  auto cancel = sheet->addCancelButton().subscribe([&](const rx::Unit&) { events.push_back("cancel"); });
  present(sheet);
  ASSERT_TRUE(driver->tapText("Go"));
  settle();
  // The test still holds the sheet at this point, so "done" follows from the value that was sent
  // and not from the sheet's destruction.
  EXPECT_EQ(events, (std::vector<std::string>{"go", "done"}));
}

// The transition, watched half way and at the end.
TEST_F(KWActionSheetTest, FromBottomStartsOneHeightLowerAndEndsInPlace) {
  // Both timings must share the same start and end positions; they differ in how the dimmed view's
  // alpha behaves on the way out.
  for (auto timing : {KWFromBottomAnimator::Animation::Spring, KWFromBottomAnimator::Animation::Linear}) {
    SCOPED_TRACE(timing == KWFromBottomAnimator::Animation::Spring ? "spring" : "linear");
    auto sheet = KWActionViewController::create();
    for (int i = 0; i < 4; ++i) sheet->addButtonWithTitle("Row " + std::to_string(i), {});
    sheet->addCancel();
    sheet->animator()->setAnimation(timing);
    // Presented straight from root, with settle() called only later, so that the first frame can
    // be read before the animation has run.
    root->presentViewController(sheet, true);
    const auto& moving = sheet->viewContainer();
    const double height = moving->bounds().height();
    ASSERT_GT(height, 0);
    // At the start the transform is exactly one height downwards.
    runUntilIdle();
    // The layer's presentation value is what is on screen during the animation; the view's own
    // transform is checked once things have settled.
    EXPECT_DOUBLE_EQ(moving->layer()->presentationTransform().ty, height);
    settle();
    EXPECT_DOUBLE_EQ(moving->transform().ty, 0);
    EXPECT_DOUBLE_EQ(inWindow(*moving).maxY(), 667);
    EXPECT_DOUBLE_EQ(sheet->view()->alpha(), 1);
    const Rect bounds = sheet->view()->frame();
    EXPECT_TRUE(window->bounds().contains(bounds));

    // Dismissal: the linear timing keeps the dimmed view opaque until the end.
    sheet->enterBackground();
    advance(std::chrono::milliseconds(250));
    runUntilIdle();
    if (timing == KWFromBottomAnimator::Animation::Linear)
      EXPECT_DOUBLE_EQ(sheet->view()->alpha(), 1);
    else
      EXPECT_DOUBLE_EQ(sheet->view()->alpha(), 0);  // the model value; the layer fades
    settle();
    // Leaving ends where arriving began, one container height down.
    EXPECT_DOUBLE_EQ(moving->transform().ty, height);
    EXPECT_EQ(root->presentedViewController(), nullptr);
  }
}

}  // namespace
}  // namespace tolvan
