/*
 * Connects the top bar's taps to the screens below it. A tab tap passes the session check, moves
 * the bar's selection, and then showSelectedTab reads that selection back and swaps the content
 * view's only child, so the bar is the one holder of what is selected. A category choice takes the
 * same path with a new type built from the selected sort. The hub, its manager and the navigation
 * port are looked up at each use and may be absent, in which case the action quietly does nothing
 * or falls back to a default.
 */
#include "forumv2/screens/ForumV2ViewController.h"

#include <algorithm>

#include "forum/screens/KWForumNavigation.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/screens/ForumV2CategoryPopover.h"
#include "forumv2/screens/ForumV2SearchViewController.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "forumv2/screens/ForumV2TopBarButton.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWAnalyticsModels.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<ForumV2ViewController> ForumV2ViewController::create(KWScreenContext context,
                                                                     std::shared_ptr<ForumV2Opts> opts) {
  return KWViewController::make<ForumV2ViewController>(std::move(context), std::move(opts));
}

ForumV2ViewController::ForumV2ViewController(KWScreenContext context, std::shared_ptr<ForumV2Opts> opts)
    : context_(std::move(context)), opts_(std::move(opts)) {}

ForumV2ViewController::~ForumV2ViewController() = default;

// Made on first use and not in the constructor, because the bar needs a pointer to a screen that a
// shared_ptr already owns. It starts in the category the manager remembers for this forum, or in
// the no-category item when there is no manager.
const std::shared_ptr<ForumV2TopBar>& ForumV2ViewController::topBar() {
  if (!topBar_) {
    auto hub = context_.lockHub();
    auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
    auto last = manager ? manager->lastCategory(opts_->forumID()) : ForumV2CategoryItem::noCategoryItem();
    topBar_ = ForumV2TopBar::create(platform::sharedSelf(this), opts_->forumID(), last);
  }
  return topBar_;
}

void ForumV2ViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  topBarContainer_ = std::make_shared<platform::ui::View>();
  contentView_ = std::make_shared<platform::ui::View>();
  topBarDivider_ = std::make_shared<platform::ui::View>();
  view()->addSubview(topBarContainer_);
  topBarContainer_->addSubview(topBar());
  view()->addSubview(contentView_);
  view()->addSubview(topBarDivider_);
  // Runs after topBar() has filled topBar_, which the layout uses directly, and before
  // showSelectedTab, which sizes the first screen from the content view's bounds.
  viewDidLayoutSubviews();
  showSelectedTab();
  configureTheme();
  // Fills the manager's category cache for the chooser; nothing of the screen waits on it.
  if (auto hub = context_.lockHub())
    if (auto manager = hub->manager<ForumV2Manager>())
      prefetch_ = manager->requestCategories(opts_->forumID()).start();
}

void ForumV2ViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // A layout pass can come before viewDidLoad has made the subviews.
  if (!topBarContainer_) return;
  const Rect b = view()->bounds();
  // 26 + 2 * 7 = 40: in a view 600 high the content gets the 560 below that. The divider also
  // starts at 40 and was added last, so it lies over the content's top edge.
  const double containerH = ForumV2TopBar::kHeight + 2 * kTopBarInset;
  topBarContainer_->setFrame(Rect{0, 0, b.width(), containerH});
  topBar_->setFrame(Rect{0, kTopBarInset, b.width(), ForumV2TopBar::kHeight});
  topBarDivider_->setFrame(Rect{0, containerH, b.width(), KWTheme::pixel()});
  contentView_->setFrame(Rect{0, containerH, b.width(), std::max(0.0, b.height() - containerH)});
  if (currentVC_) currentVC_->view()->setFrame(contentView_->bounds());
}

void ForumV2ViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  auto nav = context_.port<KWForumNavigation>();
  if (!nav || !nav->services().logAnalytics) return;
  // Logged as game 0 when the portal gives no game id.
  const uint32_t game = nav->services().portalGameID ? nav->services().portalGameID().value_or(0) : 0;
  nav->services().logAnalytics(KWAnalyticsWithGameID(game, KWAnalyticsWithGameID::forumViewKey()));
}

void ForumV2ViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  // The theme may be applied before viewDidLoad has run; viewDidLoad calls this again once the
  // views exist.
  if (!theme || !topBarContainer_) return;
  topBarContainer_->setBackgroundColor(theme->common()->bgColor());
  topBarDivider_->setBackgroundColor(theme->common()->cellSeparatorColor());
}

// Makes a new screen on each call and keeps none: showSelectedTab stores the result by type, while
// the search tap pushes it and lets go.
std::shared_ptr<KWViewController> ForumV2ViewController::makeViewControllerForViewType(
    const ForumV2ViewType& type) {
  if (type.kind() == ForumV2ViewType::Kind::threadList) {
    auto logic = std::make_shared<ForumV2ThreadListLogic>(
        opts_->forumID(), ForumV2ThreadListType::list(type.orderBy(), type.categoryID()), 0,
        ForumV2ThreadListOptionsForSortBy(type.orderBy()));
    return ForumV2ThreadListViewController::create(context_, logic, false);
  }
  if (type.kind() == ForumV2ViewType::Kind::search)
    return ForumV2SearchViewController::create(context_, opts_->forumID(), opts_->gameID());
  // The user's threads and the followed users come with their own screens.
  return KWViewController::make<KWViewController>();
}

