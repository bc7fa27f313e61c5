/*
 * Shows one forum thread list and passes control between the table's datasource and the forum's
 * navigation. Loading the view builds the subviews, lays them out, then creates the datasource,
 * which fills the table and reports back through the delegate methods at the end. lastRefresh_ is
 * shared by the load, by returns to the screen and by the app becoming active, so that these don't
 * each fetch anew. Several methods test the views and the datasource for null, as these exist only
 * once the view has loaded.
 */
#include "forum/screens/KWForumThreadListViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "forum/KWForumThread.h"
#include "forum/KWForumThreadObjectID.h"
#include "forum/screens/KWForumListScreenParts.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumScrollToTopButton.h"
#include "forum/screens/KWForumThreadListLogic.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiNotifications.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWWebLoadingView.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// Half of this, 22, is the button's corner radius, so size and rounding change together.
constexpr double kCreateSize = 44;

}  // namespace

KWForumThreadListViewController::KWForumThreadListViewController(
    KWScreenContext context, std::shared_ptr<KWForumThreadListLogic> logic, bool showNavBar)
    : context_(std::move(context)), logic_(std::move(logic)), showNavBar_(showNavBar) {}

KWForumThreadListViewController::~KWForumThreadListViewController() = default;

// Looked up in the context on each call and not kept here. The result may be null, so the tap
// handlers test it before use.
std::shared_ptr<KWForumNavigation> KWForumThreadListViewController::navigation() const {
  return context_.port<KWForumNavigation>();
}

void KWForumThreadListViewController::start() {
  // A screen is made to be shown: its list's cached page is read while the
  // navigation draws the screen below and the view loads.
  if (logic_) logic_->prefetchPlaceholderBatch();
}

// May be called before or after the view loads: the flag is kept, and viewDidLoad applies it once
// the button exists.
void KWForumThreadListViewController::setHideCreateThread(bool hide) {
  hideCreateThread_ = hide;
  if (createThreadBtn_) createThreadBtn_->setHidden(hide);
}

void KWForumThreadListViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // The callbacks below take a weak pointer: a strong one would let the buttons and the
  // notification centre keep this screen alive.
  auto weak = platform::weakSelf(this);
  tableView_ = kwForumListTable();
  view()->addSubview(tableView_);

  loadingView_ = KWWebLoadingView::create();
  view()->addSubview(loadingView_);

  createThreadBtn_ = std::make_shared<platform::ui::Button>();
  createThreadBtn_->setImage(platform::ui::ImageAssets::shared().named("forum_write_button_icon"));
  createThreadBtn_->setBackgroundImage(KWTheme::imageForColor(*platform::ui::Color::fromHex("ee3534")));
  createThreadBtn_->setClipsToBounds(true);
  createThreadBtn_->layer()->setCornerRadius(kCreateSize / 2);
  createThreadBtn_->setAccessibilityIdentifier(kCreateThreadButtonID);
  createTap_ = createThreadBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->didTapCreate();
  });
  view()->addSubview(createThreadBtn_);

  scrollToTop_ = KWForumScrollToTopButton::create(kScrollToTopButtonID);
  topTap_ = scrollToTop_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->didTapScrollToTop();
  });
  view()->addSubview(scrollToTop_);

  // Gives the views their frames before the datasource starts to fill the table. It must come
  // after all four are created, as the layout uses them without a null test.
  viewDidLayoutSubviews();

  auto self = platform::sharedSelf(this);
  datasource_ = KWForumThreadListDatasource::create(
      tableView_, logic_, std::static_pointer_cast<KWForumThreadListDatasourceDelegate>(self), nullptr,
      navigation());
  tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(datasource_));
  tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(datasource_));
  datasource_->refresh();
  // Stamped here so that the first viewWillAppear after loading finds a fresh list and doesn't
  // fetch it a second time.
  lastRefresh_ = platform::clock().monotonicNow();
  becameActive_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidBecomeActiveNotification, nullptr, [weak](const platform::Notification&) {
        if (auto s = weak.lock()) s->refreshIfNeeded();
      });
  createThreadBtn_->setHidden(hideCreateThread_);
}

void KWForumThreadListViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const Rect b = view()->bounds();
  tableView_->setFrame(b);
  createThreadBtn_->setFrame(kwForumFloatingButtonFrame(b, kCreateSize, 16, 31));
  scrollToTop_->layoutInBounds(b);
  loadingView_->setFrame(kwForumLoadingFrame(b));
}

void KWForumThreadListViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  refreshIfNeeded();
}

void KWForumThreadListViewController::configureTheme() {
  KWViewController::configureTheme();
}

// Does nothing until the view has loaded. The age must exceed the limit: at exactly 300 s the list
// stays, at 301 s it is fetched.
void KWForumThreadListViewController::refreshIfNeeded() {
  if (!datasource_) return;
  const auto age = platform::clock().monotonicNow() - lastRefresh_;
  if (age > std::chrono::duration<double>(kRefreshAge)) refreshView();
}

// Fetches whatever the age of the list. The stamp records the call and not its outcome, so the
// next fetch by age is again more than 300 s away.
void KWForumThreadListViewController::refreshView() {
  if (datasource_) datasource_->refreshCurrentLogic();
  lastRefresh_ = platform::clock().monotonicNow();
}

void KWForumThreadListViewController::didTapCreate() {
  auto nav = navigation();
  if (!nav || !logic_) return;
  const uint64_t forumID = logic_->forumID();
  // The chain holds the navigation weakly. If it is gone by the time the new thread's ID arrives,
  // the empty signal ends the chain and no page opens.
  std::weak_ptr<KWForumNavigation> weakNav = nav;
  kw_subscribeEmpty(nav->navigateToCreateThreadViewControllerWithForumID(forumID).flattenMap(
      [weakNav, forumID](const uint64_t& threadID) {
        auto n = weakNav.lock();
        return n ? n->navigateToForumThreadDetailWithThreadObjID(
                       KWForumThreadObjectID(forumID, threadID, false))
                 : rx::Signal<rx::Unit>::empty();
      }));
}

void KWForumThreadListViewController::didTapScrollToTop() {
  // Scrolling to row 0 of section 0 needs that row to exist, so an empty table is left where it
  // is. The button is hidden either way, without waiting for the datasource to ask.
  if (tableView_ && tableView_->numberOfSections() > 0 && tableView_->numberOfRows(0) > 0)
    tableView_->scrollToRow(platform::ui::IndexPath::forRow(0, 0), platform::ui::TableViewScrollPosition::Top,
                            true);
  if (scrollToTop_) scrollToTop_->setHidden(true);
}

void KWForumThreadListViewController::forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&,
                                                                               const KWForumThread& thread) {
  if (auto nav = navigation())
    kw_subscribeEmpty(nav->navigateToForumThreadDetailWithThreadObjID(thread.threadObjectID()));
}

void KWForumThreadListViewController::forumThreadListDatasourceNeedsDisplayLoading(
    KWForumThreadListDatasource&) {
  // Kept apart from the view, so isLoadingShown() gives the datasource's last request.
  loadingShown_ = true;
  if (loadingView_) loadingView_->startLoading();
}

void KWForumThreadListViewController::forumThreadListDatasourceNeedsHideLoading(
    KWForumThreadListDatasource&) {
  loadingShown_ = false;
  if (loadingView_) loadingView_->stopLoading();
}

void KWForumThreadListViewController::forumThreadListDatasourceNeedsDisplayToTop(
    KWForumThreadListDatasource&) {
  if (scrollToTop_) scrollToTop_->setHidden(false);
}

void KWForumThreadListViewController::forumThreadListDatasourceNeedsHideToTop(KWForumThreadListDatasource&) {
  if (scrollToTop_) scrollToTop_->setHidden(true);
}

}  // namespace tolvan
