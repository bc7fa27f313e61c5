#pragma once
// The comment list of one comment thread: the hot comments (shown as the
// thread's top comments) and the latest comments, newest first, with paging
// behind a more row. The cached first page shows at once; the first page,
// the hot comments and the statistics are asked for at creation. The list
// follows the manager's new, updated and deleted comments and deleted
// replies. One row element per comment id is kept across rebuilds.
//
// One page at a time: a more tap or a scroll to the end while a page (the
// first one included) loads does nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comments/KWComment.h"
#include "comments/KWCommentThreadStats.h"
#include "comments/screens/KWCommentDatasourceHelper.h"
#include "comments/screens/KWCommentMoreElement.h"
#include "rx/Lifetime.h"
#include "ui/elements/RZElementsDatasource.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWCommentDatasourceDelegate;
class KWCommentManager;

class KWCommentDatasource : public RZElementsDatasource, public KWCommentMoreElementDelegate {
 public:
  static std::shared_ptr<KWCommentDatasource> initWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView,
      const std::shared_ptr<KWCommentDatasourceDelegate>& delegate, const std::string& threadID,
      std::optional<uint64_t> forumID, bool showThreadDetails, bool showPullToRefresh,
      KWCommentRowEnvironment environment);

  void buildElements() override;
  void refreshList();

  const std::string& objectID() const { return objectID_; }
  const std::vector<KWCommentPtr>& commentSet() const { return commentSet_; }
  const std::vector<KWCommentPtr>& hotCommentsSet() const { return hotCommentsSet_; }
  const KWCommentThreadStatsPtr& commentStats() const { return commentStats_; }
  void setCommentStats(KWCommentThreadStatsPtr stats);
  const std::optional<bool>& isAdmin() const { return isAdmin_; }
  void setIsAdmin(std::optional<bool> admin);
  const std::shared_ptr<KWCommentDatasourceHelper>& datasourceHelper() const { return helper_; }
  bool stopFetching() const { return stopFetching_; }
  uint32_t moreState() const { return moreState_; }
  int32_t state() const { return state_; }
  // The row element of a comment id, when one has been made.
  std::shared_ptr<KWCommentElement> elementForCommentID(uint64_t commentID) const;

  void fetchFirstBatch();
  void fetchHotComments();
  void pullToRefresh();
  void commentMoreElementDidTapMore(KWCommentMoreElement& element) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

 private:
  std::shared_ptr<KWCommentManager> manager() const;
  void setUpEvents();
  void setUpAdminFlag();
  std::shared_ptr<KWCommentElement> rowFor(const KWCommentPtr& comment);
  void endLoading();

  std::weak_ptr<KWCommentDatasourceDelegate> delegate_;
  std::string objectID_;
  KWCommentRowEnvironment environment_;
  std::vector<KWCommentPtr> hotCommentsSet_;
  std::vector<KWCommentPtr> commentSet_;
  std::map<uint64_t, std::shared_ptr<KWCommentElement>> commentElementDict_;
  std::shared_ptr<platform::ui::Image> avatarPlaceholder_;
  bool stopFetching_ = false;
  uint32_t moreState_ = 0;
  bool firstPageLoading_ = false;
  int32_t state_ = 0;
  std::shared_ptr<KWCommentDatasourceHelper> helper_;
  std::optional<bool> isAdmin_;
  KWCommentThreadStatsPtr commentStats_;
  bool pullToRefresh_ = false;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