void ForumV2ViewController::showSelectedTab() {
  const ForumV2ViewType type = topBar()->selectedType();
  // The lookup adds an empty entry for a type seen for the first time, and the next line fills it.
  // The old view is taken out before the new one goes in, which also holds when both belong to the
  // same screen.
  auto& vc = vcByType_[type];
  if (!vc) vc = makeViewControllerForViewType(type);
  if (currentVC_) currentVC_->view()->removeFromSuperview();
  contentView_->addSubview(vc->view());
  vc->view()->setFrame(contentView_->bounds());
  currentVC_ = vc;
}

// False also when the hub is gone, so callers then treat the user as a guest.
bool ForumV2ViewController::isUserSession() const {
  auto hub = context_.lockHub();
  return hub && hub->sessionType() == 1;
}

// The tap that led here is not repeated after the login; the user has to tap again.
void ForumV2ViewController::presentGuestLogin() {
  auto nav = context_.port<KWForumNavigation>();
  if (nav && nav->services().presentLoginViewControllerForGuest)
    kw_subscribeEmpty(nav->services().presentLoginViewControllerForGuest());
}

void ForumV2ViewController::topBarDidSelect(ForumV2TopBar& bar, const ForumV2ViewType& type) {
  const bool personal = type.kind() == ForumV2ViewType::Kind::myThreads ||
                        type.kind() == ForumV2ViewType::Kind::followedUserList;
  // Checked before selectType, so a guest who is sent to the login keeps the tab and list that
  // were showing.
  if (personal && !isUserSession()) return presentGuestLogin();
  bar.selectType(type);
  showSelectedTab();
}

void ForumV2ViewController::topBarDidTapSearch(ForumV2TopBar&) {
  if (!isUserSession()) return presentGuestLogin();
  auto nav = context_.port<KWForumNavigation>();
  auto* front = nav && nav->services().frontMostNavigationController
                    ? nav->services().frontMostNavigationController()
                    : nullptr;
  // A new search screen on every tap; it is not kept with the tabs.
  if (front) front->pushViewController(makeViewControllerForViewType(ForumV2ViewType::search()), true);
}

void ForumV2ViewController::topBarDidTapCategory(ForumV2TopBar& bar) {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  auto nav = context_.port<KWForumNavigation>();
  if (!manager || !nav || !view()->window() || !currentVC_) return;
  const Rect b = view()->bounds();
  // The bar's container sits at the view's origin, so the bar's frame can be read as view
  // coordinates: the popover area starts at 7 + 26 = 33 and takes two thirds of the view's height,
  // 400 of 600.
  const Rect inView{0, bar.frame().maxY(), b.width(), b.height() * 2 / 3};
  const Rect inWindow = view()->convertRect(inView, nullptr);
  const Rect button = bar.categoryBtn().frame();
  // The middle of the category button, 39 for a button 78 wide at x 0. The bar itself starts at x
  // 0, so this needs no conversion to the view.
  const double triggerX = button.minX() + button.width() / 2;
  auto weak = platform::weakSelf(this);
  // Held in a member so that the subscription outlives this call. The list may arrive later, so
  // the callback looks up the screen and the front controller again and drops the list if either
  // is gone.
  categories_ =
      manager->cachedCategories(opts_->forumID())
          .start({.value = [weak, inWindow, triggerX, nav](const std::vector<ForumV2CategoryItem>& list) {
            auto self = weak.lock();
            auto* front = nav->services().frontMostPresentedViewController
                              ? nav->services().frontMostPresentedViewController()
                              : nullptr;
            if (!self || !front) return;
            auto popover = ForumV2CategoryPopover::create(
                self->context_, self->opts_->forumID(), self->topBar()->category(), list, inWindow, triggerX);
            popover->setOnChoose([weak](const ForumV2CategoryItem& item) {
              if (auto s = weak.lock()) s->chooseCategory(item);
            });
            front->presentViewController(popover, true);
          }});
}

// The bar takes the new category even when the selected tab is not a thread list; the content then
// stays as it is. Otherwise the sort is kept and only the category changes: sort S in category 3
// becomes sort S in category 5.
void ForumV2ViewController::chooseCategory(const ForumV2CategoryItem& item) {
  auto& bar = *topBar();
  bar.updateCategory(item);
  // Copied, because selectedType() returns a reference to the value that selectType is about to
  // change.
  const ForumV2ViewType selected = bar.selectedType();
  if (selected.kind() != ForumV2ViewType::Kind::threadList) return;
  bar.selectType(ForumV2ViewType::threadList(selected.orderBy(), item.id));
  showSelectedTab();
}

}  // namespace tolvan
