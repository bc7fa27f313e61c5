/*
 * Ties a collapsing header, a thread list and follow requests together for one user in one forum.
 * viewDidLoad installs the header, hands the list logic to a data source and then asks for the
 * follower summary. The data source is also the table's delegate, so scrolls and row taps come
 * back here through its callbacks, while follow taps arrive from the header. The summary read and
 * the follow replies share lastConfirmed_ and followsRunning_, which decide what the header may
 * show while requests overlap.
 */
#include "forum/screens/KWForumUserThreadsViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include "forum/KWForumManager.h"
#include "forum/KWForumThread.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "hub/KWClientStream.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWWebLoadingView.h"
#include "ui/views/ViewHud.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

KWForumUserThreadsViewController::KWForumUserThreadsViewController(KWScreenContext context,
                                                                   KWForumUser followee, KWForumOpts opts)
    : context_(std::move(context)),
      followee_(std::move(followee)),
      opts_(std::move(opts)),
      top_(KWForumCollapsingUserHeader::Metrics{}) {
  setTitle(followee_.name.value_or(""));
}

KWForumUserThreadsViewController::~KWForumUserThreadsViewController() = default;

std::shared_ptr<KWForumNavigation> KWForumUserThreadsViewController::navigation() const {
  return context_.port<KWForumNavigation>();
}

void KWForumUserThreadsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // Callbacks kept by the screen's own members capture this weak pointer; a strong one would make
  // the screen own itself through them and never be freed.
  auto weak = platform::weakSelf(this);
  auto self = platform::sharedSelf(this);

  top_.backBtn()->setAccessibilityIdentifier(kBackButtonID);
  backTap_ = top_.backBtn()->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto s = weak.lock()) s->didTapBackButton();
  });
  top_.install(*view(),
               KWForumUserHeaderView::create(context_, navigation(), followee_,
                                             std::static_pointer_cast<KWForumUserHeaderViewDelegate>(self)),
               followee_.name.value_or(""));

  auto logic = std::make_shared<KWForumThreadListLogicUser>(context_, opts_.forumID, followee_.uid);
  logic->setShowUser(false);
  logic->setShowViewComment(true);
  logic->setSectionTitle(kwPhraseOf(context_, "ky_thread_list"));
  // Runs the layout once by hand, so the header and table have been placed before the data source
  // is given the table.
  viewDidLayoutSubviews();
  const auto& tableView = top_.tableView();
  datasource_ = KWForumThreadListDatasource::create(
      tableView, logic, std::static_pointer_cast<KWForumThreadListDatasourceDelegate>(self), nullptr,
      navigation());
  tableView->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(datasource_));
  tableView->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(datasource_));
  datasource_->refresh();

  auto hub = context_.hub().lock();
  if (auto forum = hub ? hub->manager<KWForumManager>() : nullptr) {
    followers_ = forum->requestForumFollowers(followee_.uid, opts_.forumID)
                     .subscribe(
                         [weak](const std::optional<KWForumFollowers>& followers) {
                           // A summary that arrives while a follow is running is stored but not
                           // shown, since it would overwrite the state the user has just tapped.
                           // The settle step of the last running request shows it if nothing newer
                           // was confirmed.
                           auto s = weak.lock();
                           if (!s || !followers) return;
                           s->lastConfirmed_ = followers;
                           if (s->followsRunning_ == 0) s->header()->updateWithFollowers(*followers);
                         },
                         [](const rx::Error&) {});
  }
  configureTheme();
}

void KWForumUserThreadsViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  top_.layout(view()->bounds());
}

void KWForumUserThreadsViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  // The header exists only after top_.install, so an earlier theme call stops here; viewDidLoad
  // calls this method again at its end to catch up.
  if (!theme || !top_.header()) return;
  const auto& common = *theme->common();
  view()->setBackgroundColor(common.bgColor());
  top_.applyTheme(common);
  if (datasource_) datasource_->refresh();
}

