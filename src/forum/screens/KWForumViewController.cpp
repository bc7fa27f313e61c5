/*
 * Ties the tab bar to the content area below it. The bar holds the selection: code that changes
 * tabs first updates the bar, then calls setUpContentVCForCurrentType, which reads the selection
 * back and swaps the visible view. Taps on tabs and newly created threads both take this path,
 * while the search bypasses it and is pushed as a separate screen. Hub, navigation port and its
 * service callbacks are looked up at each use, and a missing one turns the action into a no-op or,
 * for the session check, into a guest.
 */
#include "forum/screens/KWForumViewController.h"

#include "forum/KWForumManager.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadListLogic.h"
#include "forum/screens/KWForumVCFactory.h"
#include "forum/screens/KWForumViewType.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWRCTViewCycle.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWAnalyticsModels.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<KWForumViewController> KWForumViewController::create(KWScreenContext context,
                                                                     const KWForumOpts& opts) {
  // The subscription needs a weak reference to the screen, so it is set up once a shared pointer
  // owns the object and not in the constructor.
  auto screen = KWViewController::make<KWForumViewController>(std::move(context), opts);
  screen->followThreadCreation();
  return screen;
}

// The key is built by the view type itself, so it matches the one the tab gives:
// "KWForumViewTypeThreadList.KWForumSortByCommentTime".
KWForumViewController::KWForumViewController(KWScreenContext context, const KWForumOpts& opts)
    : context_(std::move(context)),
      opts_(opts),
      lastestThreadKey_(KWForumViewTypeThreadList(KWForumSortByCommentTime).key().value_or("")) {}

KWForumViewController::~KWForumViewController() = default;

// Without a hub or forum manager at creation the screen does not follow new threads, as this runs
// once, from create. The callback holds the screen weakly because the screen owns the
// subscription; a strong capture would keep both alive.
void KWForumViewController::followThreadCreation() {
  auto hub = context_.lockHub();
  auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
  if (!forum) return;
  auto weak = platform::weakSelf(this);
  threadCreated_ = forum->didCreateThread().subscribe([weak](const rx::Unit&) {
    auto self = weak.lock();
    // Events can arrive before viewDidLoad has made the bar; they are dropped.
    if (!self || !self->topBar_) return;
    // The bar goes first, since the next call reads the selected type from it. If the
    // latest-threads screen was already made, it is shown again as it stands; the switch itself
    // does not rebuild it.
    self->topBar_->updateSelectedViewType(self->lastestThreadKey_);
    self->setUpContentVCForCurrentType();
  });
}

void KWForumViewController::loadView() {
  auto root = std::make_shared<KWRCTViewCycle>();
  auto weak = platform::weakSelf(this);
  viewCycle_ = root->viewWillAppearSignal().subscribe([weak](const rx::Unit&) {
    auto self = weak.lock();
    if (self && self->opts_.nestLevel == KWGamePortalNestLevelTab) self->logForumView();
  });
  setView(root);
}

// The steps depend on each other: the divider is added after the content view so that it lies
// above it, the layout call gives the content view its size, and only then is the first tab's
// screen fitted into it. Colours come last, when the views they apply to exist.
void KWForumViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  topBarContainer_ = std::make_shared<platform::ui::View>();
  view()->addSubview(topBarContainer_);
  topBar_ = KWForumTopBar::create();
  topBar_->setDelegate(std::static_pointer_cast<KWForumTopBarDelegate>(platform::sharedSelf(this)));
  topBarContainer_->addSubview(topBar_);
  contentView_ = std::make_shared<platform::ui::View>();
  view()->addSubview(contentView_);
  topBarDivider_ = std::make_shared<platform::ui::View>();
  view()->addSubview(topBarDivider_);
  viewDidLayoutSubviews();
  setUpContentVCForCurrentType();
  configureTheme();
}

void KWForumViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  if (opts_.nestLevel == KWGamePortalNestLevelSubtab) logForumView();
}

// Layout may run before viewDidLoad has built the views, hence the check on the bar.
void KWForumViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  if (!topBar_) return;
  const Rect b = view()->bounds();
  // The band: the bar 12 below its top and 12 above its bottom.
  const double band = kBandInset + KWForumTopBar::kHeight + kBandInset;
  topBarContainer_->setFrame(Rect{0, 0, b.width(), band});
  topBar_->setFrame(Rect{0, kBandInset, b.width(), KWForumTopBar::kHeight});
  // With the 50-point band, a view 600 high leaves the content 550, starting at 50. A view 30 high
  // would give -20, which is clamped to 0.
  contentView_->setFrame(Rect{0, band, b.width(), std::max(0.0, b.height() - band)});
  // Over the content's first pixel row.
  topBarDivider_->setFrame(Rect{0, band, b.width(), KWTheme::pixel()});
  // Kept screens of other tabs are not resized here; they get their frame when they are shown
  // again.
  if (currentVC_) currentVC_->view()->setFrame(contentView_->bounds());
}

