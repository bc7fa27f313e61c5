/*
 * Supplies the fetches and refresh signals for the kinds of thread list. The queried kinds differ
 * mainly in query(), which the shared cache read and service requests both use, so the two ask for
 * the same list; the draft kind goes to the manager's draft calls instead. Constructors set the
 * switches that decide the topic, the stickies and the empty state. When the manager is gone,
 * fetches answer with an error signal, while didUpdateFirstBatch() gives no signal.
 */
#include "forum/screens/KWForumThreadListLogicKinds.h"

#include "hub/KWClientStream.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using Batch = KWForumThreadListLogic::Batch;

namespace {

// A logic whose hub or manager is gone answers with the nil-result error,
// so a waiting datasource hears an answer.
Batch noManagerBatch() {
  return Batch::error(KWErrorUtility::nilResultError());
}

}  // namespace

// Reads the cache at start 0, the same start fetchFirstBatch() requests. A cache miss becomes a
// signal that completes without a value, so a subscriber gets a list only when one was really
// cached.
std::optional<Batch> KWForumThreadListLogicQueried::fetchPlaceholderBatch() {
  auto forum = manager();
  if (!forum) return noManagerBatch();
  return forum->cachedThreadList(query(), 0).flattenMap([](const std::optional<KWForumThreadList>& cached) {
    return cached ? Batch::just(*cached) : Batch::empty();
  });
}

std::optional<Batch> KWForumThreadListLogicQueried::fetchFirstBatch() {
  return fetchNextBatchWithStart(0);
}

std::optional<Batch> KWForumThreadListLogicQueried::fetchNextBatchWithStart(uint64_t start) {
  auto forum = manager();
  if (!forum) return noManagerBatch();
  return forum->requestThreadList(query(), start);
}

// Only the comment-time order turns on the topic and the stickies: orderBy 1 sets both switches,
// while 0, 2 and 4 leave both off.
KWForumThreadListLogicList::KWForumThreadListLogicList(KWScreenContext context, uint64_t forumID,
                                                       uint32_t orderBy, std::optional<int64_t> filter)
    : KWForumThreadListLogicQueried(std::move(context), forumID), orderBy_(orderBy), filter_(filter) {
  const bool commentTime = orderBy == KWForumSortByCommentTime;
  setHasTopic(commentTime);
  setHasSticky(commentTime);
  setEmptyViewType(KWForumEmptyViewTypeThreads);
}

KWForumThreadListQuery KWForumThreadListLogicList::query() const {
  KWForumThreadListQuery q;
  q.kind = KWForumThreadListQuery::Kind::List;
  q.forumID = forumID();
  q.orderBy = orderBy_;
  q.filter = filter_;
  return q;
}

// takeUntil ends the subscription with this logic; the manager's signal could otherwise go on
// delivering after the list is gone.
std::optional<rx::Signal<rx::Unit>> KWForumThreadListLogicList::didUpdateFirstBatch() {
  auto forum = manager();
  if (!forum) return std::nullopt;
  return forum->didCreateThread().takeUntil(lifetime());
}

KWForumThreadListLogicSearchByString::KWForumThreadListLogicSearchByString(KWScreenContext context,
                                                                           uint64_t forumID,
                                                                           std::string searchString)
    : KWForumThreadListLogicQueried(std::move(context), forumID), searchString_(std::move(searchString)) {
  // With the empty view off, a search that finds nothing is built as an empty thread section.
  setShowEmptyView(false);
}

// Built anew at each call, so a fetch asks for the text held at that moment.
KWForumThreadListQuery KWForumThreadListLogicSearchByString::query() const {
  KWForumThreadListQuery q;
  q.kind = KWForumThreadListQuery::Kind::SearchByString;
  q.forumID = forumID();
  q.searchString = searchString_;
  return q;
}

KWForumThreadListLogicTag::KWForumThreadListLogicTag(KWScreenContext context, uint64_t forumID,
                                                     KWForumTag forumTag)
    : KWForumThreadListLogicQueried(std::move(context), forumID), forumTag_(std::move(forumTag)) {
  setShowEmptyView(false);
}

KWForumThreadListQuery KWForumThreadListLogicTag::query() const {
  KWForumThreadListQuery q;
  q.kind = KWForumThreadListQuery::Kind::Tag;
  q.forumID = forumID();
  // Only the tag's display ID goes into the query; the rest of forumTag_ plays no part in which
  // threads are fetched.
  q.tagDisplayID = forumTag_.displayID;
  return q;
}

KWForumThreadListLogicUser::KWForumThreadListLogicUser(KWScreenContext context, uint64_t forumID,
                                                       uint64_t authorUserID)
    : KWForumThreadListLogicQueried(std::move(context), forumID), authorUserID_(authorUserID) {
  setEmptyViewType(KWForumEmptyViewTypeMyThreads);
}

KWForumThreadListQuery KWForumThreadListLogicUser::query() const {
  KWForumThreadListQuery q;
  q.kind = KWForumThreadListQuery::Kind::User;
  q.forumID = forumID();
  q.authorUserID = authorUserID_;
  return q;
}

// The deletion signal carries no author, so the filter uses the session's user: it passes only
// when that user is the one whose threads are listed. With author 7 and current user 9, a deletion
// causes no refetch.
std::optional<rx::Signal<rx::Unit>> KWForumThreadListLogicUser::didUpdateFirstBatch() {
  auto forum = manager();
  if (!forum) return std::nullopt;
  // The filter captures a weak hub and a copy of the author instead of `this`, so it neither keeps
  // the session alive nor depends on the logic. The current user is read at each event, and a hub
  // that is gone blocks the event.
  auto weakHub = hub();
  const uint64_t author = authorUserID_;
  return forum->didDeleteThreads()
      .filter([weakHub, author](const rx::Unit&) {
        auto h = weakHub.lock();
        return h && h->currentUserID() == author;
      })
      .takeUntil(lifetime());
}

KWForumThreadListLogicDraft::KWForumThreadListLogicDraft(KWScreenContext context, uint64_t forumID)
    : KWForumThreadListLogic(std::move(context), forumID) {
  setEmptyViewType(KWForumEmptyViewTypeDrafts);
}

// Drafts are looked up by forum alone, without a query, and the manager's cached signal is passed
// on as it is, with no step for a cache miss here.
std::optional<Batch> KWForumThreadListLogicDraft::fetchPlaceholderBatch() {
  auto forum = manager();
  if (!forum) return noManagerBatch();
  return forum->cachedForumDraftThreadList(forumID(), 0);
}

std::optional<Batch> KWForumThreadListLogicDraft::fetchFirstBatch() {
  return fetchNextBatchWithStart(0);
}

std::optional<Batch> KWForumThreadListLogicDraft::fetchNextBatchWithStart(uint64_t start) {
  auto forum = manager();
  if (!forum) return noManagerBatch();
  return forum->requestForumDraftThreadList(forumID(), start);
}

// Any change to the drafts triggers a refetch, with no filter by forum or user at this point.
std::optional<rx::Signal<rx::Unit>> KWForumThreadListLogicDraft::didUpdateFirstBatch() {
  auto forum = manager();
  if (!forum) return std::nullopt;
  return forum->didUpdateDrafts().takeUntil(lifetime());
}

}  // namespace tolvan