void KWForumUserThreadsViewController::didTapBackButton() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void KWForumUserThreadsViewController::forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&,
                                                                                const KWForumThread& thread) {
  if (auto nav = navigation())
    kw_subscribeEmpty(nav->navigateToForumThreadDetailWithThreadObjID(thread.threadObjectID()));
}

void KWForumUserThreadsViewController::forumThreadListDatasourceNeedsDisplayLoading(
    KWForumThreadListDatasource&) {
  top_.loadingView()->startLoading();
}

void KWForumUserThreadsViewController::forumThreadListDatasourceNeedsHideLoading(
    KWForumThreadListDatasource&) {
  top_.loadingView()->stopLoading();
}

void KWForumUserThreadsViewController::forumThreadListDatasourceUpdateWithThreadCount(
    KWForumThreadListDatasource&, uint64_t count) {
  if (header()) header()->updateThreadCount(count);
}

bool KWForumUserThreadsViewController::forumThreadListDatasourceDidScroll(KWForumThreadListDatasource&) {
  // The return value tells the data source whether the list itself may scroll. With the header
  // fully shown and 93 high, an offset of 31 moves the progression to 31/93, sets the offset back
  // to 0 and returns false. The layout pass asked for here then draws the header at its new place.
  const auto scroll = top_.absorbScroll();
  if (scroll.moved) view()->setNeedsLayout();
  return scroll.listScrolls;
}

void KWForumUserThreadsViewController::forumThreadListDatasourceDidScrollToTop(KWForumThreadListDatasource&) {
  top_.reset();
  view()->setNeedsLayout();
}

void KWForumUserThreadsViewController::forumUserHeaderViewNeedsShowLoading(KWForumUserHeaderView&) {
  hudShowLoadingInViewWithoutTimeout(*view());
}

void KWForumUserThreadsViewController::forumUserHeaderViewNeedsHideLoading(KWForumUserHeaderView&) {
  hudHideInView(*view());
}

// Numbers each tap, so that replies can be matched to taps even when several requests overlap or
// answer out of order. The header has already flipped when this runs.
void KWForumUserThreadsViewController::forumUserHeaderViewDidTapFollow(KWForumUserHeaderView&, bool follow) {
  auto hub = context_.hub().lock();
  auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
  if (!forum) return;
  auto weak = platform::weakSelf(this);
  const uint64_t generation = ++followGeneration_;
  // Copied now because a later tap flips the header again before this request answers; an accepted
  // reply must confirm this tap's state, not the newest one.
  const auto asked = header()->followers();  // what this tap shows
  ++followsRunning_;
  auto settle = [weak, generation](bool accepted, const std::optional<KWForumFollowers>& state) {
    auto s = weak.lock();
    if (!s) return;
    --s->followsRunning_;
    // Only a newer tap may replace the confirmed state. If tap 2 is accepted before tap 1,
    // confirmedGeneration_ is 2 and the late reply to tap 1 changes nothing.
    if (accepted && generation > s->confirmedGeneration_) {
      s->confirmedGeneration_ = generation;
      s->lastConfirmed_ = state;
    }
    const bool latest = generation == s->followGeneration_;
    // Starting from 12 followers, a follow shows 13 and a quick unfollow shows 12. If the follow
    // is accepted and the unfollow refused, lastConfirmed_ holds 13 and the header returns to 13.
    // If both are refused, the first failure is not the latest and one request still runs, so
    // nothing moves; the second shows the stored 12. Without any confirmed summary the header is
    // left alone.
    if (((!accepted && latest) || s->followsRunning_ == 0) && s->lastConfirmed_)
      s->header()->updateWithFollowers(*s->lastConfirmed_);
  };
  // Each subscription is added beside the earlier ones, so a second tap does not replace the first
  // request, whose reply must still lower followsRunning_. take(1) keeps an accepted request from
  // settling twice.
  follows_.push_back(forum->requestFollow(follow, followee_.uid, opts_.forumID)
                         .take(1)
                         .subscribe([settle, asked](const nlohmann::json&) { settle(true, asked); },
                                    [settle](const rx::Error&) { settle(false, std::nullopt); }));
}

}  // namespace tolvan
