// The base screen, the navigation controller and the list screens: the
// life-cycle hooks, waiting presentations, keyboard-aware search insets,
// status-bar overrides, the navigation bar handed over between screens, tab
// bar hiding, swipe-back rules, table insets and the section container.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguageFollowing.h"
#include "ui/screens/KWElementsViewController.h"
#include "ui/screens/KWNavigationAnimationView.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWScreensLanguage.h"
#include "ui/screens/KWTitleView.h"
#include "ui/screens/KWViewController.h"
#include "ui/screens/KWWindowScreenContext.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWNavigationBar.h"
#include "ui/views/KWSegmentedControl.h"

namespace tolvan {
namespace {

using platform::ui::Rect;
using platform::ui::StatusBarStyle;
using platform::ui::ViewController;
using platform::ui::Window;

// Screens in these tests derive from this one. It keeps the base behaviour and opens two choices
// to a test, the navigation bar and the swipe back.
class Screen : public KWViewController {
 public:
  std::vector<std::string> steps;
  // While this is unset the base rule decides: defaultShowNavigationBar when it has a value,
  // otherwise whether the search text is empty.
  std::optional<bool> wantsBar;
  // Set to false before a push, this also stops the navigation controller from keeping a snapshot
  // of the screen below, since no swipe can reveal it.
  bool panToPop = true;
  bool showNavigationBar() const override {
    return wantsBar ? *wantsBar : KWViewController::showNavigationBar();
  }
  bool allowPanToPopGesture() const override { return panToPop; }
  // The base runs first, so a recorded step means that the base's own work for that step is done.
  void viewDidLoad() override {
    KWViewController::viewDidLoad();
    steps.push_back("load");
  }
  void viewDidAppear(bool a) override {
    KWViewController::viewDidAppear(a);
    steps.push_back("appear");
  }
};

// The mixin's false answer makes the navigation controller leave hidesBottomBarWhenPushed as the
// screen has it, where a plain Screen gets it set to true when pushed.
class KeepsBarSetting : public Screen, public KWViewControllerBottomBarHiding {
 public:
  bool allowOverridingHidesBottomBarWhenPushed() const override { return false; }
};

class KWScreensTest : public testing::UIWindowTest {
 protected:
  // Ten steps of 100 ms make one second. The queue is drained after each step, so work queued by
  // one step, such as the end of an animation, runs before time moves on.
  void settle() {
    for (int i = 0; i < 10; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  // Screens must come from make: it registers them with the theme and starts their observers, and
  // debug builds stop at the first load of a screen built another way.
  std::shared_ptr<Screen> screen() { return KWViewController::make<Screen>(); }
};

// What a hub's bus hears of the base screens of its window: each load (at once) and appearance.
class ScreenLifeListener : public KWNotifyListener {
 public:
  void notifyViewControllerDidLoad(const std::shared_ptr<ViewController>& vc) override {
    registered.push_back(vc.get());
  }
  void notifyViewControllerDidAppear(const std::shared_ptr<ViewController>& vc) override {
    appeared.push_back(vc.get());
  }
  // Raw pointers, used to compare identity. Holding shared pointers here would keep the screens
  // alive and the completion check at the end of the life-cycle test could not pass.
  std::vector<ViewController*> registered, appeared;
};

TEST_F(KWScreensTest, LifeCycleRegistersThemesAndSignalsAppearance) {
  // The window shows this hub's screens; another hub hears none of them.
  auto hub = KWClientStream::createWithoutManagers({});
  // This hub is never attached to the window. A screen finds its hub through its window, so this
  // one's listener has to stay empty.
  auto otherHub = KWClientStream::createWithoutManagers({});
  // Attached before the screen is put in the window, because a load is announced to the hub of the
  // window that the screen is in.
  kwAttachScreenContext(*window, hub->screenContext());
  auto listener = std::make_shared<ScreenLifeListener>();
  auto otherListener = std::make_shared<ScreenLifeListener>();
  hub->notify()->addDelegate(listener, rx::Scheduler::main());
  otherHub->notify()->addDelegate(otherListener, rx::Scheduler::main());
  auto& registered = listener->registered;
  auto& appeared = listener->appeared;
  auto a = screen();
  int signals = 0;
  bool completed = false;
  // Subscribed before the screen is shown, so that the first appearance is counted too. The last
  // callback runs when the signal completes.
  auto sub = a->viewAppeared().subscribe([&](const rx::Unit&) { ++signals; }, {}, [&] { completed = true; });
  window->setRootViewController(KWNavigationViewController::create(a));
  settle();
  EXPECT_EQ(registered, std::vector<ViewController*>{a.get()});
  EXPECT_EQ(appeared, std::vector<ViewController*>{a.get()});
  EXPECT_TRUE(otherListener->registered.empty() && otherListener->appeared.empty());
  EXPECT_TRUE(a->hasViewAppeard());
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(a->view()->backgroundColor(), currentAppTheme()->common()->bgColor());
  // The same comparison is made before and after the switch. currentAppTheme() is read anew each
  // time, so the second one holds only if the view's background followed the theme.
  themes().setCurrentThemeType(0);
  EXPECT_EQ(a->view()->backgroundColor(), currentAppTheme()->common()->bgColor());
  EXPECT_EQ(a->preferredStatusBarStyle(), StatusBarStyle::LightContent);
  EXPECT_EQ(a->edgesForExtendedLayout(), platform::ui::RectEdgeBottom);

  auto b = screen();
  static_cast<platform::ui::NavigationController*>(window->rootViewController().get())
      ->pushViewController(b, false);
  settle();
  // Being covered by a push resets the flag, so it tells whether the screen is showing now, not
  // whether it ever was.
  EXPECT_FALSE(a->hasViewAppeard());
  EXPECT_TRUE(b->hasPreviousPage());
  EXPECT_NE(b->navigationItem().leftBarButtonItem(), nullptr);  // the back button
  // The root has no page to go back to and so gets no back button, although it went through the
  // same life cycle as b.
  EXPECT_EQ(a->navigationItem().leftBarButtonItem(), nullptr);

  // The stack and the two locals all own the screens. The signal completes when a is destroyed, so
  // every owner has to let go before the check.
  window->setRootViewController(nullptr);
  a.reset();
  b.reset();
  settle();
  EXPECT_TRUE(completed);
}

TEST_F(KWScreensTest, PresentationsWaitForAppearance) {
  auto a = screen();
  auto first = screen();
  auto second = screen();
  int completions = 0;
  // The screen has not appeared yet, so this request is kept. It arms the wait and fixes the
  // animation flag and the completion that will be used.
  a->presentViewController(first, false, [&] { ++completions; });
  // This replaces the waiting controller but not the flag or completion kept from the first
  // request, so its += 10 must never run.
  a->presentViewController(second, true, [&] { completions += 10; });
  EXPECT_EQ(a->toPresentVC(), second);
  window->setRootViewController(a);
  settle();
  EXPECT_EQ(a->presentedViewController(), second);  // only the latest
  // The count tells the outcomes apart: 1 means the first completion ran alone, 10 would mean the
  // second alone and 11 both.
  EXPECT_EQ(completions, 1);                        // with the first request's completion
  EXPECT_EQ(a->toPresentVC(), nullptr);

  // While something is presented, requests are dropped without completion.
  a->presentViewController(screen(), false, [&] { completions += 100; });
  // Had the request been queued or shown, its completion would have brought the count to 101.
  settle();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(a->presentedViewController(), second);

  // The dismissal has to finish first, since a request made while another controller is still
  // presented is dropped.
  a->dismissViewController(false);
  settle();
  auto now = screen();
  a->presentViewController(now, false);
  settle();
  EXPECT_EQ(a->presentedViewController(), now);  // visible: at once
}

TEST_F(KWScreensTest, AWaitThatMeetsAPresentedControllerIsReArmed) {
  auto b = screen();
  auto c = screen();
  auto nav = KWNavigationViewController::create(b);
  window->setRootViewController(nav);
  settle();
  // Covering b with c makes b disappear, which puts it back into the state where a presentation
  // has to wait.
  nav->pushViewController(c, false);
  settle();
  ASSERT_FALSE(b->hasViewAppeard());
  auto late = screen();
  b->presentViewController(late, false);  // b is covered: the request waits
  ASSERT_EQ(b->toPresentVC(), late);

  // Something else is presented over the stack, and b appears under it.
  auto other = screen();
  // This style leaves the views underneath in place, so popping c can still make b appear below
  // the presented screen.
  other->setModalPresentationStyle(platform::ui::ModalPresentationStyle::OverFullScreen);
  // The qualified call goes straight to the platform's presentation and bypasses the waiting logic
  // of KWViewController.
  c->ViewController::presentViewController(other, false);
  settle();
  (void)nav->popViewController(false);
  settle();
  ASSERT_TRUE(b->hasViewAppeard());
  // It was c that presented this controller, yet b reports it as well, because a presentation is
  // looked up through the navigation controller that both share. That is what b's wait runs into.
  EXPECT_EQ(b->presentedViewController(), other);
  EXPECT_EQ(b->toPresentVC(), late);  // not shown, not lost

  other->dismissViewController(false);
  settle();
  // A push and a pop make b disappear and appear again, which is the further appearance that the
  // re-armed wait needs.
  nav->pushViewController(screen(), false);
  settle();
  (void)nav->popViewController(false);
  settle();
  EXPECT_EQ(b->presentedViewController(), late);  // the next appearance shows it
  EXPECT_EQ(b->toPresentVC(), nullptr);
}

TEST_F(KWScreensTest, NavigationBarIsHandedOverBetweenScreens) {
  auto shows = screen();
  auto hides = screen();
  // An explicit value wins over the rule about the search text. The other screen leaves it unset
  // and has no search text, so it shows the bar.
  hides->setDefaultShowNavigationBar(false);
  auto nav = KWNavigationViewController::create(shows);
  window->setRootViewController(nav);
  settle();
  EXPECT_FALSE(nav->isNavigationBarHidden());
  // Hidden on the way in and shown again on the way back: the choice is applied on each
  // transition, so neither screen has to restore the other's state.
  nav->pushViewController(hides, true);
  settle();
  EXPECT_TRUE(nav->isNavigationBarHidden());
  (void)nav->popViewController(true);
  settle();
  EXPECT_FALSE(nav->isNavigationBarHidden());

  // A screen without the bar holding pages of its own (which would show
  // it): the screen on the stack decides, its pages do not.
  auto container = screen();
  container->setDefaultShowNavigationBar(false);
  // The page has no setting and no search text, so its own answer would be true. If pages were
  // asked, the bar would come back over the container.
  auto page = screen();
  container->loadViewIfNeeded();
  // The usual order of containment: the child is added, then its view, and then the child is told
  // that the move is complete.
  container->addChildViewController(page);
  container->view()->addSubview(page->view());
  page->didMoveToParentViewController(container.get());
  nav->pushViewController(container, true);
  settle();
  EXPECT_TRUE(nav->isNavigationBarHidden()) << "a page showed the bar over its container";
  (void)nav->popViewController(true);
  settle();
  EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST_F(KWScreensTest, StatusBarOverrides) {
  auto a = screen();
  auto b = screen();
  // Listening is off by default. With it on for b alone, the same hide request has to reach b and
  // leave a unchanged.
  b->setListenToStatusBarDelegate(true);
  a->notifyPIPVideoNeedsStatusBarHide(1);
  b->notifyPIPVideoNeedsStatusBarHide(1);
  EXPECT_FALSE(a->prefersStatusBarHidden());
  EXPECT_TRUE(b->prefersStatusBarHidden());
  // Zero lifts the override rather than forcing the bar to show, so the screen's own value, not
  // hidden, applies again.
  b->notifyPIPVideoNeedsStatusBarHide(0);
  EXPECT_FALSE(b->prefersStatusBarHidden());
  a->notifyPIPVideoNeedsStatusBarStyle(StatusBarStyle::LightContent);  // applies to every screen
  EXPECT_EQ(a->preferredStatusBarStyle(), StatusBarStyle::LightContent);
  // Playing video hides the bar through a notification. Here a obeys although it does not listen
  // to the picture-in-picture player, as that flag does not govern this path.
  platform::NotificationCenter::defaultCenter().postNotificationName(
      KWViewController::kVideoPlayingNotification, nullptr,
      {{KWViewController::kVideoPlayingNotificationKey, true}});
  runUntilIdle();
  EXPECT_TRUE(a->prefersStatusBarHidden());
  // Posted without the key, the notification counts as no video playing and the bar returns.
  platform::NotificationCenter::defaultCenter().postNotificationName(
      KWViewController::kVideoPlayingNotification);
  runUntilIdle();
  EXPECT_FALSE(a->prefersStatusBarHidden());
}

TEST_F(KWScreensTest, SearchTableInsetsFollowTheKeyboard) {
  auto a = screen();
  window->setRootViewController(a);
  settle();
  auto bar = std::make_shared<platform::ui::SearchBar>(Rect{0, 0, 375, 44});
  a->view()->addSubview(bar);
  // The bar is already in the view when it is handed over, since the search mode starts from its
  // current superview and frame.
  a->setSearchBarGeneric(bar);
  // An empty frame and no superview are enough: starting a search places and sizes the table.
  auto results = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  a->setSearchTableViewGeneric(results);
  EXPECT_TRUE(results->isHidden());

  // Focus on the bar is what enters the search mode, through the delegate call for the beginning
  // of an edit.
  ASSERT_TRUE(bar->becomeFirstResponder());
  runUntilIdle();
  EXPECT_EQ(a->searchState(), 1);
  EXPECT_FALSE(results->isHidden());
  // The bar moved under the status bar (20 points); the table hangs below it.
  EXPECT_EQ(bar->frame(), (Rect{0, 20, 375, 44}));
  // The top is 20 + 44 = 64. The height is the view's 667 less the bar's 44, which is 623, so the
  // table ends at 687, 20 points below the screen's edge.
  EXPECT_EQ(results->frame(), (Rect{0, 64, 375, 667 - 44}));

  // The keyboard covers the lowest 216 points, so its top edge lies at 667 - 216 = 451.
  const Rect keyboard{0, 667 - 216, 375, 216};
  platform::NotificationCenter::defaultCenter().postNotificationName(
      platform::ui::kKeyboardDidShowNotification, nullptr,
      {{platform::ui::kKeyboardFrameEndUserInfoKey, platform::ui::rectToJson(keyboard)},
       {platform::ui::kKeyboardFrameBeginUserInfoKey, platform::ui::rectToJson(keyboard)}});
  runUntilIdle();
  EXPECT_EQ(a->keyboardFrame(), keyboard);
  // The table ends at 64 + 623 = 687 and the keyboard begins at 451, so the inset is 236. That is
  // 20 more than the keyboard's height, because the table reaches 20 points below the screen.
  EXPECT_EQ(results->contentInset().bottom, 64 + 623 - 451);  // the table's overlap with the keyboard
  platform::NotificationCenter::defaultCenter().postNotificationName(
      platform::ui::kKeyboardDidHideNotification);
  runUntilIdle();
  EXPECT_EQ(a->keyboardFrame(), Rect{});
  // Hiding the keyboard clears its stored frame, and with no overlap left the inset falls back to
  // zero.
  EXPECT_EQ(results->contentInset().bottom, 0);

  // Text is put in first to show that cancelling ends a search that still holds text, and clears
  // that text.
  bar->setText("abc");
  a->cancelButtonClicked(*bar);
  runUntilIdle();
  EXPECT_EQ(bar->text(), "");
  EXPECT_EQ(a->searchState(), 0);
  EXPECT_TRUE(results->isHidden());
}

// Records the order of the hooks that run with the animations into and out of the search mode.
class SearchScreen : public Screen {
 public:
  std::vector<std::string> hooks;
  void searchBarTextDidBeginEditingAnimationBlock() override { hooks.push_back("beginAnimation"); }
  void searchBarDidEndEditingAnimationBlock() override { hooks.push_back("endAnimation"); }
  void searchBarDidEndEditingAnimationCompletionBlock() override { hooks.push_back("endCompletion"); }
};

TEST_F(KWScreensTest, SearchModeMovesTheBarOutOfItsHeaderAndBack) {
  auto a = KWViewController::make<SearchScreen>();
  auto nav = KWNavigationViewController::create(a);
  window->setRootViewController(nav);
  settle();
  // The header lies at y 100 and the bar at y 30 inside it, so the bar starts at 130 on the
  // screen. The move to 20 then shows a change of superview as well as of frame.
  auto header = std::make_shared<platform::ui::View>(Rect{0, 100, 375, 80});
  a->view()->addSubview(header);
  auto bar = std::make_shared<platform::ui::SearchBar>(Rect{0, 30, 375, 44});
  header->addSubview(bar);
  a->setSearchBarGeneric(bar);
  auto results = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  a->setSearchTableViewGeneric(results);

  ASSERT_TRUE(bar->becomeFirstResponder());
  settle();
  EXPECT_TRUE(nav->isNavigationBarHidden());
  EXPECT_EQ(bar->superview(), a->view().get());
  EXPECT_TRUE(bar->isFirstResponder());  // the move does not end the edit
  EXPECT_EQ(a->searchState(), 1);
  ASSERT_TRUE(a->searchContext());
  // The context holds the header weakly, so it has to be locked to be compared, and a search does
  // not keep a removed header alive.
  EXPECT_EQ(a->searchContext()->superView.lock(), header);
  // The frame is kept in the header's coordinates, y 30 and not 130, so it can be set unchanged
  // when the bar goes back.
  EXPECT_EQ(a->searchContext()->frame, (Rect{0, 30, 375, 44}));
  EXPECT_EQ(bar->frame().origin.y, 20);
  EXPECT_EQ(results->frame().origin.y, 64);
  // Read after settle, when the table's fade-in has ended.
  EXPECT_EQ(results->alpha(), 1);
  EXPECT_EQ(a->hooks, (std::vector<std::string>{"beginAnimation"}));

  a->cancelButtonClicked(*bar);
  settle();
  EXPECT_EQ(a->searchState(), 0);
  EXPECT_EQ(bar->superview(), header.get());
  EXPECT_EQ(bar->frame(), (Rect{0, 30, 375, 44}));
  // Once the bar is back the context is dropped, so a later search records the bar's place afresh.
  EXPECT_FALSE(a->searchContext());
  EXPECT_TRUE(results->isHidden());
  EXPECT_FALSE(nav->isNavigationBarHidden());
  // The completion hook comes after the animation hook, and each runs once even though cancelling
  // also ends the edit of the bar.
  EXPECT_EQ(a->hooks, (std::vector<std::string>{"beginAnimation", "endAnimation", "endCompletion"}));
}

TEST_F(KWScreensTest, StatusBarLaidOutAnewOnlyWhileOnScreen) {
  auto a = screen();
  auto b = screen();
  auto nav = KWNavigationViewController::create(a);
  window->setRootViewController(nav);
  settle();
  // Hidden with a slide is a state that differs from the defaults, so the checks below can tell
  // what the relayout keeps and what it changes.
  a->updateStatusBarAppearanceHidden(true, platform::ui::StatusBarAnimation::Slide);
  auto& app = platform::ui::Application::shared();
  const auto before = app.statusBarUpdateCount();
  platform::ui::postUiNotification(platform::ui::kApplicationDidChangeStatusBarFrameNotification,
                                   nlohmann::json::object());
  runUntilIdle();
  // Two updates, one for each toggle: hidden to shown and back to hidden. The hidden state
  // therefore ends as it began, while the animation is left at None.
  EXPECT_EQ(app.statusBarUpdateCount(), before + 2);
  EXPECT_TRUE(a->shouldHideStatusBar());
  EXPECT_EQ(a->preferredStatusBarUpdateAnimation(), platform::ui::StatusBarAnimation::None);

  nav->pushViewController(b, false);
  settle();
  b->updateStatusBarAppearanceHidden(false, platform::ui::StatusBarAnimation::Fade);
  // Counted after b's own update. If the covered screen reacted too, the notification would add
  // four updates and not two.
  const auto pushed = app.statusBarUpdateCount();
  platform::ui::postUiNotification(platform::ui::kApplicationDidChangeStatusBarFrameNotification,
                                   nlohmann::json::object());
  runUntilIdle();
  EXPECT_EQ(app.statusBarUpdateCount(), pushed + 2);  // only the screen on top
  EXPECT_EQ(b->preferredStatusBarUpdateAnimation(), platform::ui::StatusBarAnimation::None);
}

// Adds the badge protocol to the stock navigation controller. The inherited constructors let make
// pass its arguments through unchanged.
class BadgeNavigation : public KWNavigationViewController, public KWNavigationViewControllerProtocol {
 public:
  using KWNavigationViewController::KWNavigationViewController;
  int updates = 0;
  void childVCNeedsUpdateBadgeCount() override { ++updates; }
};

class DottedScreen : public Screen, public KWRedDotable {
 public:
  std::vector<std::string> ids;
  std::vector<std::string> redDotIDsToObserve() const override { return ids; }
};

TEST_F(KWScreensTest, BadgesRedDotsAndTransparentBar) {
  auto plainRoot = screen();
  auto plain = KWNavigationViewController::create(plainRoot);
  plainRoot->needsUpdateBadgeCount();  // a navigation without badges ignores it

  auto root = KWViewController::make<DottedScreen>();
  root->ids = {"a", "b"};
  auto middle = screen();
  auto top = KWViewController::make<DottedScreen>();
  top->ids = {"c"};
  // Made without a root screen. The whole stack is set in the next step, before the controller
  // enters the window.
  auto nav = KWNavigationViewController::make<BadgeNavigation>(nullptr);
  nav->setViewControllers({root, middle, top}, false);
  window->setRootViewController(nav);
  settle();
  top->needsUpdateBadgeCount();
  EXPECT_EQ(nav->updates, 1);
  // The ids are gathered from the root to the top. The middle screen is not KWRedDotable, so it is
  // passed over without breaking the list.
  EXPECT_EQ(nav->redDotIDsToObserve(), (std::vector<std::string>{"a", "b", "c"}));

  auto& bar = nav->navigationBar();
  // Turned off first, so that the check for translucency proves that makeNavBarTransparent set it.
  bar.setTranslucent(false);
  top->makeNavBarTransparent();
  EXPECT_TRUE(bar.isTranslucent());
  EXPECT_EQ(bar.shadowImage(), nullptr);
  EXPECT_EQ(nav->view()->backgroundColor(), platform::ui::Color::clear());
  ASSERT_TRUE(bar.backgroundImage());
  // An alpha of 0 shows that the background is a clear picture. A missing picture would let the
  // bar draw its standard background.
  EXPECT_EQ(bar.backgroundImage()->pixelAt(0, 0).a, 0);
  top->resetNavBar();
  ASSERT_TRUE(bar.backgroundImage());
  // After the reset the bar has an opaque picture again, light grey with full alpha.
  EXPECT_EQ(bar.backgroundImage()->pixelAt(0, 0), (platform::ui::Pixel{0xF9, 0xF9, 0xF9, 0xFF}));
}

TEST_F(KWScreensTest, TabBarHidingAndSnapshots) {
  auto root = screen();
  auto pushed = screen();
  auto keeps = KWViewController::make<KeepsBarSetting>();
  auto noSwipe = screen();
  noSwipe->panToPop = false;
  auto nav = KWNavigationViewController::create(root);
  window->setRootViewController(nav);
  settle();
  // The root of a stack keeps the tab bar. Screens pushed above it hide the tab bar unless they
  // opt out.
  EXPECT_FALSE(root->hidesBottomBarWhenPushed());
  nav->pushViewController(pushed, false);
  settle();
  EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
  // Snapshots are keyed by the screen being covered, here the root: it is the picture that a swipe
  // back from the new top reveals.
  EXPECT_EQ(nav->snapshotViews().count(root.get()), 1u);
  nav->pushViewController(keeps, false);
  settle();
  EXPECT_FALSE(keeps->hidesBottomBarWhenPushed());
  nav->pushViewController(noSwipe, false);
  settle();
  EXPECT_EQ(nav->snapshotViews().count(keeps.get()), 0u);  // no swipe: no snapshot
  (void)nav->popViewController(false);
  settle();
  EXPECT_EQ(nav->snapshotViews().count(keeps.get()), 0u);
  (void)nav->popToRootViewController(false);
  settle();
  // Going back to the root empties the map, so the snapshot found after the next push has been
  // taken anew.
  EXPECT_TRUE(nav->snapshotViews().empty());
  nav->pushViewController(pushed, false);
  settle();
  EXPECT_EQ(nav->snapshotViews().count(root.get()), 1u);  // a fresh one
  nav->pushViewController(keeps, false);
  settle();
  // An assertion, since the check for an empty map after the long pop proves little unless this
  // second entry existed.
  ASSERT_EQ(nav->snapshotViews().count(pushed.get()), 1u);
  // Back past two screens at once: no picture of a screen gone from the stack stays.
  (void)nav->popToViewController(root.get(), false);
  settle();
  EXPECT_TRUE(nav->snapshotViews().empty());
}

TEST_F(KWScreensTest, SwipeBackPopsAfterMoreThan100Points) {
  auto root = screen();
  auto top = screen();
  auto nav = KWNavigationViewController::create(root);
  window->setRootViewController(nav);
  settle();
  nav->pushViewController(top, false);
  settle();
  auto& anim = nav->animationView();
  anim.startWithCurrentView(std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667}),
                            std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667}));
  // The first offset is where the finger starts, and distances are measured from it: 100 - 10 =
  // 90, which is not more than 100.
  anim.updateOffset({10, 300});
  anim.updateOffset({100, 300});  // 90 points: slides back
  // It starts as true, so reading false afterwards shows that the callback ran and reported no
  // pop.
  bool popped = true;
  anim.completeAnimation([&](bool pop) { popped = pop; });
  settle();
  EXPECT_FALSE(popped);
  EXPECT_EQ(anim.state(), 0);
  anim.startWithCurrentView(std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667}),
                            std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667}));
  anim.updateOffset({10, 300});
  // Now the distance is 150 - 10 = 140, past the limit. The flag is still false from the first
  // swipe, so true can come only from this one.
  anim.updateOffset({150, 300});
  anim.completeAnimation([&](bool pop) { popped = pop; });
  settle();
  EXPECT_TRUE(popped);
}

