#include "comments/screens/KWCommentDatasource.h"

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

std::shared_ptr<KWCommentDatasource> KWCommentDatasource::initWithTableView(
    const std::shared_ptr<platform::ui::TableView>& tableView,
    const std::shared_ptr<KWCommentDatasourceDelegate>& delegate, const std::string& threadID,
    std::optional<uint64_t> /*forumID*/, bool /*showThreadDetails*/, bool showPullToRefresh,
    KWCommentRowEnvironment environment) {
  auto ds = std::make_shared<KWCommentDatasource>();
  ds->setUp(tableView, {}, false);
  ds->delegate_ = delegate;
  ds->objectID_ = threadID;
  ds->environment_ = std::move(environment);
  if (tableView) {
    tableView->setAllowsSelection(true);
    tableView->setTableFooterView(std::make_shared<platform::ui::View>());
  }
  if (auto theme = currentAppTheme()) ds->avatarPlaceholder_ = theme->avatar()->iconDefault();
  ds->setUpEvents();
  ds->setUpAdminFlag();
  auto helper = std::make_shared<KWCommentDatasourceHelper>();
  helper->objectID = threadID;
  helper->isAdmin = ds->isAdmin_.value_or(false);
  std::weak_ptr<KWCommentDatasource> weak = ds;
  helper->onRefresh = [weak] {
    if (auto self = weak.lock()) self->refreshList();
  };
  helper->onCommentDelete = [](KWCommentElement&) {};
  helper->delegate = delegate;
  helper->environment = ds->environment_;
  ds->helper_ = helper;
  if (showPullToRefresh && tableView) {
    ds->pullToRefresh_ = true;
    kwAddPullToRefresh(*tableView, [weak] {
      if (auto self = weak.lock()) self->pullToRefresh();
    });
  }
  if (auto comments = ds->manager()) {
    if (auto batch = comments->peekCommentFirstBatchForObject(threadID)) {
      ds->commentSet_ = batch->commentArr();
      ds->stopFetching_ = batch->commentArr().size() < KWCommentManager::kPageSize;
    }
  }
  if (ds->commentSet_.empty()) helper->showLoadingHud();
  ds->fetchFirstBatch();
  ds->fetchHotComments();
  if (auto comments = ds->manager()) {
    comments->requestUpdateObjectStats(threadID, true)
        .subscribe(ds->lifetime_, [weak](const KWCommentThreadStatsPtr& stats) {
          if (auto self = weak.lock()) self->setCommentStats(stats);
        });
  }
  ds->refreshList();
  return ds;
}

std::shared_ptr<KWCommentManager> KWCommentDatasource::manager() const {
  auto hub = environment_.hub.lock();
  return hub ? hub->managerComment() : nullptr;
}

void KWCommentDatasource::setUpEvents() {
  auto comments = manager();
  if (!comments) return;
  std::weak_ptr<KWCommentDatasource> weak = std::static_pointer_cast<KWCommentDatasource>(shared_from_this());
  comments->didUpdateComment().subscribe(lifetime_, [weak](const KWCommentPtr& comment) {
    auto self = weak.lock();
    if (!self || !comment) return;
    for (auto* list : {&self->commentSet_, &self->hotCommentsSet_}) {
      const size_t at = kwCommentIndexOf(*list, comment);
      if (at < list->size()) (*list)[at] = comment;
    }
    self->refreshList();
  });
  comments->didCreateNewComment().subscribe(lifetime_, [weak](const KWCommentPtr& comment) {
    auto self = weak.lock();
    if (!self || !comment || comment->objectID != self->objectID_) return;
    if (kwCommentIndexOf(self->commentSet_, comment) == self->commentSet_.size())
      self->commentSet_.insert(self->commentSet_.begin(), comment);
    self->refreshList();
  });
  comments->didDeleteComment().subscribe(lifetime_, [weak](const KWCommentPtr& comment) {
    auto self = weak.lock();
    if (!self || !comment || comment->objectID != self->objectID_) return;
    for (auto* list : {&self->commentSet_, &self->hotCommentsSet_}) {
      const size_t at = kwCommentIndexOf(*list, comment);
      if (at < list->size()) list->erase(list->begin() + static_cast<std::ptrdiff_t>(at));
    }
    self->commentElementDict_.erase(comment->commentID);
    self->state_ = self->commentSet_.empty() ? 1 : 0;
    self->refreshList();
  });
  comments->didDeleteCommentReply().subscribe(lifetime_, [weak](const KWCommentReplyPtr& reply) {
    auto self = weak.lock();
    if (!self || !reply || reply->objectID != self->objectID_) return;
    for (auto& comment : self->commentSet_) {
      if (kwCommentIndexOf(comment->replyComments, reply) == comment->replyComments.size()) continue;
      comment->removeCommentReply(reply->commentID);
      const size_t top = kwCommentIndexOf(comment->topReplyComments, reply);
      if (top < comment->topReplyComments.size())
        comment->topReplyComments.erase(comment->topReplyComments.begin() + static_cast<std::ptrdiff_t>(top));
      self->commentElementDict_.erase(comment->commentID);
      self->refreshList();
      break;
    }
  });
}

