/*
 * Lists one user's threads in a table, with a list and a select datasource over a single logic.
 * create prepares the logic and list datasource, and viewDidLoad puts the current mode's
 * datasource into the table and listens for created threads. A created thread, a return to the
 * screen after a long enough time and a direct refreshView call each start a refetch. Taps in list
 * mode go to the navigation port, and counts go out as a signal.
 */
#include "forum/screens/KWForumMyThreadsViewController.h"
#include "forum/screens/KWForumListScreenParts.h"

#include "platform/foundation/WeakSelf.h"

#include "forum/KWForumManager.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "hub/KWClientStream.h"
#include "platform/ui/TableView.h"
#include "ui/views/KWWebLoadingView.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<KWForumMyThreadsViewController> KWForumMyThreadsViewController::create(
    KWScreenContext context, KWForumOpts opts) {
  auto screen = KWViewController::make<KWForumMyThreadsViewController>(context, opts);
  auto hub = context.hub().lock();
  // The user is read once, here, so the logic keeps this ID if another user signs in later. With
  // the hub gone the ID is 0.
  screen->logic_ =
      std::make_shared<KWForumThreadListLogicUser>(context, opts.forumID, hub ? hub->currentUserID() : 0);
  // The display choices are set before the datasource is built on the logic, so it starts out with
  // them.
  screen->logic_->setShowUser(false);
  screen->logic_->setShowViewComment(true);
  screen->logic_->setEmptyViewType(KWForumEmptyViewTypeMyThreads);
  screen->modes_.setListDatasource(KWForumThreadListDatasource::create(
      nullptr, screen->logic_, std::static_pointer_cast<KWForumThreadListDatasourceDelegate>(screen), nullptr,
      context.port<KWForumNavigation>()));
  return screen;
}

KWForumMyThreadsViewController::KWForumMyThreadsViewController(KWScreenContext context, KWForumOpts opts)
    : context_(std::move(context)), opts_(std::move(opts)) {}

KWForumMyThreadsViewController::~KWForumMyThreadsViewController() {
  didUpdateThreadCount_.sendCompleted();
}

void KWForumMyThreadsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  tableView_ = kwForumListTable();
  view()->addSubview(tableView_);
  loadingView_ = KWWebLoadingView::create();
  view()->addSubview(loadingView_);
  viewDidLayoutSubviews();
  // Counts the load begun around creation as the latest refresh. Left at its default, the time
  // would make the first viewWillAppear see a false age and possibly fetch again.
  lastRefresh_ = platform::clock().monotonicNow();
  // Passes the mode it already has on purpose: setMode does not skip an unchanged mode, and this
  // call is what puts the datasource into the new table.
  setMode(modes_.mode());
  auto hub = context_.hub().lock();
  if (auto forum = hub ? hub->manager<KWForumManager>() : nullptr) {
    // The handler is held by a subscription that the screen itself owns, so it must not own the
    // screen in turn.
    auto weak = platform::weakSelf(this);
    created_ = forum->didCreateThread().subscribeNext([weak](const rx::Unit&) {
      // Goes to the list datasource even in select mode, and leaves lastRefresh_ alone, so the age
      // still counts from the last refreshView.
      if (auto self = weak.lock(); self && self->listDatasource())
        self->listDatasource()->refreshCurrentLogic();
    });
  }
}

void KWForumMyThreadsViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // Layout can come before viewDidLoad has made the table.
  if (!tableView_) return;
  const Rect b = view()->bounds();
  tableView_->setFrame(b);
  loadingView_->setFrame(kwForumLoadingFrame(b));
}

void KWForumMyThreadsViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  refreshIfNeeded();
}

void KWForumMyThreadsViewController::setMode(uint32_t mode) {
  // Both modes list the same logic's threads.
  modes_.setMode(mode, logic_,
                 std::static_pointer_cast<KWForumThreadListDatasourceDelegate>(platform::sharedSelf(this)),
                 context_.port<KWForumNavigation>());
  modes_.install(tableView_);
}

void KWForumMyThreadsViewController::refreshIfNeeded() {
  // The comparison is strict: an age of exactly 300 seconds does not refresh, 301 does. The
  // monotonic clock keeps changes of the wall clock out of it.
  const auto age = platform::clock().monotonicNow() - lastRefresh_;
  if (age > std::chrono::duration<double>(kRefreshAge)) refreshView();
}

void KWForumMyThreadsViewController::refreshView() {
  if (auto ds = datasourceForCurrentMode()) ds->refreshCurrentLogic();
  // The time is taken without looking at the outcome, so a refresh that fails also holds off the
  // next one by age.
  lastRefresh_ = platform::clock().monotonicNow();
}

void KWForumMyThreadsViewController::forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource& ds,
                                                                              const KWForumThread& thread) {
  // Datasources are told apart by address; a tap from the select one only ticks its row and must
  // not open a page.
  if (&ds != modes_.listDatasource().get()) return;
  if (auto nav = context_.port<KWForumNavigation>())
    kw_subscribeEmpty(nav->navigateToForumThreadDetailWithThreadObjID(thread.threadObjectID()));
}

void KWForumMyThreadsViewController::forumThreadListDatasourceNeedsDisplayLoading(
    KWForumThreadListDatasource&) {
  // The datasource is older than the view, so it may ask for this before viewDidLoad.
  if (loadingView_) loadingView_->startLoading();
}

void KWForumMyThreadsViewController::forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) {
  if (loadingView_) loadingView_->stopLoading();
}

void KWForumMyThreadsViewController::forumThreadListDatasourceUpdateWithThreadCount(
    KWForumThreadListDatasource&, uint64_t count) {
  // Every report is passed on, repeats included: 3 and 3 send twice, where the drafts screen would
  // send once.
  didUpdateThreadCount_.sendNext(count);
}

}  // namespace tolvan