TEST_F(KWScreensTest, StatusBarStyleFromTheBarColour) {
  auto root = screen();
  auto nav = KWNavigationViewController::create(root);
  window->setRootViewController(nav);
  settle();
  themes().setCurrentThemeType(1);
  // The navigation controller is asked directly. Its root does not override the style, so the
  // answer comes from the brightness of the bar.
  const auto light = nav->preferredStatusBarStyle();
  themes().setCurrentThemeType(0);
  const auto dark = nav->preferredStatusBarStyle();
  // The light theme's bar and the dark theme's bar differ in brightness.
  EXPECT_NE(light, dark);
  EXPECT_EQ(dark, StatusBarStyle::LightContent);
}

TEST_F(KWScreensTest, StacksShowTheThemedBarWithItsDivider) {
  auto nav = KWNavigationViewController::create(screen());
  window->setRootViewController(nav);
  settle();
  // The controller returns its bar as the platform type. Casting the pointer gives null for
  // another kind of bar, and the assertion then stops the test before the bar is used.
  auto* bar = dynamic_cast<KWNavigationBar*>(&nav->navigationBar());
  ASSERT_NE(bar, nullptr);
  // The divider gets its frame during layout, so layout is forced before the frame is read.
  nav->view()->layoutIfNeeded();
  const auto b = bar->bounds();
  const double p = KWTheme::pixel();
  // The divider lies inside the bar along its lower edge: its top is the bar's height less its own
  // thickness p.
  EXPECT_EQ(bar->bottomDivider().frame(), (Rect{0, b.height() - p, b.width(), p}));
  // The expected colour is read after each switch, so the divider has to follow both themes and
  // not just keep the colour it was made with.
  themes().setCurrentThemeType(1);
  EXPECT_EQ(bar->bottomDivider().backgroundColor(), themes().app()->common()->separatorColor());
  themes().setCurrentThemeType(0);
  EXPECT_EQ(bar->bottomDivider().backgroundColor(), themes().app()->common()->separatorColor());
}

