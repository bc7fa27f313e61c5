// Controls and the input driver: finding views, tapping them, dragging
// sliders, typing into the first responder.

#include <gtest/gtest.h>

#include "platform/foundation/Lifetime.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Control.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

// Stand-ins for the text controls: a view that shows a text, and a field.
class ControlsTextView : public View {
 public:
  explicit ControlsTextView(std::string t) : text_(std::move(t)) {}
  std::string textForLookup() const override { return text_; }

 private:
  std::string text_;
};

// Records what the driver sends instead of drawing it: insertText appends, deleteBackward shortens
// the text, and returnKeyPressed counts. Each handler returns true to report the key as handled.
class Field : public Control {
 public:
  std::string text;
  int returns = 0;
  bool canBecomeFirstResponder() const override { return true; }
  bool insertText(const std::string& t) override {
    text += t;
    return true;
  }
  bool deleteBackward() override {
    // The check matters because pop_back on an empty string is undefined. It removes one byte, not
    // one character, so the test deletes only an ASCII letter.
    if (!text.empty()) text.pop_back();
    return true;
  }
  bool returnKeyPressed() override {
    ++returns;
    return true;
  }
  // Lifting the finger is what gives the field focus, wherever the point lies; without this a tap
  // would not make it the target of typing.
  void endTracking(Point) override { becomeFirstResponder(); }
};

// Each test gets its own key window at the origin and a driver bound to it, so the points passed
// to the driver can be read directly against the frames of views added to the window.
class ControlsTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    driver = std::make_unique<InputDriver>(window);
  }
  std::shared_ptr<Window> window;
  std::unique_ptr<InputDriver> driver;
};

TEST_F(ControlsTest, TargetActionEventsAndStates) {
  auto c = std::make_shared<Control>(Rect{10, 10, 100, 44});
  window->addSubview(c);
  std::vector<std::string> log;
  // The returned subscription has to stay in a variable, because the action ends with it. The log
  // text also records that the control is already highlighted when its touch-down action runs.
  auto down = c->addAction(ControlEventTouchDown, [&](Control& ctl) {
    log.push_back(ctl.isHighlighted() ? "down+highlighted" : "down");
  });
  auto upInside = c->addAction(ControlEventTouchUpInside, [&](Control&) { log.push_back("up-inside"); });
  auto upOutside = c->addAction(ControlEventTouchUpOutside, [&](Control&) { log.push_back("up-outside"); });
  // Any shared object can serve as a target. This local holds the only strong reference the test
  // keeps, so resetting it below shows that the control does not keep its targets alive.
  auto owner = std::make_shared<int>(0);
  c->addTarget(owner, ControlEventTouchUpInside, [&](Control&) { log.push_back("owner"); });

  driver->tap({50, 30});
  // Actions of the same event run in the order they were added, so "up-inside" comes before
  // "owner".
  EXPECT_EQ(log, (std::vector<std::string>{"down+highlighted", "up-inside", "owner"}));
  EXPECT_FALSE(c->isHighlighted());
  log.clear();
  owner.reset();     // the target is gone: its action no longer runs
  upInside.reset();  // its subscription ended
  driver->tap({50, 30});
  EXPECT_EQ(log, (std::vector<std::string>{"down+highlighted"}));
  log.clear();
  // The control covers y from 10 to 54, so the touch starts inside it at 30 and ends outside at
  // 300.
  driver->drag({50, 30}, {50, 300});  // lifted far outside
  EXPECT_EQ(log, (std::vector<std::string>{"down+highlighted", "up-outside"}));

  c->setSelected(true);
  c->setEnabled(false);
  // The state is a set of bits: disabling the control keeps the selected bit.
  EXPECT_EQ(c->state(), ControlStateSelected | ControlStateDisabled);
  log.clear();
  // The touch-down subscription is still alive here, so an empty log can only come from the
  // control being disabled.
  driver->tap({50, 30});
  EXPECT_TRUE(log.empty());
}