void KWCommentDatasource::setUpAdminFlag() {
  auto hub = environment_.hub.lock();
  auto comments = manager();
  std::weak_ptr<KWCommentDatasource> weak = std::static_pointer_cast<KWCommentDatasource>(shared_from_this());
  auto apply = [weak](std::optional<bool> admin) {
    auto self = weak.lock();
    if (!self) return;
    self->setIsAdmin(admin);
    self->commentElementDict_.clear();
    self->refreshList();
  };
  if (hub && comments && hub->sessionType() == KWSessionTypeUser) {
    comments->isAdminForThreadID(objectID_).subscribe(
        lifetime_, [apply](const std::optional<bool>& admin) { apply(admin); },
        [apply](const platform::Error&) { apply(std::nullopt); });
  } else {
    isAdmin_ = false;
  }
}

void KWCommentDatasource::setIsAdmin(std::optional<bool> admin) {
  isAdmin_ = admin;
  if (helper_) helper_->isAdmin = admin.value_or(false);
}

void KWCommentDatasource::setCommentStats(KWCommentThreadStatsPtr stats) {
  commentStats_ = std::move(stats);
  refreshList();
}

std::shared_ptr<KWCommentElement> KWCommentDatasource::elementForCommentID(uint64_t commentID) const {
  auto it = commentElementDict_.find(commentID);
  return it == commentElementDict_.end() ? nullptr : it->second;
}

std::shared_ptr<KWCommentElement> KWCommentDatasource::rowFor(const KWCommentPtr& comment) {
  auto& row = commentElementDict_[comment->commentID];
  if (!row) {
    row = KWCommentElement::create();
    row->isAdmin = isAdmin_.value_or(false);
    row->setBorderStyle(RZElementBorderStyleNone);
    row->delegate = helper_;
    row->environment = environment_;
    row->avatarPlaceholder = avatarPlaceholder_;
    row->showTopComments = true;
    std::weak_ptr<KWCommentDatasource> weak =
        std::static_pointer_cast<KWCommentDatasource>(shared_from_this());
    row->setOnTap([weak](RZElement& element) {
      auto self = weak.lock();
      auto* own = dynamic_cast<KWCommentElement*>(&element);
      if (!self || !own) return;
      auto d = self->delegate_.lock();
      if (!d) return;
      d->commentDatasourceCommentDidNavToReply(*self,
                                               std::dynamic_pointer_cast<KWComment>(own->commentContent));
    });
  }
  row->commentContent = comment;
  return row;
}

void KWCommentDatasource::refreshList() {
  if (!commentSet_.empty()) state_ = 0;
  refresh();
}

void KWCommentDatasource::buildElements() {
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  if (state_ == 1) {
    auto empty = std::make_shared<KWCommentEmptyElement>();
    empty->emptyText = localizedPhraseForKey("ky_no_comments");
    sections.push_back(RZSectionElement::create({empty}));
    rootElement()->setSections(std::move(sections));
    return;
  }
  if (!hotCommentsSet_.empty()) {
    auto header = std::make_shared<KWCommentSectionHeaderElement>();
    header->isFirstSection = true;
    header->title = localizedPhraseForKey("ky_top_comments");
    RZElement::Elements rows{header};
    for (const auto& comment : hotCommentsSet_) rows.push_back(rowFor(comment));
    sections.push_back(RZSectionElement::create(std::move(rows)));
  }
  auto header = std::make_shared<KWCommentSectionHeaderElement>();
  header->isFirstSection = sections.empty();
  header->title = localizedPhraseForKey("ky_latest_comments");
  RZElement::Elements rows{header};
  KWCommentPartition partition;
  if (stopFetching_)
    partition.first = commentSet_;
  else
    partition = KWCommentManager::partitionCommentsForMore(commentSet_);
  for (const auto& comment : partition.first) rows.push_back(rowFor(comment));
  if (!stopFetching_) {
    auto more = std::make_shared<KWCommentMoreElement>();
    more->delegate = std::static_pointer_cast<KWCommentDatasource>(shared_from_this());
    more->setBorderStyle(RZElementBorderStyleNone);
    more->insertIndex = partition.first.size();
    more->state = moreState_;
    rows.push_back(more);
    for (const auto& comment : partition.second) rows.push_back(rowFor(comment));
  }
  sections.push_back(RZSectionElement::create(std::move(rows)));
  rootElement()->setSections(std::move(sections));
}

