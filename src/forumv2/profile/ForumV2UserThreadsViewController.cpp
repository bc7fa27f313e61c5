/*
 * Builds a screen from a collapsing header, top_, and a thread list whose datasource works on
 * top_'s table view. viewDidLoad wires them in order: the header is installed, the follower
 * summary is requested, then the datasource is created on the table. From then on the list drives
 * the screen through its delegate calls: scrolls move top_, a selected thread is opened, and
 * counts and loading states go to the header's parts. Follow taps come from the header view and go
 * out through ForumV2Manager, while lastConfirmed_ holds the summary that a refusal puts back.
 */
#include "forumv2/profile/ForumV2UserThreadsViewController.h"

#include "forum/screens/KWForumNavigation.h"
#include "forumv2/ForumProfileWebService.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWWebLoadingView.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

ForumV2UserThreadsViewController::ForumV2UserThreadsViewController(KWScreenContext context,
                                                                   ForumV2ForumUser user, uint64_t forumID)
    : context_(std::move(context)),
      user_(std::move(user)),
      forumID_(forumID),
      top_(KWForumCollapsingUserHeader::Metrics{KWForumCollapsingUserHeader::kBackButtonSize, true}) {
  setTitle(user_.name);
}

// Converts the older forum's user and delegates, so the title is set in one place; viewDidLoad
// converts user_ back for the header view, which takes the older type.
ForumV2UserThreadsViewController::ForumV2UserThreadsViewController(KWScreenContext context,
                                                                   const KWForumUser& user, uint64_t forumID)
    : ForumV2UserThreadsViewController(std::move(context), forumUserFromKWForumUser(user), forumID) {}

ForumV2UserThreadsViewController::~ForumV2UserThreadsViewController() = default;

void ForumV2UserThreadsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  auto self = platform::sharedSelf(this);
  // The hub and the navigation may each be missing. Without a hub no follower summary is
  // requested, and a null navigation is simply handed on to the header view and the datasource.
  auto hub = context_.lockHub();
  auto navigation =
      hub && hub->ports().has<KWForumNavigation>() ? hub->ports().get<KWForumNavigation>() : nullptr;

  top_.backBtn()->setAccessibilityIdentifier(kBackButtonID);
  backTap_ = top_.backBtn()->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto s = weak.lock()) s->didTapBackButton();
  });
  // Installed before the follower request starts, so that an answer arriving at once finds a
  // header to update.
  top_.install(*view(),
               KWForumUserHeaderView::create(context_, navigation, kwForumUserFromForumUser(user_),
                                             std::static_pointer_cast<KWForumUserHeaderViewDelegate>(self)),
               user_.name);

  if (auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr) {
    // The callback holds the screen weakly and drops an answer that comes after it has gone. A
    // failure is ignored: the header keeps what it shows and lastConfirmed_ is not touched.
    followers_ = manager->requestFollowers(user_.uid, forumID_, true)
                     .start({[weak](const ForumV2Followers& answer) {
                               auto s = weak.lock();
                               if (!s || !s->headerView()) return;
                               // An empty list leaves the follower part as it is: nothing to show.
                               if (answer.followerList.empty()) return;
                               const auto& first = answer.followerList.front();
                               auto summary =
                                   makeKWForumFollowers(first.followerCount, first.isFollowed, first.userID);
                               // Remembered as well as shown, because the next follow tap takes
                               // this as the state to return to when it is refused.
                               s->lastConfirmed_ = summary;
                               s->headerView()->updateWithFollowers(summary);
                             },
                             [](const platform::Error&) {}});
  }

  auto logic = std::make_shared<ForumV2ThreadListLogic>(
      forumID_, ForumV2ThreadListType::user(user_.uid), 0,
      kForumV2ThreadListShowViewAndCommentCounts | kForumV2ThreadListEmptyView);
  logic->setSectionTitle(kwPhraseOf(context_, "ky_thread_list"));
  // Sizes the table from the view's bounds before the datasource starts to work on it.
  layoutContent();
  datasource_ = ForumV2ThreadListDatasource::create(top_.tableView(), logic, context_, navigation);
  datasource_->setDefaultSectionHeaderHeight(10);
  datasource_->setDelegate(std::static_pointer_cast<ForumV2ThreadListDelegate>(self));
  // Comes last so that the theme reaches the installed header and refreshes the datasource just
  // created.
  configureTheme();
}