// At night the back arrow is drawn in the night's text colour, light on the
// dark bar, not in its picture's own dark.
TEST_F(KWScreensTest, TheBackArrowTakesTheThemesTextColour) {
  themes().setCurrentThemeType(1);
  auto nav = KWNavigationViewController::create(screen());
  window->setRootViewController(nav);
  settle();
  // The back arrow needs a page to return to, so a second screen is pushed before the bar's left
  // views are read.
  nav->pushViewController(screen(), false);
  settle();
  nav->view()->layoutIfNeeded();
  const auto& left = nav->navigationBar().leftViews();
  ASSERT_FALSE(left.empty());
  auto* arrow = dynamic_cast<platform::ui::Button*>(left.front().get());
  ASSERT_TRUE(arrow && arrow->currentImage());
  // A template image is drawn in the tint of its button. Without this, the right tint on the next
  // line would say nothing about the colour on screen.
  EXPECT_TRUE(arrow->currentImage()->isTemplate());
  EXPECT_EQ(arrow->tintColor(), themes().app()->common()->primaryTextColor());
  themes().setCurrentThemeType(0);
}

// Adds nothing to the element list screen, so what is measured here is the behaviour of the base.
class SettingsList : public KWElementsViewController {};

TEST_F(KWScreensTest, ElementsScreenInsetsAndScrollPosition) {
  auto root = screen();
  auto list = KWViewController::make<SettingsList>();
  auto nav = KWNavigationViewController::create(root);
  auto tabs = std::make_shared<platform::ui::TabBarController>();
  tabs->setViewControllers({nav});
  window->setRootViewController(tabs);
  settle();
  // Pushed above the root, the list hides the tab bar, so its bottom inset has to be the safe area
  // alone.
  nav->pushViewController(list, false);
  settle();
  list->instantiateBuildBlock([](RZRootElement& r) {
    RZElement::Elements rows;
    for (int i = 0; i < 40; ++i) rows.push_back(std::make_shared<RZElement>());
    r.setSections({RZSectionElement::create(rows)});
  });
  list->view()->layoutIfNeeded();
  EXPECT_EQ(list->tableView()->contentInset().bottom, list->view()->safeAreaInsets().bottom);
  EXPECT_EQ(list->tableView()->numberOfRows(0), 40);

  auto tabRoot = KWViewController::make<SettingsList>();
  auto nav2 = KWNavigationViewController::create(tabRoot);
  tabs->setViewControllers({nav2});
  settle();
  tabRoot->view()->layoutIfNeeded();
  // As the root of its tab this list keeps the tab bar on screen, so the rows need the bar's
  // height as bottom inset to scroll clear of it.
  EXPECT_EQ(tabRoot->tableView()->contentInset().bottom, tabs->tabBar().frame().height());

  auto ignoring = KWViewController::make<SettingsList>();
  ignoring->setIgnoreContentInsets(true);
  ignoring->view()->layoutIfNeeded();
  // The inset is a float widened to double. -0.1f and -0.1 are different doubles, so the exact
  // comparison needs the cast.
  EXPECT_EQ(ignoring->tableView()->contentInset().top, static_cast<double>(-0.1f));

  tabRoot->instantiateBuildBlock([](RZRootElement& r) {
    RZElement::Elements rows;
    // Forty rows make the content tall enough for an offset of 300 to be a real scroll position.
    for (int i = 0; i < 40; ++i) rows.push_back(std::make_shared<RZElement>());
    r.setSections({RZSectionElement::create(rows)});
  });
  tabRoot->tableView()->setContentOffset({0, 300});
  tabRoot->tableView()->selectRow(platform::ui::IndexPath::forRow(3, 0), false,
                                  platform::ui::TableViewScrollPosition::None);
  nav2->pushViewController(screen(), false);
  settle();
  (void)nav2->popViewController(false);
  settle();
  // Returning to the list keeps the place the reader had scrolled to but drops the selection of
  // the row.
  EXPECT_EQ(tabRoot->tableView()->contentOffset().y, 300);
  EXPECT_EQ(tabRoot->tableView()->indexPathForSelectedRow(), std::nullopt);
}