void KWCommentDatasource::endLoading() {
  firstPageLoading_ = false;
  if (auto table = tableView(); table && pullToRefresh_) kwEndLoading(*table);
  if (helper_) helper_->hideHud();
}

void KWCommentDatasource::fetchFirstBatch() {
  auto comments = manager();
  if (!comments) return;
  firstPageLoading_ = true;
  std::weak_ptr<KWCommentDatasource> weak = std::static_pointer_cast<KWCommentDatasource>(shared_from_this());
  comments->requestCommentFirstBatchForObject(objectID_).subscribe(
      lifetime_,
      [weak](const std::vector<KWCommentPtr>& page) {
        auto self = weak.lock();
        if (!self) return;
        self->state_ = page.empty() ? 1 : 0;
        self->commentElementDict_.clear();
        self->commentSet_ = page;
        self->stopFetching_ = page.size() < KWCommentManager::kPageSize;
        self->refreshList();
        self->endLoading();
      },
      [weak](const platform::Error&) {
        if (auto self = weak.lock()) self->endLoading();
      });
}

void KWCommentDatasource::fetchHotComments() {
  auto comments = manager();
  if (!comments) return;
  std::weak_ptr<KWCommentDatasource> weak = std::static_pointer_cast<KWCommentDatasource>(shared_from_this());
  comments->requestHotCommentsForThreadID(objectID_).subscribe(
      lifetime_,
      [weak](const std::vector<KWCommentPtr>& hot) {
        auto self = weak.lock();
        if (!self) return;
        self->hotCommentsSet_ = hot;
        self->refreshList();
      },
      [](const platform::Error&) {});
}

void KWCommentDatasource::pullToRefresh() {
  auto comments = manager();
  if (!comments) return;
  comments->clearCacheForObject(objectID_);
  fetchFirstBatch();
  fetchHotComments();
  std::weak_ptr<KWCommentDatasource> weak = std::static_pointer_cast<KWCommentDatasource>(shared_from_this());
  comments->requestUpdateObjectStats(objectID_, false)
      .subscribe(
          lifetime_,
          [weak](const KWCommentThreadStatsPtr& stats) {
            if (auto self = weak.lock()) self->setCommentStats(stats);
          },
          [](const platform::Error&) {});
}

void KWCommentDatasource::commentMoreElementDidTapMore(KWCommentMoreElement& element) {
  // One page at a time: the spinner row ignores further triggers, and a
  // next page waits for the first page, whose answer would undo its paging.
  if (moreState_ == 1 || firstPageLoading_) return;
  auto comments = manager();
  if (!comments) return;
  const uint64_t insertIndex = element.insertIndex;
  moreState_ = 1;
  refreshList();
  std::weak_ptr<KWCommentDatasource> weak = std::static_pointer_cast<KWCommentDatasource>(shared_from_this());
  comments->requestCommentForObject(objectID_, insertIndex)
      .subscribe(
          lifetime_,
          [weak, insertIndex](const std::vector<KWCommentPtr>& page) {
            auto self = weak.lock();
            if (!self) return;
            self->moreState_ = 0;
            kwCommentMergePage(self->commentSet_, page, insertIndex);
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

void KWCommentDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) {
  if (auto* more = kwCommentMoreRowInReach(*this, scrollView)) commentMoreElementDidTapMore(*more);
}

void KWCommentDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  if (scrollView.contentOffset().y >= 1) return;
  if (auto d = delegate_.lock()) d->commentDatasourceDidScrollToTop(*this);
}

}  // namespace tolvan
