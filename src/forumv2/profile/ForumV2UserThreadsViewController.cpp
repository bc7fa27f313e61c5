#include "forumv2/profile/ForumV2UserThreadsViewController.h"

#include <algorithm>

#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumUserThreadsViewController.h"
#include "forumv2/ForumProfileWebService.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WeakSelf.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWWebLoadingView.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

double forumV2UserThreadsViewControllerStatusBarHeight() {
  const double h = platform::ui::Screen::main().statusBarHeight();
  return h <= 0 ? 20 : h;
}

}  // namespace

ForumV2UserThreadsViewController::ForumV2UserThreadsViewController(KWScreenContext context,
                                                                   ForumV2ForumUser user, uint64_t forumID)
    : context_(std::move(context)), user_(std::move(user)), forumID_(forumID) {
  setTitle(user_.name);
  backBtn_ = KWLayoutableButton::backButton();
  navDivider_ = std::make_shared<platform::ui::View>();
  titleView_ = std::make_shared<platform::ui::Label>();
  headerDivider_ = std::make_shared<platform::ui::View>();
  tableView_ = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  loadingView_ = KWWebLoadingView::create();
}

ForumV2UserThreadsViewController::ForumV2UserThreadsViewController(KWScreenContext context,
                                                                   const KWForumUser& user, uint64_t forumID)
    : ForumV2UserThreadsViewController(std::move(context), forumUserFromKWForumUser(user), forumID) {}

ForumV2UserThreadsViewController::~ForumV2UserThreadsViewController() = default;

void ForumV2UserThreadsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::ui::weakSelf(this);
  auto self = platform::sharedSelf(this);
  auto hub = context_.lockHub();
  auto navigation =
      hub && hub->ports().has<KWForumNavigation>() ? hub->ports().get<KWForumNavigation>() : nullptr;
  headerView_ = KWForumUserHeaderView::create(context_.hub(), navigation, kwForumUserFromForumUser(user_),
                                              std::static_pointer_cast<KWForumUserHeaderViewDelegate>(self));

  if (auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr) {
    followers_ = manager->requestFollowers(user_.uid, forumID_, true)
                     .start({[weak](const ForumV2Followers& answer) {
                               auto s = weak.lock();
                               if (!s || !s->headerView_) return;
                               // An empty list leaves the follower part as it is: nothing to show.
                               if (answer.followerList.empty()) return;
                               const auto& first = answer.followerList.front();
                               auto summary =
                                   makeKWForumFollowers(first.followerCount, first.isFollowed, first.userID);
                               s->lastConfirmed_ = summary;
                               s->headerView_->updateWithFollowers(summary);
                             },
                             [](const platform::Error&) {}});
  }

  backBtn_->setAccessibilityIdentifier(kBackButtonID);
  backTap_ = backBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto s = weak.lock()) s->didTapBackButton();
  });
  view()->addSubview(backBtn_);
  titleView_->setTextAlignment(platform::ui::TextAlignment::Center);
  titleView_->setFont(KWTheme::boldFontOfSize(17));
  titleView_->setText(user_.name);
  view()->addSubview(titleView_);
  view()->addSubview(navDivider_);
  view()->addSubview(headerView_);
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  view()->addSubview(tableView_);
  view()->addSubview(headerDivider_);
  view()->addSubview(loadingView_);
  view()->bringSubviewToFront(backBtn_.get());

  auto logic = std::make_shared<ForumV2ThreadListLogic>(
      forumID_, ForumV2ThreadListType::user(user_.uid), 0,
      kForumV2ThreadListShowViewAndCommentCounts | kForumV2ThreadListEmptyView);
  logic->setSectionTitle(localizedPhraseForKey("ky_thread_list"));
  layoutContent();
  datasource_ = ForumV2ThreadListDatasource::create(tableView_, logic, context_.hub(), navigation);
  datasource_->setDefaultSectionHeaderHeight(10);
  datasource_->setDelegate(std::static_pointer_cast<ForumV2ThreadListDelegate>(self));
  configureTheme();
}

void ForumV2UserThreadsViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = currentAppTheme();
  if (!theme || !isViewLoaded()) return;
  const auto& common = *theme->common();
  view()->setBackgroundColor(common.bgColor());
  tableView_->setBackgroundColor(common.tableGapColor());
  backBtn_->setTintColor(common.colorIconTint());
  titleView_->setTextColor(common.primaryTextColor());
  navDivider_->setBackgroundColor(common.separatorColor());
  headerDivider_->setBackgroundColor(common.cellSeparatorColor());
  if (datasource_) datasource_->refresh();
}

void ForumV2UserThreadsViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  layoutContent();
}