// Actions end with their subscription or target, also when an earlier action
// of the same event ends them, and a subscription may outlive its control.
TEST_F(ControlsTest, ActionsEndedDuringAnEventAreNotCalledAgain) {
  auto c = std::make_shared<Control>(Rect{10, 10, 100, 44});
  std::vector<std::string> log;
  // Declared before the first action so that its lambda can capture it by reference; it is filled
  // in only after that action has been added.
  Subscription second;
  auto target = std::make_shared<int>(0);
  auto first = c->addAction(ControlEventValueChanged, [&](Control& ctl) {
    log.push_back("first");
    // The first action runs before the other two, so both are ended while the event is still being
    // sent and neither may reach the log.
    second.dispose();
    ctl.removeTarget(target.get());
  });
  second = c->addAction(ControlEventValueChanged, [&](Control&) { log.push_back("second"); });
  c->addTarget(target, ControlEventValueChanged, [&](Control&) { log.push_back("target"); });
  c->sendActionsForControlEvents(ControlEventValueChanged);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  // The first subscription still stands, so its event is still reported.
  EXPECT_EQ(c->allControlEvents(), ControlEventValueChanged);

  c.reset();
  first.reset();  // after its control: harmless
}

TEST_F(ControlsTest, SwitchSliderSegmentsAndPages) {
  auto sw = std::make_shared<Switch>();
  sw->setCenter({100, 50});
  sw->setAccessibilityIdentifier("notify");
  auto slider = std::make_shared<Slider>();
  slider->setFrame({20, 100, 228, 31});
  slider->setMinimumValue(0);
  slider->setMaximumValue(100);
  auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"Day", "Week", "Month"});
  seg->setFrame({10, 200, 300, 32});
  auto pages = std::make_shared<PageControl>();
  pages->setFrame({0, 300, 320, 26});
  pages->setNumberOfPages(3);
  // The element type is spelled out because the four pointers have different types and need a
  // common base to share one list.
  for (auto& v : std::vector<std::shared_ptr<View>>{sw, slider, seg, pages}) window->addSubview(v);

  int switchChanges = 0, sliderChanges = 0, segChanges = 0, pageChanges = 0;
  // Holds the four subscriptions until the test ends. It is declared after the counters, so it is
  // destroyed before them and no action can outlive the counter it refers to.
  Lifetime lifetime;
  lifetime.add(sw->addAction(ControlEventValueChanged, [&](Control&) { ++switchChanges; }));
  lifetime.add(slider->addAction(ControlEventValueChanged, [&](Control&) { ++sliderChanges; }));
  lifetime.add(seg->addAction(ControlEventValueChanged, [&](Control&) { ++segChanges; }));
  lifetime.add(pages->addAction(ControlEventValueChanged, [&](Control&) { ++pageChanges; }));

  ASSERT_TRUE(driver->tapAccessibilityId("notify"));
  EXPECT_TRUE(sw->isOn());
  EXPECT_EQ(switchChanges, 1);
  sw->setOn(false);  // from code: no event
  EXPECT_EQ(switchChanges, 1);

  // The thumb travels 200 points for 100 units.
  driver->drag({34, 115}, {134, 115});
  // The track is 228 wide and the travel 200, which leaves 28 for the thumb. Its centre at value 0
  // is therefore 20 + 14 = 34, where the drag starts; moving 100 of 200 points gives half the
  // range, 50.
  EXPECT_DOUBLE_EQ(slider->value(), 50);
  EXPECT_GT(sliderChanges, 1);  // continuous
  slider->setValue(500);
  EXPECT_DOUBLE_EQ(slider->value(), 100);

  // Three equal segments over 300 points from x = 10 are 100 wide each, so x = 250 falls in the
  // last one, 210 to 310.
  driver->tap({250, 216});
  EXPECT_EQ(seg->selectedSegmentIndex(), 2);
  driver->tap({250, 216});  // the same segment again: no change
  EXPECT_EQ(segChanges, 1);
  EXPECT_EQ(seg->textForLookup(), "Month");
  seg->removeSegment(0);
  // Removing a segment before the selected one moves the index from 2 to 1, so "Month" stays
  // selected.
  EXPECT_EQ(seg->selectedSegmentIndex(), 1);

  // A tap right of the centre moves one page forward: 0 to 1, then 1 to 2. The third tap has
  // nowhere to go and must not send an event, hence two changes.
  driver->tap({300, 313});
  driver->tap({300, 313});
  driver->tap({300, 313});  // already on the last page
  EXPECT_EQ(pages->currentPage(), 2);
  EXPECT_EQ(pageChanges, 2);
  pages->setNumberOfPages(1);
  // Page 2 no longer exists with a single page, so the current page is pulled back into range.
  EXPECT_EQ(pages->currentPage(), 0);
  pages->setHidesForSinglePage(true);
  EXPECT_TRUE(pages->isHidden());
}

