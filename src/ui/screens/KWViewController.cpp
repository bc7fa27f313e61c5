/*
 * Gives screens their shared behaviour: themed background, translated title, navigation bar
 * visibility, back button, delayed presentation, status bar and a search mode. The appearance
 * callbacks drive much of it, since viewDidAppear sets hasViewAppeard_ and fires viewAppeared_,
 * which releases a presentation asked for too early. Text in the search bar is shared state: it
 * decides whether the navigation bar is wanted and whether a search outlives the screen's
 * disappearance. The search delegate calls pass through forBaseSearch, while searchContext_ and
 * transitionalDismissSearchBar_ carry the bar's old place and the kept search from one edit to the
 * next.
 */
#include "ui/screens/KWViewController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hub/KWNotify.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/View.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWWindowScreenContext.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWAnalyticsService.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::StatusBarStyle;
using platform::ui::ViewController;

namespace {
// The system's duration of hiding and showing the navigation bar; the search
// mode moves its bar and table in step with it.
constexpr double kNavigationBarHideShowDuration = 0.2;
}  // namespace

KWViewController::KWViewController() = default;

void KWViewController::beginObserving() {
  // The callback is bound weakly, so the subscription stored in the screen does not keep that same
  // screen alive.
  videoObserver_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      kVideoPlayingNotification, nullptr, platform::bindWeak(this, &KWViewController::playerPlayed));
  start();
}

KWViewController::~KWViewController() {
  log("dealloc");
  // Completing the signal gives its subscribers an end when the screen goes away before another
  // appearance.
  viewAppeared_.sendCompleted();
}

void KWViewController::registerWithTheme() {
  // viewDidLoad checks this flag in debug builds, so registration has to come before the view
  // loads.
  registeredWithTheme_ = true;
  kwRegisterThemeable(this, platform::sharedSelf(this));
}

void KWViewController::log(const char* step) const {
  KWLog::KWLogInfoSelf(KWLogSource::instance(className(), this), step, KWLogLevelInfo, "");
}

bool KWViewController::searchHoldsText() const {
  // A screen without a search bar counts as one without search text.
  return searchBarGeneric_ && !searchBarGeneric_->text().empty();
}

bool KWViewController::showNavigationBar() const {
  // An explicit setting wins over the search text here; only without one does text in the search
  // bar hide the navigation bar.
  if (defaultShowNavigationBar_) return *defaultShowNavigationBar_;
  return !searchHoldsText();
}

void KWViewController::configureTheme() {
  // A theme change that comes before the view is loaded can be skipped, because viewDidLoad calls
  // this method again.
  if (isViewLoaded()) view()->setBackgroundColor(kwThemesOf(*this)->app()->common()->bgColor());
}

void KWViewController::setTitlePhrase(std::string key) {
  // The key is kept beside the finished title so that languageDidChange can look the phrase up
  // again.
  titlePhraseKey_ = std::move(key);
  setTitle(kwPhraseOf(this, titlePhraseKey_));
}

void KWViewController::languageDidChange() {
  // An empty key means that no phrase was set through setTitlePhrase, and the title is then left
  // alone.
  if (!titlePhraseKey_.empty()) setTitle(kwPhraseOf(this, titlePhraseKey_));
}

void KWViewController::viewDidLoad() {
  TOLVAN_DEBUG_CHECK(registeredWithTheme_, "a screen made without KWViewController::make (not themed)");
  ViewController::viewDidLoad();
  // The window context or its bus may not be reachable yet at this point; viewDidAppear calls this
  // again for that case.
  announceLoad();
  shouldHideStatusBar_ = false;
  statusBarAnimation_ = platform::ui::StatusBarAnimation::Fade;
  setAutomaticallyAdjustsScrollViewInsets(true);
  setEdgesForExtendedLayout(platform::ui::RectEdgeBottom);
  // This must follow the two setters above, because full screen mode replaces the values they have
  // just set.
  if (allowFullScreenMode()) enableFullScreenMode();
  configureTheme();
}

