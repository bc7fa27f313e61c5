/*
 * Loads the followed users of one forum and rebuilds the table from two members, isLoading_ and
 * followees_. The first load and each pull go through fetchFollowees, and success and failure both
 * end in applyReply, which refreshes the rows, stops the loading signs and recolours the
 * background. The row builder only reads the members, so they must be up to date before
 * datasource_->refresh() is called.
 */
#include "forum/screens/KWForumUserViewController.h"
#include "forum/screens/KWForumListScreenParts.h"
#include "ui/KWScreenLooks.h"

#include "forum/KWForumManager.h"
#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadListLogic.h"
#include "forum/screens/KWForumUserElement.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"
#include "ui/views/KWWebLoadingView.h"
#include "ui/views/ViewHud.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

KWForumUserViewController::KWForumUserViewController(KWScreenContext context, KWForumOpts opts)
    : context_(std::move(context)), opts_(std::move(opts)) {}

KWForumUserViewController::~KWForumUserViewController() = default;

// An absent list and an empty one both count as empty, but only once loading has ended. A pull
// sets isLoading_ again, so this is false until the reply comes.
bool KWForumUserViewController::showsEmptyState() const {
  return !isLoading_ && (!followees_ || followees_->empty());
}

void KWForumUserViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  tableView_ = kwForumListTable();
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  view()->addSubview(tableView_);
  loadingView_ = KWWebLoadingView::create();
  view()->addSubview(loadingView_);
  if (isLoading_) loadingView_->startLoading();

  // During the first load neither branch applies, and the section is created with no rows.
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    auto self = weak.lock();
    if (!self) return;
    RZElement::Elements rows;
    if (self->showsEmptyState()) {
      rows.push_back(
          std::make_shared<KWForumEmptyElement>(self->opts_.gameID, KWForumEmptyViewTypeFollowing));
    } else if (self->followees_) {
      for (const auto& user : *self->followees_) {
        auto row = std::make_shared<KWForumUserElement>();
        row->setFollowee(user);
        // The row holds the screen weakly, because the screen owns the data source that keeps the
        // rows. The void pointer was made from a pointer to this very class, which the static_cast
        // below relies on; storing a base class pointer instead could yield a wrong address.
        row->addTarget(std::weak_ptr<void>(self), [](const std::shared_ptr<void>& target,
                                                     RZElement& element) {
          auto* screen = static_cast<KWForumUserViewController*>(target.get());
          auto* own = dynamic_cast<KWForumUserElement*>(&element);
          auto nav = screen->context_.port<KWForumNavigation>();
          if (own && nav)
            kw_subscribeEmpty(nav->navigateToForumUserThreadsWithForumOpts(screen->opts_, own->followee()));
        });
        rows.push_back(row);
      }
      if (!rows.empty()) rows.back()->flushBottomSeperator();
    }
    root.setSections({RZSectionElement::create(std::move(rows))});
  });
  viewDidLayoutSubviews();
  datasource_->refresh();
  fetchFollowees();
  kwAddPullToRefresh(*tableView_, [weak] {
    if (auto self = weak.lock()) {
      // Set before the fetch, so a rebuild in the meantime does not show the empty state. The
      // loading view is not started here.
      self->isLoading_ = true;
      self->fetchFollowees();
    }
  });
  configureTheme();
}

void KWForumUserViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  if (!tableView_) return;
  const Rect b = view()->bounds();
  tableView_->setFrame(b);
  loadingView_->setFrame(kwForumLoadingFrame(b));
}

void KWForumUserViewController::fetchFollowees() {
  auto hub = context_.hub().lock();
  auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
  if (!forum) {
    // This reply comes synchronously, within the caller; on the first load that is before
    // viewDidLoad has added pull-to-refresh.
    applyReply(true);
    return;
  }
  auto weak = platform::weakSelf(this);
  fetch_ = forum->requestFolloweeListWithForumOpts(opts_).subscribe(
      [weak](const std::vector<KWForumUser>& users) {
        if (auto self = weak.lock()) {
          // Stored before applyReply, whose refresh reads it.
          self->followees_ = users;
          self->applyReply(false);
        }
      },
      [weak](const rx::Error&) {
        if (auto self = weak.lock()) self->applyReply(true);
      });
}

void KWForumUserViewController::applyReply(bool failed) {
  // Cleared first, because the row builder and the background colour both ask showsEmptyState,
  // which stays false while loading.
  isLoading_ = false;
  if (datasource_) datasource_->refresh();
  if (tableView_ && kwHasPullToRefresh(*tableView_)) kwEndLoading(*tableView_);
  if (loadingView_) loadingView_->stopLoading();
  // An empty list that once arrived still counts as a list, so a later failed refresh raises no
  // HUD.
  if (failed && !followees_ && view())
    hudShowErrorInView(*view(), kwPhraseOf(context_, "hud_process_request_error"));
  // The background depends on whether the list is empty, which this reply may have changed.
  configureTheme();
}

void KWForumUserViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  if (!theme || !tableView_) return;
  const auto& common = *theme->common();
  tableView_->setBackgroundColor(showsEmptyState() ? common.bgColor() : common.tableGapColor());
}

}  // namespace tolvan
