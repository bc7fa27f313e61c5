#include "forum/screens/KWForumDraftViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "forum/screens/KWForumThreadSelectElementBuilder.h"
#include "platform/ui/TableView.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWWebLoadingView.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<KWForumDraftViewController> KWForumDraftViewController::create(KWScreenContext context,
                                                                               KWForumOpts opts,
                                                                               bool showNavBar) {
  auto screen = KWViewController::make<KWForumDraftViewController>(context, opts, showNavBar);
  auto logic = std::make_shared<KWForumThreadListLogicDraft>(context, opts.forumID);
  screen->listDatasource_ = KWForumThreadListDatasource::create(
      nullptr, logic, std::static_pointer_cast<KWForumThreadListDatasourceDelegate>(screen), nullptr,
      context.port<KWForumNavigation>());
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
  tableView_ = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  view()->addSubview(tableView_);
  loadingView_ = KWWebLoadingView::create();
  view()->addSubview(loadingView_);
  installCurrentDatasource();
  viewDidLayoutSubviews();
}

void KWForumDraftViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  if (!tableView_) return;
  const Rect b = view()->bounds();
  tableView_->setFrame(b);
  const auto size = KWWebLoadingView::desiredSize();
  loadingView_->setFrame(
      Rect{(b.width() - size.width) / 2, (b.height() - size.height) / 2, size.width, size.height});
}

void KWForumDraftViewController::installCurrentDatasource() {
  auto ds = datasourceForCurrentMode();
  if (!ds || !tableView_) return;
  tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(ds));
  tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(ds));
  ds->setTableView(tableView_);
  ds->refresh();
}

void KWForumDraftViewController::setMode(uint32_t mode) {
  if (mode == mode_) return;
  mode_ = mode;
  if (mode == KWMyThreadsModeSelect && !editDatasource_) {
    editBuilder_ = std::make_shared<KWForumThreadSelectElementBuilder>();
    auto logic = std::make_shared<KWForumThreadListLogicDraft>(context_, opts_.forumID);
    editDatasource_ = KWForumThreadListDatasource::create(
        nullptr, logic,
        std::static_pointer_cast<KWForumThreadListDatasourceDelegate>(platform::sharedSelf(this)),
        editBuilder_, context_.port<KWForumNavigation>());
  }
  installCurrentDatasource();
}

std::shared_ptr<KWForumThreadListDatasource> KWForumDraftViewController::datasourceForCurrentMode() const {
  if (mode_ == KWMyThreadsModeList) return listDatasource_;
  if (mode_ == KWMyThreadsModeSelect) return editDatasource_;
  return nullptr;
}

std::vector<KWForumThread> KWForumDraftViewController::selectedThreads() const {
  return editBuilder_ ? editBuilder_->selectedThreads() : std::vector<KWForumThread>{};
}

void KWForumDraftViewController::selectAllThreads() {
  if (editBuilder_) editBuilder_->selectAllThreads();
}

void KWForumDraftViewController::forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource& ds,
                                                                          const KWForumThread& thread) {
  // A tap in select mode ticks its row; only list mode publishes.
  if (&ds == listDatasource_.get()) didSelectThread_.sendNext(thread);
}

void KWForumDraftViewController::forumThreadListDatasourceNeedsDisplayLoading(KWForumThreadListDatasource&) {
  if (loadingView_) loadingView_->startLoading();
}

void KWForumDraftViewController::forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) {
  if (loadingView_) loadingView_->stopLoading();
}

void KWForumDraftViewController::forumThreadListDatasourceUpdateWithThreadCount(KWForumThreadListDatasource&,
                                                                                uint64_t count) {
  if (lastCount_ == count) return;
  lastCount_ = count;
  didUpdateThreadCount_.sendNext(count);
}

}  // namespace tolvan