void KWViewController::announceLoad() {
  if (loadAnnounced_) return;
  auto context = kwWindowScreenContext(*this);
  auto bus = context ? context->notify() : nullptr;
  if (!bus) return;
  // The flag is set only once a bus is found, so a failed try can be repeated, and before the
  // call, so that a listener leading back here cannot announce the load twice.
  loadAnnounced_ = true;
  bus->notifyViewControllerDidLoad(shared());
}

std::shared_ptr<KWAnalyticsService> KWViewController::analytics() const {
  auto context = kwWindowScreenContext(*this);
  return context ? context->analytics() : nullptr;
}

void KWViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // The observer lasts only until viewWillDisappear resets it, so a screen that has gone does not
  // react to status bar changes.
  statusBarFrameObserver_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidChangeStatusBarFrameNotification, nullptr,
      platform::bindWeak(this, &KWViewController::statusBarOrientationChanged));
  if (shouldCustomizeBackButton()) customizeBackButton();
  if (searchHoldsText() && !searchBarGeneric_->isFirstResponder()) {
    // Becoming first responder leads to searchBarTextDidBeginEditing, which reads this flag to
    // restore the scroll offset saved by viewWillDisappear. The flag therefore has to be set
    // first.
    useSearchContentOffset_ = true;
    searchBarGeneric_->becomeFirstResponder();
  }
  log("viewWillAppear:");
  // The screen on the stack decides; a child inside it (a page of its tabs)
  // leaves the bar to its container.
  auto* nav = navigationController();
  if (nav && !nav->viewControllers().empty() && parentViewController() == nav) {
    // Search text hides the bar here even when defaultShowNavigationBar_ asks for it.
    const bool wanted = searchHoldsText() ? false : showNavigationBar();
    // One value says hidden and the other says shown, so equality means a mismatch: hidden true
    // with wanted true calls for showing the bar. When they differ the bar is already right and is
    // not touched.
    if (nav->isNavigationBarHidden() == wanted) nav->setNavigationBarHidden(!wanted, animated);
  }
}

void KWViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  announceLoad();
  auto context = kwWindowScreenContext(*this);
  if (auto analytics = context ? context->analytics() : nullptr) analytics->logViewDidAppear(this);
  log("viewDidAppear:");
  if (auto bus = context ? context->notify() : nullptr) bus->notifyViewControllerDidAppear(shared());
  allowDismissSearchBar_ = true;
  // The flag is set before the signal fires, so a subscriber that presents something in response
  // is served at once and not queued.
  hasViewAppeard_ = true;
  viewAppeared_.sendNext(rx::Unit{});
}

void KWViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  log("viewWillDisappear:");
  statusBarFrameObserver_ = {};
  // This has to be false before the search bar resigns below: searchBarShouldEndEditing reads it,
  // and a search with text then stays laid out for the return.
  allowDismissSearchBar_ = false;
  hasViewAppeard_ = false;
  if (searchBarGeneric_) searchBarGeneric_->resignFirstResponder();
  if (searchTableViewGeneric_) searchContentOffset_ = searchTableViewGeneric_->contentOffset();
  auto* nav = navigationController();
  if (!nav || nav->viewControllers().empty() || parentViewController() != nav) return;
  // The last controller on the stack is taken as the one coming in. If this screen shows the bar
  // and that one does not, the bar is hidden along with the transition; a controller of another
  // type is left to manage the bar itself.
  auto* coming = dynamic_cast<KWViewController*>(nav->viewControllers().back().get());
  if (!coming) return;
  const bool mine = searchHoldsText() ? false : showNavigationBar();
  const bool theirs = coming->showNavigationBar();
  if (theirs != mine) nav->setNavigationBarHidden(!theirs, animated);
}

void KWViewController::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  log("viewDidDisappear:");
  // Dismissal is allowed again once the screen is gone, so an edit that ends later is not taken
  // for part of the transition.
  allowDismissSearchBar_ = true;
}

