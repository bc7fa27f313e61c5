/*
 * Builds the comment list shown under the forum video and wraps it with the delegate it depends
 * on. The maker locks the hub, creates the delegate and then the view, and hands both to a pane
 * that forwards the window's calls to the view. Navigation is looked up at each request, so pushes
 * follow whichever controller is in front by then.
 */
#include "comments/module/KWCommentsPIPPaneMaker.h"

#include "comments/screens/KWCommentForumThreads.h"
#include "comments/screens/KWCommentsView.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "shell/KWUIManager.h"

namespace tolvan {
namespace {

// The list's delegate: nothing on a scroll to the top, pushes on the UI
// manager's front-most navigation controller, pop-ups on the window's view.
class KWCommentsPIPPaneDelegate : public KWCommentsViewDelegate {
 public:
  KWCommentsPIPPaneDelegate(std::weak_ptr<KWClientStream> hub, std::function<platform::ui::View*()> presenter)
      : hub_(std::move(hub)), presenter_(std::move(presenter)) {}
  platform::ui::NavigationController* navigationControllerForCommentsView(KWCommentsView&) override {
    auto hub = hub_.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    return ui ? ui->frontMostNavigationController() : nullptr;
  }
  // The presenter function may be empty; calling an empty std::function would throw, so that case
  // answers null.
  platform::ui::View* commentViewNeedsPresentorView(KWCommentsView&) override {
    return presenter_ ? presenter_() : nullptr;
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
  std::function<platform::ui::View*()> presenter_;
};

// The forwarding methods use view_ without a check, so a pane must be built with a view.
class KWCommentsPIPPane : public KWTVForumCommentsPane {
 public:
  KWCommentsPIPPane(std::shared_ptr<KWCommentsPIPPaneDelegate> delegate, std::shared_ptr<KWCommentsView> view)
      : delegate_(std::move(delegate)), view_(std::move(view)) {}
  std::shared_ptr<platform::ui::View> view() const override { return view_; }
  platform::Color bottomBarColor() const override { return view_->bottomBarColor(); }
  void dismissActiveInput() override { view_->dismissActiveInput(); }
  void setShowBottomBar(bool show) override { view_->setShowBottomBar(show); }

 private:
  // The view holds its delegate weakly: the pane keeps it.
  std::shared_ptr<KWCommentsPIPPaneDelegate> delegate_;
  // Declared after delegate_ on purpose of order: members are destroyed in reverse, so the pane
  // lets go of the view while its delegate still exists.
  std::shared_ptr<KWCommentsView> view_;
};

}  // namespace

std::shared_ptr<KWTVForumCommentsPane> KWCommentsPIPPaneMaker::makeCommentsPane(
    const KWTVForumCommentsPaneRequest& request, std::function<platform::ui::View*()> presenterView) {
  auto hub = hub_.lock();
  if (!hub) return nullptr;
  auto delegate = std::make_shared<KWCommentsPIPPaneDelegate>(hub_, std::move(presenterView));
  auto view = KWCommentsView::initWithThreadID(hub->screenContext(), request.commentObjectID, request.forumID,
                                               /*showBottomBar=*/true, /*showPullToRefresh=*/true,
                                               /*showThreadDetail=*/true, delegate, request.entryBarMode,
                                               request.shareURL);
  // The view received the delegate by name above, and only now is the local pointer moved into the
  // pane. Moving it earlier would have given the view a null delegate.
  return std::make_shared<KWCommentsPIPPane>(std::move(delegate), std::move(view));
}

// A missing hub or a missing port both count as the older forum.
bool KWCommentsPIPPaneMaker::useV2Forum() const {
  auto hub = hub_.lock();
  auto threads = hub ? hub->ports().find<KWCommentForumThreads>() : nullptr;
  return threads && threads->useV2Forum();
}

}  // namespace tolvan