void ForumV2UserThreadsViewController::layoutContent() {
  if (!isViewLoaded()) return;
  const Rect b = view()->bounds();
  const double W = b.width(), H = b.height();
  const double S = forumV2UserThreadsViewControllerStatusBarHeight();
  const double P = topBarProgression_;
  const double D = KWForumUserHeaderView::desiredHeight();
  const double px = KWTheme::pixel();
  backBtn_->setFrame(Rect{5, S + 5, 36, 36});
  const double backW = backBtn_->frame().width();
  titleView_->setAlpha(P);
  titleView_->setFrame(Rect{backW, S, std::max(0.0, W - 2 * backW), 40});
  navDivider_->setFrame(Rect{0, titleView_->frame().maxY(), W, px});
  navDivider_->setAlpha(titleView_->alpha());
  double dividerY = navDivider_->frame().maxY();
  double headerAlpha = 1;
  if (headerView_) {
    headerView_->setFrame(Rect{0, navDivider_->frame().maxY() - D * P, W, D});
    headerAlpha = std::max(0.0, 1 - 1.5 * P);
    headerView_->setAlpha(headerAlpha);
    dividerY = headerView_->frame().maxY();
  } else {
    dividerY = 0;
  }
  headerDivider_->setFrame(Rect{0, dividerY, W, px});
  headerDivider_->setAlpha(headerAlpha);
  const double tableY = headerDivider_->frame().maxY();
  tableView_->setFrame(Rect{0, tableY, W, std::max(0.0, H - tableY)});
  const auto size = KWWebLoadingView::desiredSize();
  loadingView_->setFrame(Rect{(W - size.width) / 2, (H - size.height) / 2, size.width, size.height});
}

void ForumV2UserThreadsViewController::setTableOffset(double y, double reported) {
  // The drag measures from where it began: moving the offset under a finger
  // moves the drag's origin with it, so the next report is only the
  // finger's further way.
  if (tableView_->isDragging()) {
    auto& pan = tableView_->panGestureRecognizer();
    auto t = pan.translationInView(tableView_.get());
    t.y += reported - y;
    pan.setTranslation(t, tableView_.get());
  }
  auto offset = tableView_->contentOffset();
  offset.y = y;
  tableView_->setContentOffset(offset);
}

bool ForumV2UserThreadsViewController::absorbHeaderScroll() {
  if (!tableView_) return true;
  const double y = tableView_->contentOffset().y;
  const auto step =
      KWForumHeaderCollapseStep::forScroll(topBarProgression_, y, KWForumUserHeaderView::desiredHeight());
  if (step.progression == topBarProgression_ && !step.offset) return step.listScrolls;
  // The progression is set before the offset moves: the table reports the
  // new offset at once, and that report must see the new state.
  topBarProgression_ = step.progression;
  if (step.offset && *step.offset != y) setTableOffset(*step.offset, y);
  layoutContent();
  return step.listScrolls;
}

void ForumV2UserThreadsViewController::resetHeader() {
  topBarProgression_ = 0;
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
  forumV2ShowLoading(loadingView_.get(), loading);
}

void ForumV2UserThreadsViewController::didUpdateThreadCount(ForumV2ThreadListDatasource&, uint32_t count) {
  if (headerView_) headerView_->updateThreadCount(count);
}

void ForumV2UserThreadsViewController::forumUserHeaderViewNeedsShowLoading(KWForumUserHeaderView&) {
  hudShowLoadingInViewWithoutTimeout(*view());
}

void ForumV2UserThreadsViewController::forumUserHeaderViewNeedsHideLoading(KWForumUserHeaderView&) {
  hudHideInView(*view());
}

void ForumV2UserThreadsViewController::forumUserHeaderViewDidTapFollow(KWForumUserHeaderView&, bool follow) {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  if (!manager || !headerView_) return;
  auto weak = platform::ui::weakSelf(this);
  const auto before = lastConfirmed_;
  lastConfirmed_ = headerView_->followers();
  const uint64_t forumID = forumID_, uid = user_.uid;
  follow_ =
      manager->requestFollow(uid, forumID, follow)
          .start({[weak, forumID, uid](const Ok&) {
                    auto s = weak.lock();
                    auto h = s ? s->context_.lockHub() : nullptr;
                    auto m = h ? h->manager<ForumV2Manager>() : nullptr;
                    if (!m) return;
                    s->clearCaches_ =
                        m->clearFollowersCache(forumID, uid).then(m->clearFollowingCache(forumID)).start();
                  },
                  [weak, before](const platform::Error& error) {
                    auto s = weak.lock();
                    if (!s || !s->headerView_) return;
                    s->lastConfirmed_ = before;
                    if (before) s->headerView_->updateWithFollowers(*before);
                    if (s->isViewLoaded()) hudShowErrorInView(*s->view(), errorUIMessage(error));
                  }});
}

}  // namespace tolvan
