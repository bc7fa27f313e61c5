/*
 * Puts a datasource of drafts into a table under a loading view and turns its callbacks into two
 * signals, one for a tapped draft and one for a changed count. The list datasource is made in
 * create, so it can report before the view exists, and the loading callbacks check for that.
 * setMode changes which datasource the table shows, and the destructor completes both signals so
 * that subscribers know nothing more will come.
 */
#include "forum/screens/KWForumDraftViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "forum/screens/KWForumListScreenParts.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "platform/ui/TableView.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWWebLoadingView.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<KWForumDraftViewController> KWForumDraftViewController::create(KWScreenContext context,
                                                                               KWForumOpts opts,
                                                                               bool showNavBar) {
  // The datasource takes the screen as its delegate through a shared pointer, which a constructor
  // cannot hand out about its own object. The logic and datasource are therefore added here, once
  // the screen is owned; a screen built by the constructor alone has no list datasource.
  auto screen = KWViewController::make<KWForumDraftViewController>(context, opts, showNavBar);
  auto logic = std::make_shared<KWForumThreadListLogicDraft>(context, opts.forumID);
  screen->modes_.setListDatasource(KWForumThreadListDatasource::create(
      nullptr, logic, std::static_pointer_cast<KWForumThreadListDatasourceDelegate>(screen), nullptr,
      context.port<KWForumNavigation>()));
  return screen;
}

KWForumDraftViewController::KWForumDraftViewController(KWScreenContext context, KWForumOpts opts,
                                                       bool showNavBar)
    : context_(std::move(context)), opts_(std::move(opts)), showNavBar_(showNavBar) {
  setTitlePhrase("ky_drafts");
}

KWForumDraftViewController::~KWForumDraftViewController() {
  didSelectThread_.sendCompleted();
  didUpdateThreadCount_.sendCompleted();
}

void KWForumDraftViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  tableView_ = kwForumListTable();
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  view()->addSubview(tableView_);
  loadingView_ = KWWebLoadingView::create();
  view()->addSubview(loadingView_);
  modes_.install(tableView_);
  // Places both views from the current bounds at once instead of waiting for the next layout pass.
  viewDidLayoutSubviews();
}

void KWForumDraftViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // Layout can be asked for before viewDidLoad has made the table.
  if (!tableView_) return;
  const Rect b = view()->bounds();
  tableView_->setFrame(b);
  loadingView_->setFrame(kwForumLoadingFrame(b));
}

void KWForumDraftViewController::setMode(uint32_t mode) {
  // Asking for the current mode again returns before modes_ or the table is touched.
  if (mode == modes_.mode()) return;
  // The select mode lists the drafts over a logic of its own.
  std::shared_ptr<KWForumThreadListLogic> selectLogic;
  // Only the first switch to select mode makes this logic. Later switches, and those back to list
  // mode, pass a null one because the edit datasource already exists or is not needed.
  if (mode == KWMyThreadsModeSelect && !modes_.editDatasource())
    selectLogic = std::make_shared<KWForumThreadListLogicDraft>(context_, opts_.forumID);
  modes_.setMode(mode, selectLogic,
                 std::static_pointer_cast<KWForumThreadListDatasourceDelegate>(platform::sharedSelf(this)),
                 context_.port<KWForumNavigation>());
  // A mode set before viewDidLoad finds no table here; viewDidLoad then installs whatever mode is
  // current.
  modes_.install(tableView_);
}

void KWForumDraftViewController::forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource& ds,
                                                                          const KWForumThread& thread) {
  // A tap in select mode ticks its row; only list mode publishes.
  if (&ds == modes_.listDatasource().get()) didSelectThread_.sendNext(thread);
}

void KWForumDraftViewController::forumThreadListDatasourceNeedsDisplayLoading(KWForumThreadListDatasource&) {
  // The list datasource exists from create on, the loading view only from viewDidLoad on.
  if (loadingView_) loadingView_->startLoading();
}

void KWForumDraftViewController::forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) {
  if (loadingView_) loadingView_->stopLoading();
}

void KWForumDraftViewController::forumThreadListDatasourceUpdateWithThreadCount(KWForumThreadListDatasource&,
                                                                                uint64_t count) {
  // lastCount_ starts empty, so the first report goes out even when it is 0: reports of 0, 0, 2,
  // 2, 1 send 0, 2, 1. Both modes' datasources share the value, so a switch to a list of equal
  // length sends nothing.
  if (lastCount_ == count) return;
  // Stored before sending, so a subscriber that causes the same count to be reported again ends at
  // the check above.
  lastCount_ = count;
  didUpdateThreadCount_.sendNext(count);
}

}  // namespace tolvan