// Counts the calls and then runs the base version, so a search in the child is still ended for
// real.
class SearchingChild : public Screen {
 public:
  int cancels = 0;
  void cancelSearch() override {
    ++cancels;
    KWViewController::cancelSearch();
  }
};

TEST_F(KWScreensTest, SectionContainerSwapsChildren) {
  auto first = KWViewController::make<SearchingChild>();
  first->setTitle("Chats");
  first->navigationItem().setRightBarButtonItem(std::make_shared<platform::ui::BarButtonItem>());
  auto second = std::make_shared<ViewController>();  // untitled, not a base screen
  auto container = KWSectionViewController::create({first, second});
  // A child without a title still gets a segment, with an empty label, so segment indexes and
  // child indexes stay in step.
  EXPECT_EQ(container->segmentControl().items(), (std::vector<std::string>{"Chats", ""}));
  window->setRootViewController(KWNavigationViewController::create(container));
  settle();
  EXPECT_EQ(container->selectedViewController(), first);
  // The container stands in the stack in place of its children, so it has to show the selected
  // child's bar button as its own.
  EXPECT_EQ(container->navigationItem().rightBarButtonItem(), first->navigationItem().rightBarButtonItem());

  container->segmentControl().setSelectedSegmentIndex(1);
  // Setting the index in code is followed by a direct call of the handler, which reads the new
  // index and swaps the children.
  container->didTapSegmentControl();
  // Leaving a child cancels its search before it goes out of sight, so it does not come back in
  // the search mode.
  EXPECT_EQ(first->cancels, 1);
  EXPECT_EQ(container->selectedViewController(), second);
  EXPECT_FALSE(first->view()->superview());
  EXPECT_EQ(container->navigationItem().rightBarButtonItem(), nullptr);
  EXPECT_FALSE(container->showNavigationBar());  // the child is not a base screen

  container->setSelectedViewController(first);
  EXPECT_EQ(container->navigationItem().rightBarButtonItem(), first->navigationItem().rightBarButtonItem());
  // The stranger is refused without any change: the earlier selection stays.
  container->setSelectedViewController(screen());  // not a child: ignored
  EXPECT_EQ(container->selectedViewController(), first);
}

