/*
 * Lists the threads the current user posted in one forum by joining a table, a list logic fixed to
 * that user and a datasource that loads and fills the rows. The datasource reports taps and
 * loading state back to this screen as its delegate, and the screen passes mode changes, selection
 * and reloads down to it. Construction has two steps, so screens must come from create(): a bare
 * constructor call leaves the table and the datasource null.
 */
#include "forumv2/mythreads/ForumV2MyPostedThreadsViewController.h"

#include "forum/screens/KWForumListScreenParts.h"
#include "forum/screens/KWForumNavigation.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/ForumV2ViewType.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWWebLoadingView.h"

namespace tolvan {

// The delegate and the weak reference of the subscription need an object already owned by a shared
// pointer, so this wiring cannot move into the constructor. The table comes first because the
// datasource is built on it.
std::shared_ptr<ForumV2MyPostedThreadsViewController> ForumV2MyPostedThreadsViewController::create(
    KWScreenContext context, ForumV2Opts opts) {
  auto vc = KWViewController::make<ForumV2MyPostedThreadsViewController>(std::move(context), std::move(opts));
  vc->tableView_ = kwForumListTable();
  vc->datasource_ = ForumV2ThreadListDatasource::create(vc->tableView_, vc->logic_, vc->context_,
                                                        vc->context_.port<KWForumNavigation>());
  vc->datasource_->setDelegate(std::static_pointer_cast<ForumV2ThreadListDelegate>(vc));
  vc->observePostedThreads();
  return vc;
}

ForumV2MyPostedThreadsViewController::ForumV2MyPostedThreadsViewController(KWScreenContext context,
                                                                           ForumV2Opts opts)
    : context_(std::move(context)), opts_(std::move(opts)) {
  auto hub = context_.lockHub();
  // Without a hub the list is made for user 0, so logic_ is set either way and create() can hand
  // it on.
  const uint64_t me = hub ? hub->currentUserID() : 0;
  logic_ = std::make_shared<ForumV2ThreadListLogic>(
      opts_.forumID(), ForumV2ThreadListType::user(me), 0,
      kForumV2ThreadListShowUser | kForumV2ThreadListShowViewAndCommentCounts | kForumV2ThreadListEmptyView);
  setTitlePhrase("ky_posted");
}

ForumV2MyPostedThreadsViewController::~ForumV2MyPostedThreadsViewController() = default;

void ForumV2MyPostedThreadsViewController::observePostedThreads() {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  // Without a manager the list still works but does not follow threads posted elsewhere.
  if (!manager) return;
  // The screen owns the subscription, so a strong reference in its callback would form a cycle and
  // keep both alive.
  auto weak = platform::weakSelf(this);
  posted_ = manager->didUpdatePostedThreads().observe({[weak](const Ok&) {
    if (auto self = weak.lock()) self->reloadFromForum();
  }});
}

void ForumV2MyPostedThreadsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(tableView_);
  loadingView_ = KWWebLoadingView::create();
  // Added after the table so that it lies on top of it.
  view()->addSubview(loadingView_);
  viewWillLayoutSubviews();
  datasource_->refresh();
}

void ForumV2MyPostedThreadsViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  // A layout pass can come before viewDidLoad has made the loading view; viewDidLoad therefore
  // runs the layout itself once both views exist.
  if (!loadingView_) return;
  tableView_->setFrame(view()->bounds());
  loadingView_->setFrame(view()->bounds());
}

void ForumV2MyPostedThreadsViewController::setMode(uint32_t mode) {
  // Kept only for mode() to report; the datasource does the switching.
  mode_ = mode;
  datasource_->setMode(mode);
}

std::vector<ForumV2Thread> ForumV2MyPostedThreadsViewController::selectedThreads() const {
  return datasource_->selectedThreads();
}

void ForumV2MyPostedThreadsViewController::removeSelectedThreads() {
  datasource_->removeSelectedThreads();
}

void ForumV2MyPostedThreadsViewController::reloadFromForum() {
  datasource_->reload(true);
}

void ForumV2MyPostedThreadsViewController::didSelectThread(ForumV2ThreadListDatasource&,
                                                           const ForumV2Thread& thread) {
  forumV2OpenThread(context_, thread);
}

void ForumV2MyPostedThreadsViewController::setLoading(ForumV2ThreadListDatasource&, ForumV2Loading loading) {
  forumV2ShowLoading(loadingView_.get(), loading);
}

}  // namespace tolvan
