/*
 * Keeps the comments of one thread and turns them into the sections of a table. Cached comments
 * are shown first, then the first page, the hot comments, the statistics and the optional thread
 * summary arrive independently, each updating its own field before the list is refreshed. The
 * comment manager's events change the same lists in place. buildElements derives the sections from
 * these fields, reusing rows kept by comment id. Callbacks hold the datasource weakly, as answers
 * may come after the screen has closed.
 */
#include "comments/screens/KWCommentDatasource.h"

#include <any>
#include <charconv>

#include "comments/KWCommentManager.h"
#include "comments/KWCommentObjectID.h"
#include "comments/screens/KWCommentDatasourceDelegate.h"
#include "comments/screens/KWCommentEmptyElement.h"
#include "comments/screens/KWCommentForumThreads.h"
#include "comments/screens/KWCommentListSupport.h"
#include "comments/screens/KWCommentSectionHeaderElement.h"
#include "forum/screens/KWForumNavigation.h"
#include "hub/KWClientStream.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "webapi/KWRequestRetryConfig.h"
#include "webapi/KWRequestRetryHelper.h"

namespace tolvan {

namespace {

// The forum thread id of a comment thread: its resource id as a whole
// decimal number, 0 when it is none.
uint64_t forumThreadIDOf(const std::string& objectID) {
  // The whole resource id must be a number that fits 64 bits: "123" gives 123, while "123a" stops
  // before the end and gives 0. A sign or an overflowing number is an error and gives 0 too.
  const auto resource = comment_resourceID(objectID);
  if (!resource || resource->empty()) return 0;
  uint64_t id = 0;
  const char* end = resource->data() + resource->size();
  const auto [at, error] = std::from_chars(resource->data(), end, id);
  return error == std::errc() && at == end ? id : 0;
}

}  // namespace

// The thread detail's retry configuration was given this signal, and here it learns that the
// datasource has ended. Weak pointers to the datasource no longer lock at this point, so callbacks
// set off by it do nothing.
KWCommentDatasource::~KWCommentDatasource() {
  released_.sendNext(rx::Unit());
  released_.sendCompleted();
}

// The set-up takes place here and not in a constructor because the subscriptions need weak
// pointers, which exist only once a shared_ptr owns the object. setUpList goes first, since the
// later steps read the thread id and environment it is given.
std::shared_ptr<KWCommentDatasource> KWCommentDatasource::initWithTableView(
    const std::shared_ptr<platform::ui::TableView>& tableView,
    const std::shared_ptr<KWCommentDatasourceDelegate>& delegate, const std::string& threadID,
    std::optional<uint64_t> forumID, bool showThreadDetails, bool showPullToRefresh,
    KWCommentRowEnvironment environment) {
  auto ds = std::make_shared<KWCommentDatasource>();
  ds->setUpList(tableView, delegate, threadID, std::move(environment), showPullToRefresh);
  ds->setUpEvents();
  ds->setUpAdminFlag();
  if (forumID && showThreadDetails) ds->setUpThreadSummary(forumID);
  if (auto comments = ds->manager()) {
    if (auto batch = comments->peekCommentFirstBatchForObject(threadID)) {
      ds->commentSet_ = batch->commentArr();
      // A batch shorter than a page means that the thread has no more comments. A batch of exactly
      // kPageSize leaves fetching on, as another page may follow.
      ds->stopFetching_ = batch->commentArr().size() < KWCommentManager::kPageSize;
    }
  }
  // The loading sign is needed just when the cache gave nothing to show in the meantime.
  if (ds->commentSet_.empty()) ds->helper_->showLoadingHud();
  ds->fetchFirstBatch();
  ds->fetchHotComments();
  if (auto comments = ds->manager()) {
    comments->requestUpdateObjectStats(threadID, true)
        .subscribe(ds->lifetime_, platform::bindWeak(ds.get(), &KWCommentDatasource::setCommentStats));
  }
  ds->refreshList();
  return ds;
}

// Without a comment manager no events are followed. The handlers for new and deleted items compare
// the object id first, because the manager's events are not limited to this thread.
void KWCommentDatasource::setUpEvents() {
  auto comments = manager();
  if (!comments) return;
  auto weak = platform::weakSelf(this);
  comments->didUpdateComment().subscribe(lifetime_, [weak](const KWCommentPtr& comment) {
    auto self = weak.lock();
    if (!self || !comment) return;
    for (auto* list : {&self->commentSet_, &self->hotCommentsSet_}) {
      // kwCommentIndexOf answers the list's size when the comment is absent, so an update for a
      // comment that is not listed changes nothing. The same comment can stand in both lists,
      // hence the loop.
      const size_t at = kwCommentIndexOf(*list, comment);
      if (at < list->size()) (*list)[at] = comment;
    }
    self->refreshList();
  });
  comments->didCreateNewComment().subscribe(lifetime_, [weak](const KWCommentPtr& comment) {
    auto self = weak.lock();
    if (!self || !comment || comment->objectID != self->objectID_) return;
    // The comment is added only if it is not listed yet, so one that a page has already brought
    // does not appear twice. New comments go to the front, where the latest ones begin.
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
    // buildElements shows the empty notice for state 1 and the lists for state 0, so removing the
    // last comment switches the screen over.
    self->state_ = self->commentSet_.empty() ? 1 : 0;
    self->refreshList();
  });
  comments->didDeleteCommentReply().subscribe(lifetime_, [weak](const KWCommentReplyPtr& reply) {
    auto self = weak.lock();
    if (!self || !reply || reply->objectID != self->objectID_) return;
    for (auto& comment : self->commentSet_) {
      // Comments that do not hold the reply are passed over; the first one that does is changed
      // and the loop ends. The reply is taken out of the top replies as well, which are a separate
      // list.
      if (kwCommentIndexOf(comment->replyComments, reply) == comment->replyComments.size()) continue;
      comment->removeCommentReply(reply->commentID);
      const size_t top = kwCommentIndexOf(comment->topReplyComments, reply);
      if (top < comment->topReplyComments.size())
        comment->topReplyComments.erase(comment->topReplyComments.begin() + static_cast<std::ptrdiff_t>(top));
      // Dropping the kept row makes the next build create a fresh one without the deleted reply.
      self->commentElementDict_.erase(comment->commentID);
      self->refreshList();
      break;
    }
  });
}

// forumID must hold a value, as it is dereferenced below; initWithTableView calls this only when
// it does.
void KWCommentDatasource::setUpThreadSummary(std::optional<uint64_t> forumID) {
  auto hub = environment_.hub.lock();
  if (!hub) return;
  // Either forum's thread, as the portal on show runs it.
  adaptor_ = hub->ports().get<KWCommentForumThreads>();
  if (!adaptor_) return;
  forumThreadObjectID_ = KWForumThreadObjectID(*forumID, forumThreadIDOf(objectID_), false);
  if (auto cached = adaptor_->cachedThreadDetailWithThreadObjectID(*forumThreadObjectID_))
    createThreadSummarySectionWithThread(*cached);
  auto weak = platform::weakSelf(this);
  // A thread that fails to come is asked for again once the network is back.
  threadDetailRetry_ = KWRequestRetryHelper::create(
      [weak]() -> std::optional<rx::Signal<std::any>> {
        auto self = weak.lock();
        if (!self || !self->adaptor_) return std::nullopt;
        // The retry helper carries std::any, so the thread is wrapped here and unwrapped by the
        // subscriber. The pointer form of any_cast gives null for another type instead of
        // throwing.
        return self->adaptor_->threadDetailWithThreadObjectID(*self->forumThreadObjectID_)
            .map([](const KWForumThread& thread) { return std::any(thread); });
      },
      std::make_shared<KWRequestRetryConfigReachability>(released_.signal()), {}, {});
  threadDetailRetry_->signal().subscribe(lifetime_, [weak](const std::any& value) {
    auto self = weak.lock();
    if (const auto* thread = std::any_cast<KWForumThread>(&value); self && thread)
      self->createThreadSummarySectionWithThread(*thread);
  });
  // Started after the subscription is in place, so that an answer given at once finds its
  // listener.
  threadDetailRetry_->startRequest();
}

// Does nothing for a list that was set up without a summary. An error is ignored, which leaves the
// present summary row standing.
void KWCommentDatasource::fetchThreadDetail() {
  if (!adaptor_ || !forumThreadObjectID_) return;
  adaptor_->threadDetailWithThreadObjectID(*forumThreadObjectID_)
      .subscribe(lifetime_,
                 platform::bindWeak(this, &KWCommentDatasource::createThreadSummarySectionWithThread),
                 [](const platform::Error&) {});
}

// Used for the cached thread, a fetched one and the answer to a follow request alike: each builds
// a new row and replaces the whole section, so pointers to the former row must not be relied on.
void KWCommentDatasource::createThreadSummarySectionWithThread(const KWForumThread& thread) {
  std::weak_ptr<KWForumNavigation> navigation;
  // The navigation port is optional; without it the row receives an empty weak pointer.
  if (auto hub = environment_.hub.lock(); hub && hub->ports().has<KWForumNavigation>())
    navigation = hub->ports().get<KWForumNavigation>();
  std::shared_ptr<KWForumThreadSummaryElementDelegate> self = platform::weakSelf(this).lock();
  auto row = std::make_shared<KWForumThreadSummaryElement>(thread, self, navigation);
  // The count shown is the one of the statistics at hand; it changes only
  // with the next row.
  row->setCommentCount(commentStats_ ? commentStats_->commentAndReplyCount : 0);
  row->flushBottomSeperator();
  threadSummarySection_ = RZSectionElement::create({row});
  refreshList();
}

std::shared_ptr<KWForumThreadSummaryElement> KWCommentDatasource::threadSummaryElement() const {
  if (!threadSummarySection_ || threadSummarySection_->rows().empty()) return nullptr;
  return std::dynamic_pointer_cast<KWForumThreadSummaryElement>(threadSummarySection_->rows().front());
}

void KWCommentDatasource::forumThreadSummaryElementRequireShowLoading(KWForumThreadSummaryElement&) {
  if (auto d = delegate_.lock()) d->commentDatasourceRequireShowLoading(*this);
}

void KWCommentDatasource::forumThreadSummaryElementRequireHideLoading(KWForumThreadSummaryElement&) {
  if (auto d = delegate_.lock()) d->commentDatasourceRequireHideLoading(*this);
}

void KWCommentDatasource::forumThreadSummaryDidTapFollow(KWForumThreadSummaryElement& element) {
  if (!adaptor_) return;
  // Held weakly because a newer thread may replace this row before the answer comes, and then
  // there is nothing to put back.
  std::weak_ptr<KWForumThreadSummaryElement> row = platform::weakSelf(&element);
  const KWForumThread& thread = element.thread();
  // Asks for the opposite of the present state: a followed thread is unfollowed. The thread that
  // comes back builds the new summary row.
  adaptor_->requestFollow(!thread.isFollowed(), thread)
      .subscribe(lifetime_,
                 platform::bindWeak(this, &KWCommentDatasource::createThreadSummarySectionWithThread),
                 // A refused follow puts the row back as the thread has it.
                 [row](const platform::Error&) {
                   if (auto shown = row.lock()) shown->followDidFail();
                 });
}

void KWCommentDatasource::setCommentStats(KWCommentThreadStatsPtr stats) {
  commentStats_ = std::move(stats);
  // Statistics that come after the thread still reach its summary row (the
  // count does not change the row's height).
  if (auto row = threadSummaryElement(); row && commentStats_)
    row->setCommentCount(commentStats_->commentAndReplyCount);
  refreshList();
}

std::shared_ptr<KWCommentElement> KWCommentDatasource::elementForCommentID(uint64_t commentID) const {
  auto it = commentElementDict_.find(commentID);
  return it == commentElementDict_.end() ? nullptr : it->second;
}

// A row is made once for a comment id and then kept, so a refresh does not rebuild each cell's
// element. Clearing an id from the dictionary is how other methods force a new row.
std::shared_ptr<KWCommentElement> KWCommentDatasource::rowFor(const KWCommentPtr& comment) {
  auto& row = keptRow(comment->commentID, [this] {
    auto made = makeRow(KWCommentElement::create());
    made->showTopComments = true;
    // The datasource keeps the row and the row keeps this handler, so a strong capture would form
    // a cycle. The comment is read from the row at the tap, since a kept row may have been given a
    // newer one.
    made->setOnTap([weak = platform::weakSelf(this)](RZElement& element) {
      auto self = weak.lock();
      auto* own = dynamic_cast<KWCommentElement*>(&element);
      if (!self || !own) return;
      auto d = self->delegate_.lock();
      if (!d) return;
      d->commentDatasourceCommentDidNavToReply(*self,
                                               std::dynamic_pointer_cast<KWComment>(own->commentContent));
    });
    return made;
  });
  // Set on each call, also for a kept row, so that a comment replaced by didUpdateComment reaches
  // the screen.
  row->commentContent = comment;
  return row;
}

// The order of the sections is fixed: summary, hot comments, latest comments. The summary is added
// before the state is tested, so it stays above the empty notice, while hot comments are left out
// in that case.
void KWCommentDatasource::buildElements() {
  const auto context = KWScreenContext::of(environment_.hub);
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  if (threadSummarySection_) sections.push_back(threadSummarySection_);
  if (state_ == 1) {
    auto empty = std::make_shared<KWCommentEmptyElement>();
    empty->emptyText = kwPhraseOf(context, "ky_no_comments");
    sections.push_back(RZSectionElement::create({empty}));
    rootElement()->setSections(std::move(sections));
    return;
  }
  if (!hotCommentsSet_.empty()) {
    auto header = std::make_shared<KWCommentSectionHeaderElement>();
    header->isFirstSection = true;
    header->title = kwPhraseOf(context, "ky_top_comments");
    RZElement::Elements rows{header};
    for (const auto& comment : hotCommentsSet_) rows.push_back(rowFor(comment));
    sections.push_back(RZSectionElement::create(std::move(rows)));
  }
  auto header = std::make_shared<KWCommentSectionHeaderElement>();
  // Under the summary row alone the latest comments still open the list.
  header->isFirstSection = hotCommentsSet_.empty();
  header->title = kwPhraseOf(context, "ky_latest_comments");
  RZElement::Elements rows{header};
  KWCommentPartition partition;
  // When everything has been fetched the list is shown whole. Otherwise it is split at the place
  // where comments are still to be loaded.
  if (stopFetching_)
    partition.first = commentSet_;
  else
    partition = KWCommentManager::partitionCommentsForMore(commentSet_);
  for (const auto& comment : partition.first) rows.push_back(rowFor(comment));
  if (!stopFetching_) {
    // The row for more stands in the gap and carries its index. With 20 comments in the first part
    // and 5 in the second, it gets 20 and is placed after the 20th comment and before the other 5.
    rows.push_back(moreRow(partition.first.size()));
    for (const auto& comment : partition.second) rows.push_back(rowFor(comment));
  }
  sections.push_back(RZSectionElement::create(std::move(rows)));
  rootElement()->setSections(std::move(sections));
}

// The page handler drops the kept rows and replaces the comments in one step, so no row made for
// the former list is used with the new one.
void KWCommentDatasource::fetchFirstBatch() {
  auto comments = manager();
  if (!comments) return;
  loadFirstPage<KWCommentPtr>(comments->requestCommentFirstBatchForObject(objectID_),
                              [](KWCommentPagedDatasource& list, const std::vector<KWCommentPtr>& page) {
                                // The shared paging code knows just the base class; the cast holds
                                // because the list it passes back is the one that asked.
                                auto& self = static_cast<KWCommentDatasource&>(list);
                                self.commentElementDict_.clear();
                                self.commentSet_ = page;
                              });
}

void KWCommentDatasource::fetchHotComments() {
  auto comments = manager();
  if (!comments) return;
  comments->requestHotCommentsForThreadID(objectID_).subscribe(
      lifetime_,
      [weak = platform::weakSelf(this)](const std::vector<KWCommentPtr>& hot) {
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
  // The cache is cleared before the requests go out, so that the refresh does not start from the
  // stored comments.
  comments->clearCacheForObject(objectID_);
  fetchFirstBatch();
  fetchHotComments();
  comments->requestUpdateObjectStats(objectID_, false)
      .subscribe(lifetime_, platform::bindWeak(this, &KWCommentDatasource::setCommentStats),
                 [](const platform::Error&) {});
  fetchThreadDetail();
}

void KWCommentDatasource::requestNextPage(KWCommentManager& comments, uint64_t insertIndex) {
  followNextPage<KWCommentPtr>(
      comments.requestCommentForObject(objectID_, insertIndex),
      [insertIndex](KWCommentPagedDatasource& list, const std::vector<KWCommentPtr>& page) {
        // The index is captured by value as the page arrives later. It is the same one the request
        // was made with, so the page lands in the gap it was asked for.
        kwCommentMergePage(static_cast<KWCommentDatasource&>(list).commentSet_, page, insertIndex);
      });
}

}  // namespace tolvan
