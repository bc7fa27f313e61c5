/*
 * Hosts a KWCommentsView in list mode under the navigation bar and serves as its delegate, lending
 * it the navigation controller and the view to present in. The comments view is built in
 * viewDidLoad, and each viewDidAppear sends a view-tracking request whose outcome is ignored.
 */
#include "comments/screens/KWCommentsViewController.h"

#include "comments/KWCommentManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ConstraintMaker.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

std::shared_ptr<KWCommentsViewController> KWCommentsViewController::initWithThreadID(
    const std::string& threadID, std::optional<uint64_t> forumID, KWScreenContext context) {
  return KWViewController::make<KWCommentsViewController>(threadID, forumID, std::move(context));
}

KWCommentsViewController::KWCommentsViewController(std::string threadID, std::optional<uint64_t> forumID,
                                                   KWScreenContext context)
    : context_(std::move(context)), threadID_(std::move(threadID)), forumID_(forumID) {}

void KWCommentsViewController::viewDidLoad() {
  KWCommentsBaseViewController::viewDidLoad();
  // The phrase is set first because the bar's title is taken from title() on the next line.
  setTitlePhrase("ky_bt_comment");
  navBar()->setTitle(title());
  // The controller owns the comments view, which keeps its delegate weakly, so passing self forms
  // no cycle.
  auto self = platform::sharedSelf(this);
  // The three flags are the bottom bar on, pull to refresh on and thread detail off.
  commentsView_ = KWCommentsView::initWithThreadID(context(), threadID_, forumID_, true, true, false, self, 2,
                                                   std::nullopt);
  view()->addSubview(commentsView_);
  auto bar = navBar();
  auto root = view();
  commentsView_->makeConstraints([&](platform::ui::ConstraintMaker& make) {
    make.top().equalTo(platform::ui::anchors(bar).bottom());
    make.leading().trailing().bottom().equalTo(root);
  });
  // Added after the bar, the comments view would otherwise lie over it.
  view()->bringSubviewToFront(bar.get());
}

void KWCommentsViewController::viewDidAppear(bool animated) {
  KWCommentsBaseViewController::viewDidAppear(animated);
  auto hub = context().lockHub();
  if (auto comments = hub ? hub->manager<KWCommentManager>() : nullptr)
    comments->requestViewTrackForThreadID(threadID_)
        .subscribe([](const rx::Unit&) {}, [](const platform::Error&) {})
        .detach();
}

platform::ui::NavigationController* KWCommentsViewController::navigationControllerForCommentsView(
    KWCommentsView&) {
  return navigationController();
}

platform::ui::View* KWCommentsViewController::commentViewNeedsPresentorView(KWCommentsView&) {
  return view().get();
}

}  // namespace tolvan