// A screen that counts how often it hears of a change of language.
class HearsLanguage : public Screen {
 public:
  int heard = 0;
  void languageDidChange() override {
    // The base call sets the phrase title again in the new language. Without it the screen would
    // be counted but keep its old title.
    Screen::languageDidChange();
    ++heard;
  }
};

// A view that reads a phrase of its own.
class HearsLanguageView : public platform::ui::View, public KWLanguageFollowing {
 public:
  int heard = 0;
  void languageDidChange() override { ++heard; }
};

// A change of language reaches every screen where it stands, once each: the
// screens of a stack in a tab, a container's children before the container
// (its segments read their new titles) and what the window presents; and
// the views on them that follow the language, once each though a child's
// view lies in its container's too.
TEST_F(KWScreensTest, ALanguageChangeReachesEveryScreenWhereItStands) {
  auto chats = KWViewController::make<HearsLanguage>();
  chats->setTitlePhrase("ky_title_chats");
  auto contacts = KWViewController::make<HearsLanguage>();
  contacts->setTitlePhrase("ky_title_contacts");
  // The segment labels are copied from the children's titles, so the container can refresh them
  // correctly only after its children have changed theirs.
  auto container = KWSectionViewController::create({chats, contacts});
  auto pushed = KWViewController::make<HearsLanguage>();
  pushed->setTitlePhrase("ky_title_settings");
  auto plain = KWViewController::make<HearsLanguage>();
  plain->setTitle("Kesk");  // a name, not a phrase
  auto nav = KWNavigationViewController::create(container);
  auto tabs = std::make_shared<platform::ui::TabBarController>();
  tabs->setViewControllers({nav});
  window->setRootViewController(tabs);
  settle();
  nav->pushViewController(pushed, false);
  nav->pushViewController(plain, false);
  settle();
  auto shown = KWViewController::make<HearsLanguage>();
  shown->setTitlePhrase("ky_label_language");
  // The presented screen sits in a stack of its own, so the walk has to go from the tabs to the
  // top screen, to what that presents, and into that stack.
  plain->presentViewController(KWNavigationViewController::create(shown), false);
  settle();
  EXPECT_EQ(container->segmentControl().items(), (std::vector<std::string>{"Chat", "Contacts"}));
  auto inChild = std::make_shared<HearsLanguageView>();
  // The container shows chats, so this view can be reached through both screens' views. A count of
  // 1 proves that it is not told twice.
  chats->view()->addSubview(inChild);
  auto inPresented = std::make_shared<HearsLanguageView>();
  shown->view()->addSubview(inPresented);

  language().setAppPreferedLanguageCode("id");
  // The walk starts at the tab controller and is called here by hand, after the language has been
  // switched, so that each title is looked up in the new one.
  kwScreensLanguageDidChange(*tabs);
  for (const auto& screen : {chats, contacts, pushed, plain, shown}) EXPECT_EQ(screen->heard, 1);
  EXPECT_EQ(inChild->heard, 1);
  EXPECT_EQ(inPresented->heard, 1);
  EXPECT_EQ(chats->title(), "Obrolan");
  EXPECT_EQ(pushed->title(), "Pengaturan");
  // The navigation item carries its own copy of the title for the bar, so it has to change along
  // with the screen's.
  EXPECT_EQ(pushed->navigationItem().title(), "Pengaturan");
  EXPECT_EQ(plain->title(), "Kesk");
  EXPECT_EQ(shown->title(), "Bahasa");
  EXPECT_EQ(container->segmentControl().items(), (std::vector<std::string>{"Obrolan", "Kontak"}));
  // The list of items and the buttons that draw them are separate, and both must have the new
  // words.
  EXPECT_EQ(container->segmentControl().buttons()[1]->currentTitle(), "Kontak");
}