void ForumV2UserThreadsViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  // A theme change may come before the view is loaded; nothing is lost then, since viewDidLoad
  // applies the theme itself.
  if (!theme || !isViewLoaded()) return;
  const auto& common = *theme->common();
  view()->setBackgroundColor(common.bgColor());
  top_.applyTheme(common);
  // The datasource is created late in viewDidLoad, so it can still be null when the theme is
  // applied earlier.
  if (datasource_) datasource_->refresh();
}

void ForumV2UserThreadsViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  layoutContent();
}

void ForumV2UserThreadsViewController::layoutContent() {
  if (isViewLoaded()) top_.layout(view()->bounds());
}

// One scroll step is offered to the header first. If the header moved, its parts are placed again
// at once; the returned flag reaches the list through shouldHandleScroll and tells it whether it
// may scroll too.
bool ForumV2UserThreadsViewController::absorbHeaderScroll() {
  const auto scroll = top_.absorbScroll();
  if (scroll.moved) layoutContent();
  return scroll.listScrolls;
}

void ForumV2UserThreadsViewController::resetHeader() {
  top_.reset();
  // The reset header is placed on the next layout pass, where viewWillLayoutSubviews calls
  // layoutContent.
  if (isViewLoaded()) view()->setNeedsLayout();
}

void ForumV2UserThreadsViewController::didTapBackButton() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void ForumV2UserThreadsViewController::didSelectThread(ForumV2ThreadListDatasource&,
                                                       const ForumV2Thread& thread) {
  forumV2OpenThread(context_, thread);
}

void ForumV2UserThreadsViewController::setLoading(ForumV2ThreadListDatasource&, ForumV2Loading loading) {
  forumV2ShowLoading(top_.loadingView().get(), loading);
}

void ForumV2UserThreadsViewController::didUpdateThreadCount(ForumV2ThreadListDatasource&, uint32_t count) {
  if (headerView()) headerView()->updateThreadCount(count);
}

// This loading HUD has no timeout, so it stays until the header view makes the matching hide call.
void ForumV2UserThreadsViewController::forumUserHeaderViewNeedsShowLoading(KWForumUserHeaderView&) {
  hudShowLoadingInViewWithoutTimeout(*view());
}

void ForumV2UserThreadsViewController::forumUserHeaderViewNeedsHideLoading(KWForumUserHeaderView&) {
  hudHideInView(*view());
}

void ForumV2UserThreadsViewController::forumUserHeaderViewDidTapFollow(KWForumUserHeaderView&, bool follow) {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  if (!manager || !headerView()) return;
  auto weak = platform::weakSelf(this);
  // The summary from before this tap travels with the request's failure callback, because the next
  // line overwrites the field. A later tap then has its own value to go back to.
  const auto before = lastConfirmed_;
  lastConfirmed_ = headerView()->followers();
  const uint64_t forumID = forumID_, uid = user_.uid;
  follow_ =
      manager->requestFollow(uid, forumID, follow)
          .start({[weak, forumID, uid](const Ok&) {
                    auto s = weak.lock();
                    auto h = s ? s->context_.lockHub() : nullptr;
                    auto m = h ? h->manager<ForumV2Manager>() : nullptr;
                    if (!m) return;
                    // The two caches are cleared one after the other, followers of this user
                    // first, then the following list of this forum. The subscription is kept in a
                    // field, as the local objects here end with the callback.
                    s->clearCaches_ =
                        m->clearFollowersCache(forumID, uid).then(m->clearFollowingCache(forumID)).start();
                  },
                  [weak, before](const platform::Error& error) {
                    auto s = weak.lock();
                    if (!s || !s->headerView()) return;
                    s->lastConfirmed_ = before;
                    // When no summary was known before the tap there is nothing to put back, and
                    // only the error is shown.
                    if (before) s->headerView()->updateWithFollowers(*before);
                    if (s->isViewLoaded()) hudShowErrorInView(*s->view(), errorUIMessage(error));
                  }});
}

}  // namespace tolvan
