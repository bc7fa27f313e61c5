#pragma once
// The reply list of one comment: the root comment with its whole text (and
// the see-original link to the page it belongs to), then its replies, oldest
// first, paged behind a more row. Deleting the root comment closes the
// screen; deleting the last reply shows the empty row. Paging, refresh and
// the row actions are the shared ones of `KWCommentPagedDatasource`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "comments/KWComment.h"
#include "comments/screens/KWCommentPagedDatasource.h"

namespace tolvan {

class KWCommentReplyDatasource : public KWCommentPagedDatasource {
 public:
  static std::shared_ptr<KWCommentReplyDatasource> initWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView, std::optional<std::string> originalURL,
      const std::shared_ptr<KWCommentDatasourceDelegate>& delegate, const std::string& commentObject,
      const KWCommentPtr& rootComment, bool showPullToRefresh, KWCommentRowEnvironment environment);

  void buildElements() override;
  bool isListReplyEmpty() const;
  // Scrolls the rows of that reply to the bottom of the table, animated.
  void scrollToReply(const KWCommentReplyPtr& reply);

  const KWCommentPtr& rootComment() const { return rootComment_; }
  const std::shared_ptr<KWCommentElement>& rootCommentElement();

  void fetchFirstBatch();
  void pullToRefresh() override;

 protected:
  bool hasRows() const override { return rootComment_ && !rootComment_->replyComments.empty(); }
  bool canPage() const override { return rootComment_ != nullptr; }
  void adminFlagDidChange() override;
  void requestNextPage(KWCommentManager& comments, uint64_t insertIndex) override;

 private:
  void setUpEvents();
  void setRootComment(const KWCommentPtr& comment);
  std::shared_ptr<KWCommentElement> rowFor(const KWCommentReplyPtr& reply);

  KWCommentPtr rootComment_;
  std::optional<std::string> originalURL_;
  std::shared_ptr<KWCommentElement> rootCommentElement_;
};

}  // namespace tolvan