// --- Navigation ------------------------------------------------------------------

void KWViewController::customizeBackButton() {
  // The root of the stack has nothing to go back to, so any left button set before is removed.
  if (!hasPreviousPage()) {
    navigationItem().setLeftBarButtonItem(nullptr);
    return;
  }
  auto weak = platform::weakSelf(this);
  // Drawn in the theme's text colour (light at night), not the picture's own dark.
  auto arrow = platform::ui::ImageAssets::shared().named("ele_nav_ic_return");
  if (arrow) arrow = arrow->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  auto back = std::make_shared<platform::ui::BarButtonItem>(arrow, platform::ui::BarButtonItemStyle::Plain,
                                                            [weak](platform::ui::BarButtonItem&) {
                                                              // The screen's navigation item holds the button, so
                                                              // a strong capture in its action would form a cycle
                                                              // and keep the screen alive.
                                                              if (auto self = weak.lock())
                                                                self->didTapBackButton();
                                                            });
  back->setTintColor(kwThemesOf(*this)->app()->common()->primaryTextColor());
  navigationItem().setLeftBarButtonItem(back);
}

bool KWViewController::hasPreviousPage() const {
  auto* nav = navigationController();
  return nav && nav->viewControllers().size() > 1;
}

void KWViewController::didTapBackButton() {
  if (auto* nav = navigationController()) (void)nav->popViewController(true);
}

void KWViewController::viewControllerNeedsPopBack(ViewController&) {
  // Pops to this screen whichever controller asked, so everything above it on the stack goes.
  if (auto* nav = navigationController()) (void)nav->popToViewController(this, true);
}

// Having a presenter is not enough for the first two tests: what it presents must be this very
// screen or the navigation controller around it. The last test accepts a tab bar controller that
// was itself presented by another tab bar controller.
bool KWViewController::isModal() const {
  if (auto* presenting = presentingViewController()) {
    if (presenting->presentedViewController().get() == this) return true;
  }
  if (auto* nav = navigationController()) {
    if (auto* presenting = nav->presentingViewController()) {
      if (presenting->presentedViewController().get() == nav) return true;
    }
  }
  if (auto* tabs = tabBarController()) {
    return dynamic_cast<platform::ui::TabBarController*>(tabs->presentingViewController()) != nullptr;
  }
  return false;
}

void KWViewController::needsUpdateBadgeCount() {
  // The cast gives null both without a navigation controller and with one that does not implement
  // the protocol, so either case is skipped.
  if (auto* badges = dynamic_cast<KWNavigationViewControllerProtocol*>(navigationController())) {
    badges->childVCNeedsUpdateBadgeCount();
  }
}

void KWViewController::makeNavBarTransparent() {
  auto* nav = navigationController();
  if (!nav) return;
  auto& bar = nav->navigationBar();
  bar.setBackgroundImage(KWTheme::imageForColor(platform::ui::Color::clear()));
  bar.setShadowImage(nullptr);  // no hairline under the bar
  bar.setTranslucent(true);
  nav->view()->setBackgroundColor(platform::ui::Color::clear());
  setNeedsStatusBarAppearanceUpdate();
}

void KWViewController::resetNavBar() {
  auto* nav = navigationController();
  if (!nav) return;
  nav->navigationBar().setBackgroundImage(KWTheme::imageForColor(platform::ui::Color::fromRGBHex(0xF9F9F9)));
}

// --- Presentation ------------------------------------------------------------------

void KWViewController::presentViewController(const std::shared_ptr<ViewController>& vc, bool animated,
                                             Completion completion) {
  // A request made while something is already presented is dropped, and its completion is not
  // called.
  if (presentedViewController()) return;
  if (hasViewAppeard_) {
    ViewController::presentViewController(vc, animated, std::move(completion));
    return;
  }
  // Before the screen has appeared the request is only stored. A later request replaces the
  // controller, while the animation flag and the completion stay those of the request that armed
  // the wait.
  toPresentVC_ = vc;
  if (presentWaitArmed_) return;
  keptAnimated_ = animated;
  keptCompletion_ = std::move(completion);
  armPresentationWait();
}

