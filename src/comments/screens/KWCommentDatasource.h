#pragma once
// The comment list of one comment thread: the hot comments (shown as the
// thread's top comments) and the latest comments, newest first, with paging
// behind a more row. A forum thread's list may be headed by the thread's
// summary row (title, time, comment count, author with a follow button):
// the thread comes through the forum adaptor (either forum), asked again
// once the network is back while it fails, and every thread that comes
// (first load, pull to refresh, a follow) makes the row anew. The cached first page shows at once; the first
// page, the hot comments and the statistics are asked for at creation. The list follows the manager's new,
// updated and deleted comments and deleted replies. One row element per comment id is kept across rebuilds.
//
// Paging, refresh and the row actions are the shared ones of
// `KWCommentPagedDatasource`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comments/KWComment.h"
#include "comments/KWCommentThreadStats.h"
#include "comments/screens/KWCommentPagedDatasource.h"
#include "forum/KWForumThreadObjectID.h"
#include "forum/screens/KWForumThreadSummaryElement.h"
#include "rx/Subject.h"

namespace tolvan {

class KWCommentForumThreads;
class KWRequestRetryHelper;
class RZSectionElement;

class KWCommentDatasource : public KWCommentPagedDatasource, public KWForumThreadSummaryElementDelegate {
 public:
  static std::shared_ptr<KWCommentDatasource> initWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView,
      const std::shared_ptr<KWCommentDatasourceDelegate>& delegate, const std::string& threadID,
      std::optional<uint64_t> forumID, bool showThreadDetails, bool showPullToRefresh,
      KWCommentRowEnvironment environment);

  ~KWCommentDatasource() override;
  void buildElements() override;

  const std::vector<KWCommentPtr>& commentSet() const { return commentSet_; }
  const std::vector<KWCommentPtr>& hotCommentsSet() const { return hotCommentsSet_; }
  const KWCommentThreadStatsPtr& commentStats() const { return commentStats_; }
  void setCommentStats(KWCommentThreadStatsPtr stats);
  // The row element of a comment id, when one has been made.
  std::shared_ptr<KWCommentElement> elementForCommentID(uint64_t commentID) const;

  void fetchFirstBatch();
  void fetchHotComments();
  void pullToRefresh() override;

  // The summary row's section, made anew for each thread that comes.
  void createThreadSummarySectionWithThread(const KWForumThread& thread);
  const std::shared_ptr<RZSectionElement>& threadSummarySection() const { return threadSummarySection_; }
  const std::optional<KWForumThreadObjectID>& forumThreadObjectID() const { return forumThreadObjectID_; }
  // The summary row shown, if any.
  std::shared_ptr<KWForumThreadSummaryElement> threadSummaryElement() const;

  void forumThreadSummaryElementRequireShowLoading(KWForumThreadSummaryElement& element) override;
  void forumThreadSummaryElementRequireHideLoading(KWForumThreadSummaryElement& element) override;
  void forumThreadSummaryDidTapFollow(KWForumThreadSummaryElement& element) override;

 protected:
  bool hasRows() const override { return !commentSet_.empty(); }
  void requestNextPage(KWCommentManager& comments, uint64_t insertIndex) override;

 private:
  void setUpEvents();
  void setUpThreadSummary(std::optional<uint64_t> forumID);
  void fetchThreadDetail();
  std::shared_ptr<KWCommentElement> rowFor(const KWCommentPtr& comment);

  std::vector<KWCommentPtr> hotCommentsSet_;
  std::vector<KWCommentPtr> commentSet_;
  KWCommentThreadStatsPtr commentStats_;
  std::optional<KWForumThreadObjectID> forumThreadObjectID_;
  std::shared_ptr<RZSectionElement> threadSummarySection_;
  std::shared_ptr<const KWCommentForumThreads> adaptor_;
  std::shared_ptr<KWRequestRetryHelper> threadDetailRetry_;
  // Ends the thread detail's retries with the list.
  rx::Subject<rx::Unit> released_;
};

}  // namespace tolvan
