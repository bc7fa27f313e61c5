#include "comments/screens/KWCommentReplyDatasource.h"

#include "comments/KWCommentManager.h"
#include "comments/screens/KWCommentDatasourceDelegate.h"
#include "comments/screens/KWCommentEmptyElement.h"
#include "comments/screens/KWCommentListScrolling.h"
#include "comments/screens/KWCommentListSupport.h"
#include "comments/screens/KWCommentSectionHeaderElement.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"

namespace tolvan {

std::shared_ptr<KWCommentReplyDatasource> KWCommentReplyDatasource::initWithTableView(
    const std::shared_ptr<platform::ui::TableView>& tableView, std::optional<std::string> originalURL,
    const std::shared_ptr<KWCommentDatasourceDelegate>& delegate, const std::string& commentObject,
    const KWCommentPtr& rootComment, bool showPullToRefresh, KWCommentRowEnvironment environment) {
  auto ds = std::make_shared<KWCommentReplyDatasource>();
  ds->setUp(tableView, {}, false);
  ds->originalURL_ = std::move(originalURL);
  ds->delegate_ = delegate;
  ds->objectID_ = commentObject;
  ds->rootComment_ = rootComment;
  ds->environment_ = std::move(environment);
  if (tableView) {
    tableView->setAllowsSelection(true);
    tableView->setTableFooterView(std::make_shared<platform::ui::View>());
  }
  if (auto theme = currentAppTheme()) ds->avatarPlaceholder_ = theme->avatar()->iconDefault();

  auto helper = std::make_shared<KWCommentDatasourceHelper>();
  helper->objectID = commentObject;
  helper->rootComment = rootComment;
  std::weak_ptr<KWCommentReplyDatasource> weak = ds;
  helper->onRefresh = [weak] {
    if (auto self = weak.lock()) self->refreshList();
  };
  helper->onCommentDelete = [weak](KWCommentElement& element) {
    auto self = weak.lock();
    if (!self || !element.commentContent || !self->rootComment_) return;
    if (element.commentContent->type() == 0 &&
        element.commentContent->commentID == self->rootComment_->commentID)
      self->helper_->popViewController();
  };
  helper->delegate = delegate;
  helper->environment = ds->environment_;
  ds->helper_ = helper;
  ds->setUpEvents();
  ds->setUpAdminFlag();
  if (showPullToRefresh && tableView) {
    ds->pullToRefresh_ = true;
    kwAddPullToRefresh(*tableView, [weak] {
      if (auto self = weak.lock()) self->pullToRefresh();
    });
  }
  ds->stopFetching_ = !rootComment || rootComment->replyComments.size() < KWCommentManager::kPageSize;
  if (!rootComment || rootComment->replyComments.empty()) helper->showLoadingHud();
  ds->fetchFirstBatch();
  ds->refreshList();
  return ds;
}

std::shared_ptr<KWCommentManager> KWCommentReplyDatasource::manager() const {
  auto hub = environment_.hub.lock();
  return hub ? hub->managerComment() : nullptr;
}

bool KWCommentReplyDatasource::isListReplyEmpty() const {
  return rootComment_ && rootComment_->totalCommentReplyCount == 0 && !originalURL_;
}

void KWCommentReplyDatasource::setUpEvents() {
  auto comments = manager();
  if (!comments) return;
  std::weak_ptr<KWCommentReplyDatasource> weak =
      std::static_pointer_cast<KWCommentReplyDatasource>(shared_from_this());
  comments->didUpdateComment().subscribe(lifetime_, [weak](const KWCommentPtr& comment) {
    auto self = weak.lock();
    if (!self || !comment) return;
    if (self->rootComment_ && comment->commentID == self->rootComment_->commentID) {
      // A newer copy (a list's page, a like's answer) holds its first
      // replies only: the ones paged in here stay in the list.
      if (comment != self->rootComment_) {
        auto newer = std::move(comment->replyComments);
        comment->replyComments = self->rootComment_->replyComments;
        comment->takeRepliesOfNewerCopy(newer);
      }
      self->rootComment_ = comment;
      self->helper_->rootComment = comment;
      self->rootCommentElement_.reset();
    }
    self->refreshList();
  });
  comments->didDeleteCommentReply().subscribe(lifetime_, [weak](const KWCommentReplyPtr& reply) {
    auto self = weak.lock();
    if (!self || !reply || reply->objectID != self->objectID_ || !self->rootComment_) return;
    self->commentElementDict_.erase(reply->commentID);
    self->rootComment_->removeCommentReply(reply->commentID);
    self->state_ = self->rootComment_->replyComments.empty() ? 1 : 0;
    self->refreshList();
  });
}

void KWCommentReplyDatasource::setUpAdminFlag() {
  auto hub = environment_.hub.lock();
  auto comments = manager();
  std::weak_ptr<KWCommentReplyDatasource> weak =
      std::static_pointer_cast<KWCommentReplyDatasource>(shared_from_this());
  auto apply = [weak](std::optional<bool> admin) {
    auto self = weak.lock();
    if (!self) return;
    self->setIsAdmin(admin);
    self->commentElementDict_.clear();
    self->rootCommentElement_.reset();
    self->refreshList();
  };
  if (hub && comments && hub->sessionType() == KWSessionTypeUser) {
    comments->isAdminForThreadID(objectID_).subscribe(
        lifetime_, [apply](const std::optional<bool>& admin) { apply(admin); },
        [apply](const platform::Error&) { apply(std::nullopt); });
  } else {
    setIsAdmin(false);
  }
}

void KWCommentReplyDatasource::setIsAdmin(std::optional<bool> admin) {
  isAdmin_ = admin;
  if (helper_) helper_->isAdmin = admin.value_or(false);
}

const std::shared_ptr<KWCommentElement>& KWCommentReplyDatasource::rootCommentElement() {
  if (!rootCommentElement_ && rootComment_) {
    auto row = KWCommentElement::initWithTextExpanded();
    row->isAdmin = isAdmin_.value_or(false);
    row->commentContent = rootComment_;
    row->setBorderStyle(RZElementBorderStyleNone);
    row->delegate = helper_;
    row->environment = environment_;
    row->avatarPlaceholder = avatarPlaceholder_;
    row->hideReply = true;
    row->originalURL = originalURL_;
    std::weak_ptr<KWCommentReplyDatasource> weak =
        std::static_pointer_cast<KWCommentReplyDatasource>(shared_from_this());
    row->setOnTap([weak](RZElement&) {
      auto self = weak.lock();
      if (!self || !self->rootComment_) return;
      if (auto d = self->delegate_.lock())
        d->commentDatasourceCommentDidTriggerReply(*self, self->rootComment_);
    });
    rootCommentElement_ = row;
  }
  return rootCommentElement_;
}

std::shared_ptr<KWCommentElement> KWCommentReplyDatasource::rowFor(const KWCommentReplyPtr& reply) {
  auto& row = commentElementDict_[reply->commentID];
  if (!row) {
    row = KWCommentElement::create();
    row->isAdmin = isAdmin_.value_or(false);
    row->setBorderStyle(RZElementBorderStyleNone);
    row->delegate = helper_;
    row->environment = environment_;
    row->avatarPlaceholder = avatarPlaceholder_;
    std::weak_ptr<KWCommentReplyDatasource> weak =
        std::static_pointer_cast<KWCommentReplyDatasource>(shared_from_this());
    row->setOnTap([weak](RZElement& element) {
      auto self = weak.lock();
      auto* own = dynamic_cast<KWCommentElement*>(&element);
      if (!self || !own || !own->commentContent) return;
      if (auto d = self->delegate_.lock())
        d->commentDatasourceCommentDidTriggerReply(*self, own->commentContent);
    });
  }
  row->commentContent = reply;
  return row;
}

void KWCommentReplyDatasource::refreshList() {
  if (rootComment_ && !rootComment_->replyComments.empty()) state_ = 0;
  refresh();
}

void KWCommentReplyDatasource::buildElements() {
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  if (const auto& root = rootCommentElement()) sections.push_back(RZSectionElement::create({root}));
  auto header = std::make_shared<KWCommentSectionHeaderElement>();
  header->isSectionDivider = true;
  header->title = localizedPhraseForKey("ky_title_comments");
  RZElement::Elements rows{header};
  if (state_ == 1 || !rootComment_) {
    auto empty = std::make_shared<KWCommentEmptyElement>();
    empty->emptyText = localizedPhraseForKey("ky_no_comments");
    rows.push_back(empty);
  } else {
    // The replies partition as the comments do: the first page, then the
    // more row, then the replies this client added after it.
    const auto& replies = rootComment_->replyComments;
    size_t firstCount = replies.size();
    if (!stopFetching_) {
      firstCount = std::min<size_t>(replies.size(), KWCommentManager::kPageSize);
      while (firstCount < replies.size() && replies[firstCount]->localStatus != 1) ++firstCount;
    }
    for (size_t i = 0; i < firstCount; ++i) rows.push_back(rowFor(replies[i]));
    if (!stopFetching_) {
      auto more = std::make_shared<KWCommentMoreElement>();
      more->delegate = std::static_pointer_cast<KWCommentReplyDatasource>(shared_from_this());
      more->setBorderStyle(RZElementBorderStyleNone);
      more->insertIndex = firstCount;
      more->state = moreState_;
      rows.push_back(more);
      for (size_t i = firstCount; i < replies.size(); ++i) rows.push_back(rowFor(replies[i]));
    }
  }
  sections.push_back(RZSectionElement::create(std::move(rows)));
  rootElement()->setSections(std::move(sections));
}

void KWCommentReplyDatasource::endLoading() {
  firstPageLoading_ = false;
  if (auto table = tableView(); table && pullToRefresh_) kwEndLoading(*table);
  if (helper_) helper_->hideHud();
}

void KWCommentReplyDatasource::fetchFirstBatch() {
  auto comments = manager();
  if (!comments || !rootComment_) return;
  firstPageLoading_ = true;
  std::weak_ptr<KWCommentReplyDatasource> weak =
      std::static_pointer_cast<KWCommentReplyDatasource>(shared_from_this());
  comments->requestCommentReplyForObject(objectID_, rootComment_, 0)
      .subscribe(
          lifetime_,
          [weak](const std::vector<KWCommentReplyPtr>& page) {
            auto self = weak.lock();
            if (!self) return;
            self->state_ = page.empty() ? 1 : 0;
            self->stopFetching_ = page.size() < KWCommentManager::kPageSize;
            self->refreshList();
            self->endLoading();
          },
          [weak](const platform::Error&) {
            if (auto self = weak.lock()) self->endLoading();
          });
}

void KWCommentReplyDatasource::pullToRefresh() {
  auto comments = manager();
  if (!comments || !rootComment_) return;
  comments->clearCacheForObject(objectID_);
  std::weak_ptr<KWCommentReplyDatasource> weak =
      std::static_pointer_cast<KWCommentReplyDatasource>(shared_from_this());
  comments->requestComment(rootComment_->commentID, objectID_)
      .subscribe(
          lifetime_,
          [weak](const KWCommentPtr& comment) {
            auto self = weak.lock();
            if (!self) return;
            if (comment) {
              self->rootComment_ = comment;
              self->helper_->rootComment = comment;
              self->rootCommentElement_.reset();
            }
            if (auto table = self->tableView(); table && self->pullToRefresh_) kwEndLoading(*table);
            self->refreshList();
          },
          [weak](const platform::Error&) {
            auto self = weak.lock();
            if (!self) return;
            if (auto table = self->tableView(); table && self->pullToRefresh_) kwEndLoading(*table);
          });
  comments->requestUpdateObjectStats(objectID_, false)
      .subscribe(
          lifetime_, [](const KWCommentThreadStatsPtr&) {}, [](const platform::Error&) {});
}

void KWCommentReplyDatasource::commentMoreElementDidTapMore(KWCommentMoreElement& element) {
  // One page at a time: the spinner row ignores further triggers, and a
  // next page waits for the first page, whose answer would undo its paging.
  if (moreState_ == 1 || firstPageLoading_) return;
  auto comments = manager();
  if (!comments || !rootComment_) return;
  // The rebuild below replaces the more row: read it first.
  const uint64_t insertIndex = element.insertIndex;
  moreState_ = 1;
  refreshList();
  std::weak_ptr<KWCommentReplyDatasource> weak =
      std::static_pointer_cast<KWCommentReplyDatasource>(shared_from_this());
  comments->requestCommentReplyForObject(objectID_, rootComment_, insertIndex)
      .subscribe(
          lifetime_,
          [weak](const std::vector<KWCommentReplyPtr>& page) {
            auto self = weak.lock();
            if (!self) return;
            self->moreState_ = 0;
            self->stopFetching_ = page.size() < KWCommentManager::kPageSize;
            self->refreshList();
          },
          [weak](const platform::Error&) {
            auto self = weak.lock();
            if (!self) return;
            self->moreState_ = 0;
            self->refreshList();
          });
}

void KWCommentReplyDatasource::scrollToReply(const KWCommentReplyPtr& reply) {
  auto table = tableView();
  if (!table || !reply) return;
  for (const auto& section : rootElement()->sections()) {
    for (const auto& row : section->rows()) {
      auto* own = dynamic_cast<KWCommentElement*>(row.get());
      if (!own || !own->commentContent || own->commentContent->type() != 1 ||
          own->commentContent->commentID != reply->commentID)
        continue;
      if (auto path = row->indexPathForTableView(*table))
        table->scrollToRow(*path, platform::ui::TableViewScrollPosition::Bottom, true);
    }
  }
}

void KWCommentReplyDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) {
  if (auto* more = kwCommentMoreRowInReach(*this, scrollView)) commentMoreElementDidTapMore(*more);
}

void KWCommentReplyDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  if (scrollView.contentOffset().y >= 1) return;
  if (auto d = delegate_.lock()) d->commentDatasourceDidScrollToTop(*this);
}

}  // namespace tolvan
