#pragma once
// The reply details of one root comment ("ky_reply_details"): the comments
// view in reply mode under the screen's own bar. Opened by comment id, it
// fetches the comment first (a loading HUD until then; a failed or empty
// fetch leaves no list). An empty reply list opens the input on the first
// appearance only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "comments/KWComment.h"
#include "comments/compose/KWCommentsBaseViewController.h"
#include "comments/screens/KWCommentsView.h"
#include "hub/KWScreenContext.h"
#include "rx/Lifetime.h"

namespace tolvan {

class KWCommentReplyViewController : public KWCommentsBaseViewController, public KWCommentsViewDelegate {
 public:
  static std::shared_ptr<KWCommentReplyViewController> initWithRootComment(const KWCommentPtr& rootComment,
                                                                           const std::string& commentObjectID,
                                                                           KWScreenContext context);
  static std::shared_ptr<KWCommentReplyViewController> initWithRootCommentID(
      uint64_t rootCommentID, const std::string& commentObjectID, std::optional<std::string> originalURL,
      KWScreenContext context);
  KWCommentReplyViewController(std::string objectID, std::optional<std::string> originalURL,
                               KWScreenContext context);
  std::string className() const override { return "KWCommentReplyViewController"; }

  const std::string& objectID() const { return objectID_; }
  const KWCommentPtr& rootComment() const { return rootComment_; }
  const std::optional<std::string>& originalURL() const { return originalURL_; }
  const std::shared_ptr<KWCommentsView>& commentsView() const { return commentsView_; }
  void addCommentsView();

  void viewDidLoad() override;

  platform::ui::NavigationController* navigationControllerForCommentsView(KWCommentsView&) override;
  platform::ui::View* commentViewNeedsPresentorView(KWCommentsView&) override;

 protected:
  const KWScreenContext& context() const { return context_; }

 private:
  KWScreenContext context_;
  std::string objectID_;
  KWCommentPtr rootComment_;
  std::optional<std::string> originalURL_;
  std::shared_ptr<KWCommentsView> commentsView_;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
