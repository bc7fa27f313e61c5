#pragma once
// The comment list of one comment thread: the hot comments (shown as the
// thread's top comments) and the latest comments, newest first, with paging
// behind a more row. The cached first page shows at once; the first page,
// the hot comments and the statistics are asked for at creation. The list
// follows the manager's new, updated and deleted comments and deleted
// replies. One row element per comment id is kept across rebuilds.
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

namespace tolvan {

class KWCommentDatasource : public KWCommentPagedDatasource {
 public:
  static std::shared_ptr<KWCommentDatasource> initWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView,
      const std::shared_ptr<KWCommentDatasourceDelegate>& delegate, const std::string& threadID,
      std::optional<uint64_t> forumID, bool showThreadDetails, bool showPullToRefresh,
      KWCommentRowEnvironment environment);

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

 protected:
  bool hasRows() const override { return !commentSet_.empty(); }
  void requestNextPage(KWCommentManager& comments, uint64_t insertIndex) override;

 private:
  void setUpEvents();
  std::shared_ptr<KWCommentElement> rowFor(const KWCommentPtr& comment);

  std::vector<KWCommentPtr> hotCommentsSet_;
  std::vector<KWCommentPtr> commentSet_;
  KWCommentThreadStatsPtr commentStats_;
};

}  // namespace tolvan