void KWViewController::armPresentationWait() {
  presentWaitArmed_ = true;
  auto weak = platform::weakSelf(this);
  // The subscription takes a single appearance and holds the screen weakly, so a wait that is
  // never served does not keep the screen alive.
  presentWait_ = viewAppeared_.signal().take(1).subscribeNext([weak](const rx::Unit&) {
    auto self = weak.lock();
    if (!self) return;
    // Cleared first, so that the wait can be armed again, either just below or by a later request.
    self->presentWaitArmed_ = false;
    if (self->presentedViewController()) {
      // Another controller is on top now: wait for the appearance after it
      // instead of losing the request until clearPresentVC.
      if (self->toPresentVC_) self->armPresentationWait();
      return;
    }
    // The stored controller may have been cleared while waiting, and then there is nothing to
    // present.
    if (!self->toPresentVC_) return;
    // The pending controller is moved out before the call, so code that runs during the
    // presentation finds no request left over.
    auto vc = std::move(self->toPresentVC_);
    self->toPresentVC_.reset();
    self->ViewController::presentViewController(vc, self->keptAnimated_, std::move(self->keptCompletion_));
    self->keptCompletion_ = {};
  });
}

void KWViewController::enableFullScreenMode() {
  setAutomaticallyAdjustsScrollViewInsets(false);
  setEdgesForExtendedLayout(platform::ui::RectEdgeAll);
  setExtendedLayoutIncludesOpaqueBars(true);
}

// --- Status bar ------------------------------------------------------------------------

void KWViewController::updateStatusBarAppearanceHidden(bool hidden,
                                                       platform::ui::StatusBarAnimation animation) {
  // The fields are stored before the update is requested, because prefersStatusBarHidden reads the
  // hidden flag when it is asked.
  shouldHideStatusBar_ = hidden;
  statusBarAnimation_ = animation;
  setNeedsStatusBarAppearanceUpdate();
}

StatusBarStyle KWViewController::preferredStatusBarStyle() const {
  // A style set by the player wins over the theme; an empty one hands the choice back to the theme
  // type.
  if (playerStatusBarStyle_) return *playerStatusBarStyle_;
  auto themes = kwThemesOf(*this);
  return themes->currentThemeType() == 0 ? StatusBarStyle::LightContent : StatusBarStyle::Default;
}

bool KWViewController::prefersStatusBarHidden() const {
  // The player's wish counts even when it is false, so it can keep the status bar visible on a
  // screen that hides it.
  return playerNeedsStatusBarHide_ ? *playerNeedsStatusBarHide_ : shouldHideStatusBar_;
}

void KWViewController::playerPlayed(const platform::Notification& notification) {
  const auto& info = notification.userInfo();
  auto it = info.find(kVideoPlayingNotificationKey);
  // A missing or non-boolean value clears the player's wish, and prefersStatusBarHidden falls back
  // to the screen's own flag.
  playerNeedsStatusBarHide_ =
      (it != info.end() && it->is_boolean()) ? std::optional<bool>(it->get<bool>()) : std::nullopt;
  setNeedsStatusBarAppearanceUpdate();
}

void KWViewController::statusBarOrientationChanged(const platform::Notification&) {
  const bool hidden = shouldHideStatusBar_;
  // The flag is flipped and then put back, so false goes to true and ends as false. Two appearance
  // updates are requested, and the animation stays at None afterwards.
  updateStatusBarAppearanceHidden(!hidden, platform::ui::StatusBarAnimation::None);
  updateStatusBarAppearanceHidden(hidden, platform::ui::StatusBarAnimation::None);
}

void KWViewController::notifyPIPVideoNeedsStatusBarHide(uint64_t state) {
  if (!listenToStatusBarDelegate_) return;
  // State 1 hides the status bar, 2 shows it and 0 withdraws the player's wish. Other values
  // change nothing but still request an update.
  if (state == 1) playerNeedsStatusBarHide_ = true;
  if (state == 2) playerNeedsStatusBarHide_ = false;
  if (state == 0) playerNeedsStatusBarHide_.reset();
  setNeedsStatusBarAppearanceUpdate();
}

