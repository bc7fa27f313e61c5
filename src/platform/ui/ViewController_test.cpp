// Controllers: the life-cycle order of pushes, pops and modal presentations
// (nested too), containment, tab bars and the status bar.

#include <thread>

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

using Log = std::vector<std::string>;

// Writes each life-cycle call as "name.step" into a log that several screens share, so a test can
// compare the order of calls across controllers and not just within one. The log is held by
// reference and must outlive the screen.
class Screen_ : public ViewController {
 public:
  Screen_(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void viewDidLoad() override { log_.push_back(name_ + ".load"); }
  void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }
  void willMoveToParentViewController(ViewController* p) override {
    log_.push_back(name_ + (p ? ".willMoveTo" : ".willMoveFrom"));
  }
  void didMoveToParentViewController(ViewController* p) override {
    log_.push_back(name_ + (p ? ".didMoveTo" : ".didMoveFrom"));
  }
  StatusBarStyle preferredStatusBarStyle() const override { return style; }
  // Public so that a test can choose the answer; the tests set it before the screen is shown,
  // because changing it tells nobody to read it again.
  StatusBarStyle style = StatusBarStyle::Default;

 private:
  std::string name_;
  Log& log_;
};

// Gives each test a fresh key window of 375 by 667 points and one log for all its screens. Tests
// put a controller in the window, call take() to drop the set-up calls, act, settle if the change
// is animated, and compare the log.
class ControllerTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The application object is shared by the whole process, so it is reset before this test's
    // window is made.
    Application::shared().reset();
    window = std::make_shared<Window>(Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // The flag is global to Animation and would otherwise carry over into the next test.
    Animation::setFinishImmediately(false);
    // Releases the controllers the window still holds while the log they write to is alive.
    window.reset();
    PlatformTest::TearDown();
  }
  std::shared_ptr<Screen_> make(const std::string& name) { return std::make_shared<Screen_>(name, log); }
  // Runs until the clock has moved past every running animation.
  void settle() {
    // Twenty steps of 100 ms move the clock by 2 seconds, well past the 0.3 second slide. Going
    // idle after each step lets work queued by one completion run before the clock moves again.
    for (int i = 0; i < 20; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  // Hands over the calls logged so far and leaves the log empty, so each expectation covers only
  // what happened since the last take().
  Log take() { return std::exchange(log, {}); }

  Log log;
  std::shared_ptr<Window> window;
};

// Pins the full order for an animated push and pop. The outgoing screen is told first in both the
// will and the did pair, and the pushed or popped screen's didMove arrives only after the
// appearance calls have ended.
TEST_F(ControllerTest, PushAndPopInPlatformOrder) {
  auto a = make("A");
  auto nav = std::make_shared<NavigationController>(a);
  window->setRootViewController(nav);
  EXPECT_EQ(take(), (Log{"A.willMoveTo", "A.load", "A.didMoveTo", "A.willAppear", "A.didAppear"}));

  auto b = make("B");
  nav->pushViewController(b, true);
  // Checked before the clock moves, while the slide is still under way.
  EXPECT_TRUE(nav->isTransitioning());
  settle();
  EXPECT_EQ(take(), (Log{"B.willMoveTo", "B.load", "A.willDisappear", "B.willAppear", "A.didDisappear",
                         "B.didAppear", "B.didMoveTo"}));
  EXPECT_EQ(nav->topViewController(), b.get());
  EXPECT_EQ(b->navigationController(), nav.get());
  ASSERT_TRUE(nav->navigationBar().backButton());

  nav->popViewController(true);
  settle();
  EXPECT_EQ(take(), (Log{"B.willMoveFrom", "B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear",
                         "B.didMoveFrom"}));
  EXPECT_EQ(b->parentViewController(), nullptr);
  EXPECT_FALSE(nav->navigationBar().backButton());
}

// Checks that hidden screens in the stack take part in containment but not in appearance, whatever
// the stack operation.
TEST_F(ControllerTest, StackOperationsKeepOneVisibleScreen) {
  auto a = make("A"), b = make("B"), c = make("C"), d = make("D");
  auto nav = std::make_shared<NavigationController>(a);
  window->setRootViewController(nav);
  nav->pushViewController(b, false);
  nav->pushViewController(c, false);
  nav->pushViewController(b, false);  // already on the stack: ignored
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  take();

  auto popped = nav->popToRootViewController(false);
  EXPECT_EQ(popped.size(), 2u);
  // With A, B, C on the stack, B and C are both removed and get the move calls, but only C was on
  // screen, so B gets no disappear calls.
  EXPECT_EQ(take(), (Log{"B.willMoveFrom", "C.willMoveFrom", "C.willDisappear", "A.willAppear",
                         "C.didDisappear", "A.didAppear", "B.didMoveFrom", "C.didMoveFrom"}));
  // With only the root left there is nothing to pop: the results are an empty list and null, and
  // the root stays.
  EXPECT_TRUE(nav->popToRootViewController(false).empty());
  EXPECT_EQ(nav->popViewController(false), nullptr);

  // B was popped above and may be put back; A is not in the new list, so it loses its parent.
  nav->setViewControllers({b, d}, false);
  EXPECT_EQ(nav->topViewController(), d.get());
  EXPECT_EQ(a->parentViewController(), nullptr);
  EXPECT_TRUE(d->hasAppeared());
  EXPECT_FALSE(a->hasAppeared());
  // Only the top screen's view is in the window.
  EXPECT_EQ(a->viewIfLoaded()->window(), nullptr);
  EXPECT_EQ(d->view()->window(), window.get());
}

// Goes back in both ways a user can: by the bar's button and by a drag from the left edge.
TEST_F(ControllerTest, BackButtonAndSwipeBackPop) {
  auto a = make("A"), b = make("B");
  a->setTitle("First");
  b->setTitle("Second");
  auto nav = std::make_shared<NavigationController>(a);
  window->setRootViewController(nav);
  nav->pushViewController(b, false);
  // Lays the bar out now, so that the driver finds and taps views at their final frames.
  window->layoutIfNeeded();
  InputDriver input(window);
  EXPECT_NE(input.findByText("Second"), nullptr);
  ASSERT_TRUE(input.tapAccessibilityId("NavigationBarBackButton"));
  settle();
  EXPECT_EQ(nav->topViewController(), a.get());

  nav->pushViewController(b, false);
  window->layoutIfNeeded();
  // Starts 2 points from the left edge and covers 298 of the window's 375 points, about four
  // fifths of the width, in 0.3 seconds.
  input.drag({2, 300}, {300, 300}, 0.3, 10);
  runUntilIdle();
  EXPECT_EQ(nav->topViewController(), a.get());
  // A short swipe leaves the screen in place.
  nav->pushViewController(b, false);
  window->layoutIfNeeded();
  // Only 58 points, under a sixth of the width, and slowly over a full second, so neither distance
  // nor speed asks for a pop.
  input.drag({2, 300}, {60, 300}, 1.0, 10);
  EXPECT_EQ(nav->topViewController(), b.get());
}

// Checks that bar buttons take touches in an area 44 points wide centred on what they draw, thus
// up to 22 points from the middle.
TEST_F(ControllerTest, BarButtonsTakeTapsOverFortyFourPointsAroundTheirIcons) {
  auto a = make("A"), b = make("B");
  int taps = 0;
  // A 16-point icon and a small custom control: each drawn smaller than a finger.
  b->navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(
      Image::solid(Color::black(), {16, 16}), BarButtonItemStyle::Plain, [&](BarButtonItem&) { ++taps; }));
  auto nav = std::make_shared<NavigationController>(a);
  window->setRootViewController(nav);
  nav->pushViewController(b, false);
  window->layoutIfNeeded();
  InputDriver input(window);
  auto* back = input.findByAccessibilityId("NavigationBarBackButton");
  ASSERT_TRUE(back);
  auto& bar = nav->navigationBar();
  View* icon = nullptr;
  // The icon button is told apart from the back button by having an image; no identifier is set on
  // it.
  for (const auto& v : bar.subviews())
    if (auto* button = dynamic_cast<Button*>(v.get()); button && button != back && button->currentImage())
      icon = button;
  ASSERT_TRUE(icon);
  const Rect drawn = icon->convertRect(icon->bounds(), nullptr);
  // Guards the test itself: if the icon were drawn 44 points wide, the tap 20 points off its
  // middle would land on the icon and prove nothing.
  ASSERT_LT(drawn.width(), 44);
  // A tap 20 points left of the icon's middle still presses it.
  input.tap({drawn.midX() - 20, drawn.midY()});
  EXPECT_EQ(taps, 1);
  input.tap({drawn.midX() - 24, drawn.midY()});
  EXPECT_EQ(taps, 1) << "beyond 22 points the bar keeps the touch";
  // The back button: a tap just under its title, at the bar's foot, goes back.
  const Rect backFrame = back->convertRect(back->bounds(), nullptr);
  const Rect barFrame = bar.convertRect(bar.bounds(), nullptr);
  // Needs free bar below the title, or the next tap would hit the title itself and not the area
  // around it.
  ASSERT_LT(backFrame.maxY(), barFrame.maxY() - 1);
  // 21 points below the middle is just inside the 22-point reach; the minimum keeps the tap at
  // least one point above the bar's lower edge.
  input.tap({backFrame.midX(), std::min(barFrame.maxY() - 1, backFrame.midY() + 21)});
  settle();
  EXPECT_EQ(nav->topViewController(), a.get());
}

