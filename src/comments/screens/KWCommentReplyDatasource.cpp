/*
 * Shows one root comment with its replies: a section for the root comment, then a section with a
 * header and the reply rows. The replies live in the root comment itself, where the manager files
 * each page, so buildElements reads them from there and the page requests need no merge step.
 * Manager events and page answers change the root comment or the paging state and then rebuild the
 * list. Whoever replaces the root comment must go through setRootComment, which keeps the helper
 * and the root row in step.
 */
#include "comments/screens/KWCommentReplyDatasource.h"

#include "comments/KWCommentManager.h"
#include "comments/screens/KWCommentDatasourceDelegate.h"
#include "comments/screens/KWCommentEmptyElement.h"
#include "comments/screens/KWCommentListSupport.h"
#include "comments/screens/KWCommentSectionHeaderElement.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {

std::shared_ptr<KWCommentReplyDatasource> KWCommentReplyDatasource::initWithTableView(
    const std::shared_ptr<platform::ui::TableView>& tableView, std::optional<std::string> originalURL,
    const std::shared_ptr<KWCommentDatasourceDelegate>& delegate, const std::string& commentObject,
    const KWCommentPtr& rootComment, bool showPullToRefresh, KWCommentRowEnvironment environment) {
  auto ds = std::make_shared<KWCommentReplyDatasource>();
  ds->originalURL_ = std::move(originalURL);
  ds->rootComment_ = rootComment;
  ds->setUpList(tableView, delegate, commentObject, std::move(environment), showPullToRefresh);
  ds->helper_->rootComment = rootComment;
  // Leaves the screen when the root comment itself is deleted. The type is checked as well as the
  // id, so that a reply with the same number does not close it.
  ds->helper_->onCommentDelete = [weak = platform::weakSelf(ds.get())](KWCommentElement& element) {
    auto self = weak.lock();
    if (!self || !element.commentContent || !self->rootComment_) return;
    if (element.commentContent->type() == 0 &&
        element.commentContent->commentID == self->rootComment_->commentID)
      self->helper_->popViewController();
  };
  ds->setUpEvents();
  ds->setUpAdminFlag();
  // A first guess from the replies already held: fewer than a full page means no more row. The
  // answer to the first page settles it again.
  ds->stopFetching_ = !rootComment || rootComment->replyComments.size() < KWCommentManager::kPageSize;
  if (!rootComment || rootComment->replyComments.empty()) ds->helper_->showLoadingHud();
  ds->fetchFirstBatch();
  // Shows the replies already held while the first page is on its way.
  ds->refreshList();
  return ds;
}

// Goes by the total count, not by the replies loaded so far. Without a root comment, or with an
// original URL, the answer is false.
bool KWCommentReplyDatasource::isListReplyEmpty() const {
  return rootComment_ && rootComment_->totalCommentReplyCount == 0 && !originalURL_;
}

void KWCommentReplyDatasource::setUpEvents() {
  auto comments = manager();
  if (!comments) return;
  auto weak = platform::weakSelf(this);
  comments->didUpdateComment().subscribe(lifetime_, [weak](const KWCommentPtr& comment) {
    auto self = weak.lock();
    if (!self || !comment) return;
    if (self->rootComment_ && comment->commentID == self->rootComment_->commentID) {
      // A newer copy (a list's page, a like's answer) holds its first
      // replies only: the ones paged in here stay in the list.
      if (comment != self->rootComment_) {
        // The newer replies are moved out first, because the next line overwrites them with the
        // list kept here; they are then handed back to be merged.
        auto newer = std::move(comment->replyComments);
        comment->replyComments = self->rootComment_->replyComments;
        comment->takeRepliesOfNewerCopy(newer);
      }
      self->setRootComment(comment);
    }
    self->refreshList();
  });
  comments->didDeleteCommentReply().subscribe(lifetime_, [weak](const KWCommentReplyPtr& reply) {
    auto self = weak.lock();
    if (!self || !reply || reply->objectID != self->objectID_ || !self->rootComment_) return;
    // The kept row goes together with the reply, or it would stay in the map with no reply to
    // show.
    self->commentElementDict_.erase(reply->commentID);
    self->rootComment_->removeCommentReply(reply->commentID);
    self->state_ = self->rootComment_->replyComments.empty() ? 1 : 0;
    self->refreshList();
  });
}

void KWCommentReplyDatasource::adminFlagDidChange() {
  commentElementDict_.clear();
  // The root row is kept outside the map, so clearing the map alone would leave it with the old
  // flag.
  rootCommentElement_.reset();
}

void KWCommentReplyDatasource::setRootComment(const KWCommentPtr& comment) {
  rootComment_ = comment;
  helper_->rootComment = comment;
  // The row holds the comment it was made with, so it is dropped here and made again at the next
  // rebuild.
  rootCommentElement_.reset();
}