void KWViewController::notifyPIPVideoNeedsStatusBarStyle(std::optional<StatusBarStyle> style) {
  playerStatusBarStyle_ = style;
  setNeedsStatusBarAppearanceUpdate();
}

// --- Search mode -------------------------------------------------------------------------

void KWViewController::setSearchBarGeneric(const std::shared_ptr<platform::ui::SearchBar>& bar) {
  searchBarGeneric_ = bar;
  if (bar) bar->setDelegate(platform::sharedSelf(this));
  auto& center = platform::NotificationCenter::defaultCenter();
  // Assigning replaces the observers of an earlier call, so setting a new bar does not leave two
  // keyboard callbacks running.
  keyboardShowObserver_ =
      center.addObserverForName(platform::ui::kKeyboardDidShowNotification, nullptr,
                                platform::bindWeak(this, &KWViewController::keyboardDidShowNotification));
  keyboardHideObserver_ =
      center.addObserverForName(platform::ui::kKeyboardDidHideNotification, nullptr,
                                platform::bindWeak(this, &KWViewController::keyboardDidHideNotification));
}

void KWViewController::setSearchTableViewGeneric(const std::shared_ptr<platform::ui::TableView>& table) {
  searchTableViewGeneric_ = table;
  if (!table) return;
  table->setTableFooterView(std::make_shared<platform::ui::View>());
  // The table stays hidden until an edit of the search bar begins and fades it in.
  table->setHidden(true);
  table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // Touches still reach the rows, so the tap that may cancel the search does not swallow row
  // selection.
  tap->setCancelsTouchesInView(false);
  auto weak = platform::weakSelf(this);
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->searchTableViewTapCancel();
  });
  table->addGestureRecognizer(tap);
  view()->addSubview(table);
}

bool KWViewController::forBaseSearch(const platform::ui::SearchBar& bar) const {
  // Delegate calls are ignored for a bar other than the registered one, for a screen that opts
  // out, and while moveSearchBar is carrying the bar between views.
  return !ignoreBaseSearchDelegates_ && !movingSearchBar_ && &bar == searchBarGeneric_.get();
}

void KWViewController::searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) {
  if (!forBaseSearch(bar)) return;
  searchState_ = 1;
  searchBarTextDidBeginEditingBlock();
  // True when the last edit ended with its text kept as the screen went away. The search layout is
  // then still in place, so only the flag is cleared and the setup with its animation is skipped.
  if (transitionalDismissSearchBar_) {
    transitionalDismissSearchBar_ = false;
  } else {
    searchBarTextDidBeginEditingBeforeAnimationBlock();
    auto* nav = navigationController();
    if (showNavigationBar() && nav) {
      // The area behind the navigation bar takes the screen's colour before the bar slides off, so
      // the uncovered strip matches the view.
      if (auto* holder = nav->navigationBar().superview())
        holder->setBackgroundColor(view()->backgroundColor());
      nav->setNavigationBarHidden(true, true);
    }
    bar.setShowsCancelButton(true, true);
    const auto& app = platform::ui::Application::shared();
    const double statusBarBottom =
        app.isStatusBarHidden() ? 0 : platform::ui::Screen::main().statusBarHeight();
    const Rect barFrame = bar.frame();
    // The bar's home is recorded only if none is held. A second start without an end in between
    // would otherwise save the moved position as the one to return to.
    if (!searchContext_) {
      auto* holder = bar.superview();
      searchContext_ = KWSearchBarContext{holder ? holder->shared() : nullptr, barFrame};
    }
    if (bar.superview() != view().get())
      moveSearchBar(
          bar, view().get(),
          [&] {
            // The saved frame is in the old superview's coordinates. Converting it makes the bar
            // start its slide from where it was seen; if that superview is gone, the raw frame is
            // used.
            auto holder = searchContext_->superView.lock();
            return holder ? view()->convertRectFrom(searchContext_->frame, holder.get())
                          : searchContext_->frame;
          }(),
          true);
    auto table = searchTableViewGeneric_;
    const Rect b = view()->bounds();
    if (table) {
      table->setFrame({0, 0, b.width(), b.height()});
      table->setAlpha(0);
      table->setHidden(false);
    }
    // The block captures locals by reference, so it relies on animate running it before this
    // method returns.
    platform::ui::View::animate(kNavigationBarHideShowDuration, [&] {
      const Rect f = bar.frame();
      // The bar gets its place first because the table's top is read from it: a status bar of 20
      // and a bar 56 high put the table at 76.
      bar.setFrame({0, statusBarBottom, f.width(), f.height()});
      if (table) {
        table->setAlpha(1);
        view()->bringSubviewToFront(table.get());
        table->setFrame({0, bar.frame().maxY(), b.width(), b.height() - f.height()});
      }
      searchBarTextDidBeginEditingAnimationBlock();
      // Called after the table has its final frame, since the inset is worked out from the table's
      // lower edge.
      layoutSearchTableContentInsets();
    });
  }
  // Reached on both paths above, so a resumed search gets its offset back whether or not the
  // layout was rebuilt. The flag makes this happen once.
  if (useSearchContentOffset_ && searchTableViewGeneric_) {
    searchTableViewGeneric_->setContentOffset(searchContentOffset_);
    useSearchContentOffset_ = false;
  }
}