// Uses the default FullScreen style, so the presenter disappears and appears again around the
// modal screen. The completion counter shows that each accepted call completes exactly once.
TEST_F(ControllerTest, ModalPresentAndDismissInPlatformOrder) {
  auto a = make("A");
  window->setRootViewController(a);
  take();
  auto m = make("M");
  int completions = 0;
  a->presentViewController(m, true, [&] { ++completions; });
  settle();
  // M's view is loaded before A hears anything, then the calls interleave as in a push, with no
  // move calls because M does not become a child.
  EXPECT_EQ(take(), (Log{"M.load", "A.willDisappear", "M.willAppear", "A.didDisappear", "M.didAppear"}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(a->presentedViewController(), m);
  EXPECT_EQ(m->presentingViewController(), a.get());
  EXPECT_EQ(window->topViewController(), m.get());
  // A second presentation from the same context is dropped, completion included.
  a->presentViewController(make("X"), false, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  take();

  m->dismissViewController(true, [&] { ++completions; });
  // True only while the animated dismissal runs; it is checked again as false after settling.
  EXPECT_TRUE(m->isBeingDismissed());
  settle();
  EXPECT_EQ(take(), (Log{"M.willDisappear", "A.willAppear", "M.didDisappear", "A.didAppear"}));
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_FALSE(m->isBeingDismissed());
  // M still owns its loaded view, but that view must have left the window.
  EXPECT_EQ(m->viewIfLoaded()->window(), nullptr);
}

TEST_F(ControllerTest, ADismissalAskedWhileThePresentationRunsFollowsIt) {
  // As when the window gets a new root while the old one still slides a
  // screen up: the screen must not stay over the new root.
  auto a = make("A"), m = make("M"), b = make("B");
  window->setRootViewController(a);
  a->presentViewController(m, true);
  // If the presentation had already ended here, the dismissal below would be an ordinary one and
  // the test would miss its case.
  ASSERT_TRUE(m->isBeingPresented());
  window->setRootViewController(b);
  take();
  bool done = false;
  a->dismissViewController(false, [&] { done = true; });
  // Even an unanimated dismissal waits for the running presentation, and its completion waits with
  // it.
  EXPECT_FALSE(done);
  settle();
  EXPECT_TRUE(done);
  // The old root, off screen for good, is not shown again.
  EXPECT_EQ(take(), (Log{"M.didAppear", "M.willDisappear", "M.didDisappear"}));
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_EQ(m->viewIfLoaded()->window(), nullptr);
  // One subview means that the transition left neither M's view nor a container of its own above
  // the new root.
  ASSERT_EQ(window->subviews().size(), 1u);
  EXPECT_EQ(window->subviews()[0], b->view());
}

// Checks where presentations attach and how a stack of them comes down. A is a child of the
// navigation controller, so M1 hangs on that controller, while M1 has no parent and presents M2
// itself.
TEST_F(ControllerTest, NestedPresentationsDismissTogether) {
  auto a = make("A"), m1 = make("M1"), m2 = make("M2");
  auto nav = std::make_shared<NavigationController>(a);
  window->setRootViewController(nav);
  // Presenting from a child presents from its context root.
  a->presentViewController(m1, false);
  m1->presentViewController(m2, false);
  EXPECT_EQ(nav->presentedViewController(), m1);
  EXPECT_EQ(m1->presentingViewController(), nav.get());
  EXPECT_EQ(window->topViewController(), m2.get());
  take();

  bool done = false;
  a->dismissViewController(false, [&] { done = true; });
  EXPECT_TRUE(done);
  // M1 gets no calls at all: it disappeared when M2 covered it and goes away without being shown
  // in between. The unanimated dismissal has finished by the time the call returns, so no settling
  // is needed.
  EXPECT_EQ(take(), (Log{"M2.willDisappear", "A.willAppear", "M2.didDisappear", "A.didAppear"}));
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(m1->presentedViewController(), nullptr);
  EXPECT_EQ(window->topViewController(), nav.get());
  // Dismissing with nothing presented still completes.
  done = false;
  a->dismissViewController(false, [&] { done = true; });
  EXPECT_TRUE(done);
}

// Serves as both transitioning delegate and animator, and leaves ending the transition to the
// test, which completes the kept context by hand. Controllers hold their delegate weakly, so the
// test must keep a shared pointer to it; shared_from_this needs that ownership too.
class FadeAnimator : public AnimatedTransitioning,
                     public TransitioningDelegate,
                     public std::enable_shared_from_this<FadeAnimator> {
 public:
  double transitionDuration(const TransitionContext*) const override { return 0.5; }
  void animateTransition(const std::shared_ptr<TransitionContext>& ctx) override {
    ++runs;
    last = ctx;
    auto to = ctx->viewForKey(TransitionKey::To);
    // A custom presentation's animator puts the incoming view into the container itself. On
    // dismissal nothing is added, since the presenter's view never left.
    if (presenting && to) ctx->containerView().addSubview(to);
  }
  void animationEnded(bool completed) override { ended += completed ? 1 : 0; }
  std::shared_ptr<AnimatedTransitioning> animationControllerForPresentedController(ViewController&,
                                                                                   ViewController&,
                                                                                   ViewController&) override {
    // Recorded when the animator is asked for, which comes before animateTransition reads it.
    presenting = true;
    return shared_from_this();
  }
  std::shared_ptr<AnimatedTransitioning> animationControllerForDismissedController(ViewController&) override {
    presenting = false;
    return shared_from_this();
  }
  bool presenting = false;
  int runs = 0;
  int ended = 0;
  // The most recent context; each transition replaces it, so after a dismissal starts it is no
  // longer the presentation's.
  std::shared_ptr<TransitionContext> last;
};

// Shows that a custom transition has no end of its own: the did calls and the completion wait for
// completeTransition, however much time the animator reports.
TEST_F(ControllerTest, CustomTransitionCompletesWhenTheAnimatorSaysSo) {
  auto a = make("A"), m = make("M");
  window->setRootViewController(a);
  auto animator = std::make_shared<FadeAnimator>();
  m->setTransitioningDelegate(animator);
  m->setModalPresentationStyle(ModalPresentationStyle::Custom);
  bool done = false;
  take();
  a->presentViewController(m, true, [&] { done = true; });
  EXPECT_EQ(animator->runs, 1);
  EXPECT_FALSE(done);
  EXPECT_TRUE(m->isBeingPresented());
  // A custom presentation keeps the presenter on screen.
  EXPECT_EQ(take(), (Log{"M.load", "M.willAppear"}));
  animator->last->completeTransition(true);
  animator->last->completeTransition(true);  // only the first counts
  EXPECT_TRUE(done);
  // Still one after two calls to completeTransition, so the repeated call did not reach
  // animationEnded.
  EXPECT_EQ(animator->ended, 1);
  EXPECT_EQ(take(), (Log{"M.didAppear"}));
  EXPECT_TRUE(a->hasAppeared());

  m->dismissViewController(true);
  EXPECT_EQ(animator->runs, 2);
  // In a dismissal the roles turn round: the presented controller is the one the transition goes
  // from.
  EXPECT_EQ(animator->last->viewControllerForKey(TransitionKey::From), m);
  animator->last->completeTransition(true);
  // A is missing from the log here as well, because it stayed visible and has nothing to appear
  // from.
  EXPECT_EQ(take(), (Log{"M.willDisappear", "M.didDisappear"}));
}

// The hook counts one for the first showing and one for the return after a full-screen dismissal.
// After removal the same present and dismiss cycle leaves the count at 2.
TEST_F(ControllerTest, DidAppearHookRunsOnEveryAppearanceUntilRemoved) {
  auto a = make("A"), m = make("M");
  int seen = 0;
  auto id = a->addDidAppearHook([&](ViewController&) { ++seen; });
  window->setRootViewController(a);
  EXPECT_EQ(seen, 1);
  a->presentViewController(m, false);
  m->dismissViewController(false);
  EXPECT_EQ(seen, 2);
  a->removeDidAppearHook(id);
  a->presentViewController(m, false);
  m->dismissViewController(false);
  EXPECT_EQ(seen, 2);
}

// Follows one tab bar through badges, a pushed screen that hides it, a second tap on the selected
// tab and a change of tab.
TEST_F(ControllerTest, TabsSelectReselectBadgesAndHideForPushedScreens) {
  auto a = make("A"), b = make("B"), pushed = make("P");
  a->setTitle("Chats");
  b->setTitle("Me");
  auto nav = std::make_shared<NavigationController>(a);
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers({nav, b});
  window->setRootViewController(tabs);
  take();
  // Set on the navigation controller's item, since that controller, not A, is the tab's child; tab
  // 0 shows the badge and tab 1 stays without one.
  nav->tabBarItem().setBadgeValue("3");
  EXPECT_FALSE(tabs->tabBar().badgeAt(0)->isHidden());
  EXPECT_EQ(tabs->tabBar().badgeAt(0)->text(), "3");
  EXPECT_TRUE(tabs->tabBar().badgeAt(1)->isHidden());

  pushed->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(pushed, false);
  EXPECT_TRUE(tabs->tabBar().isHidden());
  take();
  // Re-selecting the selected tab pops its stack to the root.
  tabs->tapTab(0);
  settle();
  EXPECT_EQ(nav->topViewController(), a.get());
  EXPECT_FALSE(tabs->tabBar().isHidden());
  take();
  tabs->tapTab(1);
  // B is loaded only now, on its first selection. The tab's child is the navigation controller,
  // which passes the disappear calls on to its top screen A.
  EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
  EXPECT_EQ(tabs->selectedViewController(), b.get());
}

// The test never asks for a status-bar update itself: showing the root and presenting M must each
// refresh the style. A's answer has to come through the navigation controller that contains it.
TEST_F(ControllerTest, StatusBarFollowsTheFrontScreen) {
  auto a = make("A"), m = make("M");
  a->style = StatusBarStyle::LightContent;
  auto nav = std::make_shared<NavigationController>(a);
  window->setRootViewController(nav);
  EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
  m->style = StatusBarStyle::DarkContent;
  nav->presentViewController(m, false);
  EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::DarkContent);
}

// Views, controllers, tables and collections are main-loop objects: their entry
// points fail loudly in debug builds when called from another thread.
class MainLoopChecks : public platform::testing::PlatformTest {};

// First makes the calls on the main loop, where they must pass, then repeats the entry points from
// another thread, each in a death test. The second half is built only with the debug checks
// enabled.
TEST_F(MainLoopChecks, UiEntryPointsFailLoudlyOffTheMainLoop) {
  auto view = std::make_shared<View>(Rect{0, 0, 100, 100});
  auto child = std::make_shared<View>();
  auto controller = std::make_shared<ViewController>();
  auto table = std::make_shared<TableView>(Rect{0, 0, 100, 100}, TableViewStyle::Plain);
  auto collection =
      std::make_shared<CollectionView>(Rect{0, 0, 100, 100}, std::make_shared<CollectionViewFlowLayout>());
  auto control = std::make_shared<Control>();
  // On the main loop all is well.
  view->addSubview(child);
  (void)controller->view();
  table->reloadData();
  collection->reloadData();
#if defined(TOLVAN_DEBUG_CHECKS)
  // This style runs each death test in a newly started copy of the test program instead of a bare
  // fork, which suits statements that start threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The lambdas use objects already built on the main loop, so the call itself is what runs off
  // it. The controller entry makes a new controller, because the one above has its view loaded
  // already.
  const std::vector<std::pair<const char*, std::function<void()>>> offMain = {
      {"addSubview", [&] { view->addSubview(std::make_shared<View>()); }},
      {"removeFromSuperview", [&] { child->removeFromSuperview(); }},
      {"setFrame",
       [&] {
         child->setFrame({0, 0, 1, 1});
       }},
      {"setNeedsLayout", [&] { view->setNeedsLayout(); }},
      {"controller view", [&] { (void)std::make_shared<ViewController>()->view(); }},
      {"table reloadData", [&] { table->reloadData(); }},
      {"table insertRows", [&] { table->insertRows({}); }},
      {"collection reloadData", [&] { collection->reloadData(); }},
      {"control action", [&] { control->sendActionsForControlEvents(ControlEventValueChanged); }},
  };
  for (const auto& [name, call] : offMain) {
    // All entries fail at the same source line, so the trace names the one at fault.
    SCOPED_TRACE(name);
    // The call must end the process from within the thread. If it returned, join would return too,
    // and the death test would fail because the statement survived.
    EXPECT_DEATH(std::thread(call).join(), "must run on the main loop");
  }
#endif
}

}  // namespace
}  // namespace platform::ui