TEST_F(ControlsTest, IndicatorsAndProgress) {
  ActivityIndicatorView spinner;
  EXPECT_TRUE(spinner.isHidden());
  spinner.startAnimating();
  EXPECT_FALSE(spinner.isHidden());
  EXPECT_NE(spinner.layer()->animationForKey(ActivityIndicatorView::kSpinKey), nullptr);
  spinner.stopAnimating();
  EXPECT_TRUE(spinner.isHidden());
  EXPECT_FALSE(spinner.layer()->hasAnimations());

  ProgressView progress;
  // Values outside 0 to 1 are clamped to the nearer end. NaN needs its own case because it
  // compares false with every number, so comparisons alone may let it through.
  for (auto [in, want] : std::vector<std::pair<double, double>>{{0.5, 0.5}, {-1, 0}, {7, 1}, {NAN, 0}}) {
    progress.setProgress(in);
    EXPECT_EQ(progress.progress(), want) << in;
  }
}

TEST_F(ControlsTest, FindingViewsByIdentifierAndText) {
  auto card = std::make_shared<View>(Rect{0, 0, 320, 200});
  auto title = std::make_shared<ControlsTextView>("Settings");
  title->setFrame({10, 10, 100, 20});
  auto hidden = std::make_shared<ControlsTextView>("Settings");
  hidden->setFrame({10, 50, 100, 20});
  hidden->setHidden(true);
  auto clipped = std::make_shared<ControlsTextView>("Gone");
  clipped->setFrame({400, 10, 50, 20});  // outside the clipping card
  card->setClipsToBounds(true);
  card->addSubview(title);
  card->addSubview(hidden);
  card->addSubview(clipped);
  window->addSubview(card);
  title->setAccessibilityIdentifier("title");

  EXPECT_EQ(driver->findByText("Settings"), title.get());
  // The hidden view carries the same text, so a count of one shows that it is skipped.
  EXPECT_EQ(driver->findAllByText("Settings").size(), 1u);
  EXPECT_EQ(driver->findByText("Gone"), nullptr);
  EXPECT_EQ(driver->findByAccessibilityId("title"), title.get());
  EXPECT_EQ(driver->findByAccessibilityId("nope"), nullptr);
  EXPECT_FALSE(driver->tapText("Nothing"));

  // Something on top: the driver refuses to tap what a user could not.
  auto cover = std::make_shared<View>(Rect{0, 0, 320, 100});
  // Added after the card, so it lies above it, and its height of 100 covers the whole title.
  window->addSubview(cover);
  EXPECT_FALSE(driver->tap(*title));
  // The cover stays visible but no longer takes touches, so the tap reaches the title beneath it.
  cover->setUserInteractionEnabled(false);
  EXPECT_TRUE(driver->tap(*title));
}

TEST_F(ControlsTest, TypingGoesToTheFirstResponder) {
  auto field = std::make_shared<Field>();
  field->setFrame({10, 10, 200, 30});
  field->setAccessibilityIdentifier("name");
  window->addSubview(field);
  EXPECT_FALSE(driver->typeText("x"));  // nobody is first responder
  ASSERT_TRUE(driver->tapAccessibilityId("name"));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(driver->typeText("héllo"));
  EXPECT_TRUE(driver->deleteBackward());
  EXPECT_TRUE(driver->pressReturn());
  // The é takes two bytes in UTF-8, and only the final "o" was deleted. Return is counted
  // separately and adds nothing to the text.
  EXPECT_EQ(field->text, std::string("h\xc3\xa9ll"));
  EXPECT_EQ(field->returns, 1);
}

}  // namespace
}  // namespace platform::ui