// Makes the root row on first use and keeps it until it is reset; returns null while there is no
// root comment.
const std::shared_ptr<KWCommentElement>& KWCommentReplyDatasource::rootCommentElement() {
  if (!rootCommentElement_ && rootComment_) {
    auto row = makeRow(KWCommentElement::initWithTextExpanded());
    row->commentContent = rootComment_;
    row->hideReply = true;
    row->originalURL = originalURL_;
    // The list owns the row and the row owns this handler, hence the weak reference. The root
    // comment is read at the time of the tap.
    row->setOnTap([weak = platform::weakSelf(this)](RZElement&) {
      auto self = weak.lock();
      if (!self || !self->rootComment_) return;
      if (auto d = self->delegate_.lock())
        d->commentDatasourceCommentDidTriggerReply(*self, self->rootComment_);
    });
    rootCommentElement_ = row;
  }
  return rootCommentElement_;
}

// The reply must not be null.
std::shared_ptr<KWCommentElement> KWCommentReplyDatasource::rowFor(const KWCommentReplyPtr& reply) {
  auto& row = keptRow(reply->commentID, [this] {
    auto made = makeRow(KWCommentElement::create());
    made->setOnTap([weak = platform::weakSelf(this)](RZElement& element) {
      auto self = weak.lock();
      auto* own = dynamic_cast<KWCommentElement*>(&element);
      if (!self || !own || !own->commentContent) return;
      if (auto d = self->delegate_.lock())
        d->commentDatasourceCommentDidTriggerReply(*self, own->commentContent);
    });
    return made;
  });
  // Set on each call, because a kept row may have been made for an older copy of the same reply.
  // The tap handler reads the content from the row, so it follows too.
  row->commentContent = reply;
  return row;
}

void KWCommentReplyDatasource::buildElements() {
  const auto context = KWScreenContext::of(environment_.hub);
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  if (const auto& root = rootCommentElement()) sections.push_back(RZSectionElement::create({root}));
  auto header = std::make_shared<KWCommentSectionHeaderElement>();
  header->isSectionDivider = true;
  header->title = kwPhraseOf(context, "ky_title_comments");
  RZElement::Elements rows{header};
  // The empty row stands in for the replies and the more row alike.
  if (state_ == 1 || !rootComment_) {
    auto empty = std::make_shared<KWCommentEmptyElement>();
    empty->emptyText = kwPhraseOf(context, "ky_no_comments");
    rows.push_back(empty);
  } else {
    // The replies partition as the comments do: the first page, then the
    // more row, then the replies this client added after it.
    const auto& replies = rootComment_->replyComments;
    size_t firstCount = replies.size();
    // Starts at one page and moves on to the first reply with localStatus 1. With a page size of
    // 10 and 13 replies of which only the last has that status, firstCount goes from 10 to 12:
    // twelve rows, the more row with insertIndex 12, then the last reply. When fetching has
    // stopped, all replies are listed in order without a more row.
    if (!stopFetching_) {
      firstCount = std::min<size_t>(replies.size(), KWCommentManager::kPageSize);
      while (firstCount < replies.size() && replies[firstCount]->localStatus != 1) ++firstCount;
    }
    for (size_t i = 0; i < firstCount; ++i) rows.push_back(rowFor(replies[i]));
    if (!stopFetching_) {
      rows.push_back(moreRow(firstCount));
      for (size_t i = firstCount; i < replies.size(); ++i) rows.push_back(rowFor(replies[i]));
    }
  }
  sections.push_back(RZSectionElement::create(std::move(rows)));
  rootElement()->setSections(std::move(sections));
}

void KWCommentReplyDatasource::fetchFirstBatch() {
  auto comments = manager();
  if (!comments || !rootComment_) return;
  // The manager files the page into the root comment's replies.
  loadFirstPage<KWCommentReplyPtr>(comments->requestCommentReplyForObject(objectID_, rootComment_, 0),
                                   nullptr);
}

void KWCommentReplyDatasource::pullToRefresh() {
  auto comments = manager();
  if (!comments || !rootComment_) return;
  // The root comment comes again with its first replies: a next page under
  // way would land in the replies it replaces.
  resetPaging();
  comments->clearCacheForObject(objectID_);
  comments->requestComment(rootComment_->commentID, objectID_)
      .subscribe(
          lifetime_,
          [weak = platform::weakSelf(this)](const KWCommentPtr& comment) {
            auto self = weak.lock();
            if (!self) return;
            if (comment) self->setRootComment(comment);
            self->endPullToRefresh();
            self->refreshList();
          },
          [weak = platform::weakSelf(this)](const platform::Error&) {
            if (auto self = weak.lock()) self->endPullToRefresh();
          });
  // Runs beside the request above; its answer is not used here and a failure is ignored.
  comments->requestUpdateObjectStats(objectID_, false)
      .subscribe(
          lifetime_, [](const KWCommentThreadStatsPtr&) {}, [](const platform::Error&) {});
}

// The index is the firstCount that buildElements gave the more row, and that row is built only
// when there is a root comment.
void KWCommentReplyDatasource::requestNextPage(KWCommentManager& comments, uint64_t insertIndex) {
  // The manager files the page into the root comment's replies.
  followNextPage<KWCommentReplyPtr>(
      comments.requestCommentReplyForObject(objectID_, rootComment_, insertIndex), nullptr);
}

// Searches the rows as last built, so a reply that is not in the list yet causes no scroll. It
// matches by id rather than by object, and the type check passes over the root comment's row.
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

}  // namespace tolvan
