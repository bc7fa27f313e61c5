/*
 * Declares a controller that is both a screen and the delegate of the comments view it owns; the
 * thread ID and forum ID it is created with are handed to that view when the screen loads.
 */
#pragma once
// The full-screen comment list of one object ("ky_bt_comment"): the comments
// view under the screen's own bar, with its entry bar. Every appearance
// counts a view of the object.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "comments/compose/KWCommentsBaseViewController.h"
#include "comments/screens/KWCommentsView.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class KWCommentsViewController : public KWCommentsBaseViewController, public KWCommentsViewDelegate {
 public:
  static std::shared_ptr<KWCommentsViewController> initWithThreadID(const std::string& threadID,
                                                                    std::optional<uint64_t> forumID,
                                                                    KWScreenContext context);
  KWCommentsViewController(std::string threadID, std::optional<uint64_t> forumID, KWScreenContext context);
  std::string className() const override { return "KWCommentsViewController"; }

  const std::string& threadID() const { return threadID_; }
  const std::optional<uint64_t>& forumID() const { return forumID_; }
  // Null until viewDidLoad has run, so callers have to load the screen first.
  const std::shared_ptr<KWCommentsView>& commentsView() const { return commentsView_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // Answers with the controller's own navigation controller, which is null when the screen isn't
  // inside one; the comments view then drops its pushes and pops.
  platform::ui::NavigationController* navigationControllerForCommentsView(KWCommentsView&) override;
  platform::ui::View* commentViewNeedsPresentorView(KWCommentsView&) override;

 protected:
  const KWScreenContext& context() const { return context_; }

 private:
  KWScreenContext context_;
  std::string threadID_;
  std::optional<uint64_t> forumID_;
  // Shared ownership runs one way only: the comments view refers back to this controller weakly.
  std::shared_ptr<KWCommentsView> commentsView_;
};

}  // namespace tolvan