TEST_F(KWScreensTest, TitleViewLinesAndRepeatedTitles) {
  auto title = KWTitleView::create({0, 0, 200, 40});
  title->setTitle("Clan");
  // Taken as a baseline after the first title, so that an equal count below shows that the
  // repeated title was ignored.
  const int passes = title->layoutPasses();
  title->setTitle("Clan");
  EXPECT_EQ(title->layoutPasses(), passes);  // the same title: no new layout
  EXPECT_EQ(title->titleLabel().frame(), (Rect{0, 0, 200, 40}));
  title->setSubTitle("12 members");
  EXPECT_FALSE(title->subTitleLabel().isHidden());
  // With a subtitle the two lines are stacked with a gap of 4 points, and the title stays centred
  // in the width of 200, at 100.
  EXPECT_EQ(title->subTitleLabel().frame().y(), title->titleLabel().frame().maxY() + 4);
  EXPECT_EQ(title->titleLabel().frame().midX(), 100);
  title->setSubTitle("");
  EXPECT_TRUE(title->subTitleLabel().isHidden());
  // An empty subtitle hides its label and gives the title the full height of 40 again.
  EXPECT_EQ(title->titleLabel().frame(), (Rect{0, 0, 200, 40}));
  title->setSubtitleColor(platform::ui::Color::red());
  themes().setCurrentThemeType(0);
  // A colour set by hand lasts until the next change of theme, which puts the theme's text colour
  // back.
  EXPECT_EQ(title->subTitleLabel().textColor(), currentAppTheme()->common()->primaryTextColor());
  // The limit follows the screen's width: 0.7 of 375 points is 262.5.
  EXPECT_EQ(KWTitleView::maxTitleWidth(), 0.7 * 375);
}

}  // namespace
}  // namespace tolvan
