#pragma once
// The reply list of one comment: the root comment with its whole text (and
// the see-original link to the page it belongs to), then its replies, oldest
// first, paged behind a more row. Deleting the root comment closes the
// screen; deleting the last reply shows the empty row. One next page at a
// time, as in the comment list.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "comments/KWComment.h"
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

class KWCommentReplyDatasource : public RZElementsDatasource, public KWCommentMoreElementDelegate {
 public:
  static std::shared_ptr<KWCommentReplyDatasource> initWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView, std::optional<std::string> originalURL,
      const std::shared_ptr<KWCommentDatasourceDelegate>& delegate, const std::string& commentObject,
      const KWCommentPtr& rootComment, bool showPullToRefresh, KWCommentRowEnvironment environment);

  void buildElements() override;
  void refreshList();
  bool isListReplyEmpty() const;
  // Scrolls the rows of that reply to the bottom of the table, animated.
  void scrollToReply(const KWCommentReplyPtr& reply);

  const KWCommentPtr& rootComment() const { return rootComment_; }
  const std::shared_ptr<KWCommentElement>& rootCommentElement();
  const std::shared_ptr<KWCommentDatasourceHelper>& datasourceHelper() const { return helper_; }
  const std::string& objectID() const { return objectID_; }
  bool stopFetching() const { return stopFetching_; }
  uint32_t moreState() const { return moreState_; }
  int32_t state() const { return state_; }
  void setIsAdmin(std::optional<bool> admin);

  void fetchFirstBatch();
  void pullToRefresh();
  void commentMoreElementDidTapMore(KWCommentMoreElement& element) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

 private:
  std::shared_ptr<KWCommentManager> manager() const;
  void setUpEvents();
  void setUpAdminFlag();
  std::shared_ptr<KWCommentElement> rowFor(const KWCommentReplyPtr& reply);
  void endLoading();

  std::weak_ptr<KWCommentDatasourceDelegate> delegate_;
  std::string objectID_;
  KWCommentPtr rootComment_;
  std::optional<std::string> originalURL_;
  KWCommentRowEnvironment environment_;
  std::shared_ptr<KWCommentElement> rootCommentElement_;
  std::map<uint64_t, std::shared_ptr<KWCommentElement>> commentElementDict_;
  std::shared_ptr<platform::ui::Image> avatarPlaceholder_;
  bool stopFetching_ = false;
  uint32_t moreState_ = 0;
  bool firstPageLoading_ = false;
  int32_t state_ = 0;
  std::shared_ptr<KWCommentDatasourceHelper> helper_;
  std::optional<bool> isAdmin_;
  bool pullToRefresh_ = false;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