// Shows the screen for the bar's selected type, from the map or newly made. The map also stores a
// null result, so the factory is asked once per key. With no type selected the key is empty, the
// factory returns null, and the content area is left blank after the old view is removed.
void KWForumViewController::setUpContentVCForCurrentType() {
  if (!topBar_) return;
  auto type = topBar_->selectedViewType();
  const std::string key = type ? type->key().value_or("") : "";
  auto it = viewTypeToVC_.find(key);
  std::shared_ptr<KWViewController> screen;
  if (it != viewTypeToVC_.end()) {
    screen = it->second;
  } else {
    screen = KWForumVCFactory::forumVCWithOpts(context_, opts_, type.get());
    viewTypeToVC_[key] = screen;
  }
  if (currentVC_) currentVC_->view()->removeFromSuperview();
  currentVC_ = screen;
  if (!screen) return;
  // Uses bounds, not frame, because the view is placed inside the content view, whose own frame
  // starts below the band. This also corrects the size of a kept screen if the layout changed
  // while it was hidden.
  screen->view()->setFrame(contentView_->bounds());
  screen->view()->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                                      platform::ui::AutoresizingFlexibleHeight);
  contentView_->addSubview(screen->view());
}

// A hub that is gone counts as no user session, so callers fall back to the guest sign-in.
bool KWForumViewController::isUserSession() const {
  auto hub = context_.lockHub();
  return hub && hub->sessionType() == KWSessionTypeUser;
}

// Nothing here waits for the outcome: the tab or search that led to the sign-in is not resumed,
// and the user has to tap it again.
void KWForumViewController::presentGuestLogin() {
  auto navigation = context_.port<KWForumNavigation>();
  if (navigation && navigation->services().presentLoginViewControllerForGuest)
    kw_subscribeEmpty(navigation->services().presentLoginViewControllerForGuest());
}

// The bar reports the tap and leaves the decision to this method. For a guest it returns before
// touching the bar, so the selected tab and the content stay as they were.
void KWForumViewController::forumBarDidSelectViewType(KWForumTopBar& bar,
                                                      const std::shared_ptr<const KWForumViewType>& type) {
  if (!type) return;
  const bool forUsers = dynamic_cast<const KWForumViewTypeMyThreads*>(type.get()) ||
                        dynamic_cast<const KWForumViewTypeFollowedUserList*>(type.get());
  if (forUsers && !isUserSession()) {
    presentGuestLogin();
    return;
  }
  bar.updateSelectedViewType(type->key().value_or(""));
  setUpContentVCForCurrentType();
}

void KWForumViewController::forumBarDidTapSearch(KWForumTopBar&) {
  if (!isUserSession()) {
    presentGuestLogin();
    return;
  }
  auto navigation = context_.port<KWForumNavigation>();
  auto* nav = navigation && navigation->services().frontMostNavigationController
                  ? navigation->services().frontMostNavigationController()
                  : nullptr;
  if (!nav) return;
  // A local object is enough, as the factory only checks its kind for the search. The result is
  // not put into the tab map, so each tap opens a fresh search screen.
  const KWForumViewTypeSearch search;
  auto screen = KWForumVCFactory::forumVCWithOpts(context_, opts_, &search);
  if (screen) nav->pushViewController(screen, true);
}

// The game ID comes from the portal service and not from the options; without that service the
// record carries 0.
void KWForumViewController::logForumView() {
  auto navigation = context_.port<KWForumNavigation>();
  std::optional<uint32_t> game;
  if (navigation && navigation->services().portalGameID) game = navigation->services().portalGameID();
  if (navigation && navigation->services().logAnalytics)
    navigation->services().logAnalytics(
        KWAnalyticsWithGameID(game.value_or(0), KWAnalyticsWithGameID::forumViewKey()));
}

void KWForumViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  // A theme change can come before viewDidLoad, which calls this method itself once the views
  // exist.
  if (!theme || !topBarContainer_) return;
  topBarContainer_->setBackgroundColor(theme->common()->bgColor());
  topBarDivider_->setBackgroundColor(theme->common()->cellSeparatorColor());
}

}  // namespace tolvan
