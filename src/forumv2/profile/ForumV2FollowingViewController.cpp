#include "forumv2/profile/ForumV2FollowingViewController.h"

#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumThreadListLogic.h"
#include "forum/screens/KWForumUserElement.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/profile/KWForumV2ProfileNavigation.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"
#include "ui/views/KWWebLoadingView.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

ForumV2FollowingViewController::ForumV2FollowingViewController(KWScreenContext context, ForumV2Opts opts)
    : context_(std::move(context)),
      tableView_(std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain)),
      forumOpts_(std::move(opts)) {}

ForumV2FollowingViewController::~ForumV2FollowingViewController() = default;

KWWebLoadingView& ForumV2FollowingViewController::loadingView() {
  if (!loadingView_) loadingView_ = KWWebLoadingView::create();
  return *loadingView_;
}

void ForumV2FollowingViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  view()->addSubview(tableView_);
  loadingView();
  view()->addSubview(loadingView_);
  if (isLoading_) loadingView_->startLoading();
  viewDidLayoutSubviews();
  kwAddPullToRefresh(*tableView_, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->isLoading_ = true;
    self->loadFollowees(false);
  });
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildFolloweeRows(root);
  });
  loadFollowees(true);
  datasource_->refresh();
}

void ForumV2FollowingViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  if (!isViewLoaded()) return;
  const Rect b = view()->bounds();
  tableView_->setFrame(b);
  const auto size = KWWebLoadingView::desiredSize();
  if (loadingView_)
    loadingView_->setFrame(
        Rect{(b.width() - size.width) / 2, (b.height() - size.height) / 2, size.width, size.height});
}

void ForumV2FollowingViewController::loadFollowees(bool useCache) {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  auto weak = platform::weakSelf(this);
  if (!manager) {
    isLoading_ = false;
    answered();
    return;
  }
  fetch_ = manager->requestFollowing(forumOpts_.forumID(), useCache)
               .start({[weak](const ForumV2Followees& list) {
                         auto self = weak.lock();
                         if (!self) return;
                         self->isLoading_ = false;
                         self->followeeList_ = list;
                         self->answered();
                       },
                       [weak](const platform::Error&) {
                         auto self = weak.lock();
                         if (!self) return;
                         self->isLoading_ = false;
                         self->answered();
                       }});
}

void ForumV2FollowingViewController::answered() {
  if (datasource_) datasource_->refresh();
  if (kwHasPullToRefresh(*tableView_)) kwEndLoading(*tableView_);
  if (loadingView_) loadingView_->stopLoading();
  configureTheme();
}

void ForumV2FollowingViewController::buildFolloweeRows(RZRootElement& root) {
  RZElement::Elements rows;
  if (followeeList_ && !followeeList_->followees.empty()) {
    auto weak = platform::weakSelf(this);
    for (const auto& user : followeeList_->followees) {
      auto row = std::make_shared<KWForumUserElement>();
      row->setFollowee(kwForumUserFromForumUser(user));
      row->setOnTap([weak, user](RZElement&) {
        auto self = weak.lock();
        auto hub = self ? self->context_.lockHub() : nullptr;
        if (!hub || !hub->ports().has<KWForumV2ProfileNavigation>()) return;
        kw_subscribeEmpty(hub->ports().get<KWForumV2ProfileNavigation>()->navigateToForumV2UserThreads(
            self->forumOpts_, user));
      });
      rows.push_back(row);
    }
    rows.back()->flushBottomSeperator();
  } else if (!isLoading_) {
    rows.push_back(std::make_shared<KWForumEmptyElement>(forumOpts_.gameID(), KWForumEmptyViewTypeFollowing));
  }
  root.setSections({RZSectionElement::create(std::move(rows))});
}

void ForumV2FollowingViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  if (!theme) return;
  const auto& common = *theme->common();
  const bool empty = followeeList_ && followeeList_->followees.empty() && !isLoading_;
  tableView_->setBackgroundColor(empty ? common.bgColor() : common.tableGapColor());
}

}  // namespace tolvan