void KWViewController::textDidChange(platform::ui::SearchBar& bar, const std::string& text) {
  if (forBaseSearch(bar)) searchBarTextDidChange(text);
}

// The end of editing is always granted; what this settles is the flag that
// searchBarTextDidEndEditing reads next. With dismissal allowed the search is taken down,
// otherwise it is kept if the bar holds text.
bool KWViewController::searchBarShouldEndEditing(platform::ui::SearchBar& bar) {
  if (!forBaseSearch(bar)) return true;
  // A screen going away keeps a search with text on screen.
  transitionalDismissSearchBar_ = allowDismissSearchBar_ ? false : !bar.text().empty();
  return true;
}

void KWViewController::searchBarTextDidEndEditing(platform::ui::SearchBar& bar) {
  if (!forBaseSearch(bar)) return;
  searchState_ = 0;
  // The search layout is left as it is, ready for the next start of editing or for cancelSearch.
  if (transitionalDismissSearchBar_) return;
  if (searchTableViewGeneric_) searchTableViewGeneric_->setHidden(true);
  bar.setShowsCancelButton(false, true);
  auto* nav = navigationController();
  if (showNavigationBar() && nav) nav->setNavigationBarHidden(false, true);
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      kNavigationBarHideShowDuration,
      [&] {
        if (searchTableViewGeneric_) searchTableViewGeneric_->setHidden(true);
        if (searchContext_) {
          auto holder = searchContext_->superView.lock();
          // A bar that came from another view goes back there. If its home is this view, or is
          // already gone, the bar stays in this view and only its frame changes.
          if (holder && holder.get() != view().get()) {
            moveSearchBar(bar, holder.get(), searchContext_->frame, false);
          } else {
            bar.setFrame(searchContext_->frame);
          }
          // Cleared so that the next edit records the bar's home afresh.
          searchContext_.reset();
        } else {
          const Rect f = bar.frame();
          bar.setFrame({0, 0, f.width(), f.height()});
        }
        searchBarDidEndEditingAnimationBlock();
      },
      [weak](bool) {
        // The completion can run after the animation has outlived the screen, hence the weak
        // reference.
        if (auto self = weak.lock()) {
          self->searchBarDidEndEditingAnimationCompletionBlock();
        }
      });
}

// Moves the bar into `target` at `frame`. Taking it out of the window ends
// its edit; the base ignores that round of delegate calls and, when asked,
// makes the bar first responder again in its new place.
void KWViewController::moveSearchBar(platform::ui::SearchBar& bar, platform::ui::View* target,
                                     const Rect& frame, bool keepEditing) {
  // Removal drops the old superview's reference, so this one holds the bar until the new view
  // takes it.
  auto keep = bar.shared();
  movingSearchBar_ = true;
  bar.removeFromSuperview();
  bar.setFrame(frame);
  target->addSubview(keep);
  if (keepEditing) bar.becomeFirstResponder();
  // Cleared only after the bar is first responder again. Its start-of-editing call would otherwise
  // enter searchBarTextDidBeginEditing a second time, in the middle of the first.
  movingSearchBar_ = false;
}

void KWViewController::cancelButtonClicked(platform::ui::SearchBar& bar) {
  if (!forBaseSearch(bar)) return;
  searchState_ = 0;
  // The text must be emptied before the bar resigns: searchBarShouldEndEditing then finds nothing
  // to keep, and the end of editing takes the search down even while dismissal is not allowed.
  bar.setText("");
  searchBarDidCancelBlock();
  bar.resignFirstResponder();
}

void KWViewController::searchTableViewTapCancel() {
  if (searchBarGeneric_ && searchTableViewTapCancelShouldCancel()) cancelButtonClicked(*searchBarGeneric_);
}

void KWViewController::cancelSearch() {
  searchState_ = 0;
  if (!searchBarGeneric_) return;
  // A bar being edited takes the normal cancel route, whose end-of-editing call does the cleanup.
  // The rest handles a bar that is not being edited, where resigning would trigger no such call.
  if (searchBarGeneric_->isFirstResponder()) {
    cancelButtonClicked(*searchBarGeneric_);
    return;
  }
  if (searchBarGeneric_->text().empty()) return;
  searchBarGeneric_->setText("");
  searchBarDidCancelBlock();
  // In this case the end of editing left the table and the cancel button on screen, so they are
  // hidden here, without animation.
  if (transitionalDismissSearchBar_) {
    if (searchTableViewGeneric_) searchTableViewGeneric_->setHidden(true);
    searchBarGeneric_->setShowsCancelButton(false, false);
    const Rect f = searchBarGeneric_->frame();
    searchBarGeneric_->setFrame({0, 0, f.width(), f.height()});
    searchBarDidCancelBackgroundBlock();
  }
  transitionalDismissSearchBar_ = false;
}

void KWViewController::layoutSearchTableContentInsets() {
  auto& table = searchTableViewGeneric_;
  if (!table) return;
  double bottom = 0;
  // An empty frame stands for no keyboard, and the bottom inset is then the parent's safe area,
  // read only if the parent's view is already loaded.
  if (keyboardFrame_ == Rect{}) {
    if (auto* parent = parentViewController(); parent && parent->isViewLoaded()) {
      bottom = parent->view()->safeAreaInsets().bottom;
    }
  } else {
    // The inset is the part of the table that the keyboard covers: a table ending at 667 with the
    // keyboard's top at 409 gets 258, so the last rows can scroll clear of it.
    bottom = table->frame().maxY() - keyboardFrame_.minY();
  }
  table->setContentInset({0, 0, bottom, 0});
  table->setScrollIndicatorInsets({0, 0, bottom, 0});
}

void KWViewController::keyboardDidShowNotification(const platform::Notification& notification) {
  auto info = platform::ui::KeyboardInfo::from(notification.userInfo());
  if (!info || !isViewLoaded()) return;
  // The frame is converted to the view's coordinates, the same ones the table's frame uses, so
  // that the two can be subtracted.
  keyboardFrame_ = view()->convertRectFrom(info->endFrame, nullptr);
  layoutSearchTableContentInsets();
}

void KWViewController::keyboardDidHideNotification(const platform::Notification&) {
  // Back to the empty frame, which the inset calculation reads as no keyboard.
  keyboardFrame_ = Rect{};
  layoutSearchTableContentInsets();
}

}  // namespace tolvan
