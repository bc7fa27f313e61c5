/*
 * Shows one comment's replies by placing a KWCommentsView between the navigation bar and the
 * bottom safe area. The root comment is either handed over before the view loads or fetched by id.
 * Whichever comes second, viewDidLoad or the fetched comment, calls addCommentsView, which needs
 * both a loaded view and a comment. It builds the list at most once, so the two may come in either
 * order.
 */
#include "comments/screens/KWCommentReplyViewController.h"

#include "comments/KWCommentManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Window.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

std::shared_ptr<KWCommentReplyViewController> KWCommentReplyViewController::initWithRootComment(
    const KWCommentPtr& rootComment, const std::string& commentObjectID, KWScreenContext context) {
  auto vc =
      KWViewController::make<KWCommentReplyViewController>(commentObjectID, std::nullopt, std::move(context));
  vc->rootComment_ = rootComment;
  return vc;
}

std::shared_ptr<KWCommentReplyViewController> KWCommentReplyViewController::initWithRootCommentID(
    uint64_t rootCommentID, const std::string& commentObjectID, std::optional<std::string> originalURL,
    KWScreenContext context) {
  auto vc = KWViewController::make<KWCommentReplyViewController>(commentObjectID, std::move(originalURL),
                                                                 std::move(context));
  auto hub = vc->context().lockHub();
  if (auto comments = hub ? hub->manager<KWCommentManager>() : nullptr) {
    // The subscription is tied to the controller's own lifetime_, so a strong capture here could
    // keep the screen alive through itself.
    std::weak_ptr<KWCommentReplyViewController> weak = vc;
    comments->requestComment(rootCommentID, commentObjectID)
        .subscribe(
            vc->lifetime_,
            [weak](const KWCommentPtr& comment) {
              auto self = weak.lock();
              // The first comment to arrive wins. The list is built around that object, so a later
              // value must not replace rootComment_ under it.
              if (!self || !comment || self->rootComment_) return;
              self->rootComment_ = comment;
              // Before the view loads the comment is only stored, and viewDidLoad then finds it
              // and builds the list without a loading HUD.
              if (self->isViewLoaded()) self->addCommentsView();
            },
            [](const platform::Error&) {});
  }
  return vc;
}

KWCommentReplyViewController::KWCommentReplyViewController(std::string objectID,
                                                           std::optional<std::string> originalURL,
                                                           KWScreenContext context)
    : context_(std::move(context)), objectID_(std::move(objectID)), originalURL_(std::move(originalURL)) {}

void KWCommentReplyViewController::viewDidLoad() {
  KWCommentsBaseViewController::viewDidLoad();
  setTitlePhrase("ky_reply_details");
  navBar()->setTitle(title());
  std::weak_ptr<KWCommentReplyViewController> weak = platform::weakSelf(this);
  // commentsView_ is looked up when the screen appears, not captured here, because it is created
  // further down or only once the fetch answers.
  viewAppeared().take(1).subscribe(lifetime_, [weak](const rx::Unit&) {
    auto self = weak.lock();
    if (!self) return;
    if (self->commentsView_) self->commentsView_->showKeyboardIfNeeded();
  });
  if (rootComment_)
    addCommentsView();
  else
    hudShowLoadingInView(*view());
}

void KWCommentReplyViewController::addCommentsView() {
  // Makes repeated calls harmless: a second one would otherwise stack another list over the first.
  if (commentsView_ || !rootComment_) return;
  hudHideInView(*view());
  auto self = platform::sharedSelf(this);
  commentsView_ =
      KWCommentsView::initWithRootComment(context(), rootComment_, objectID_, originalURL_, true, true, self);
  view()->addSubview(commentsView_);
  auto bar = navBar();
  auto root = view();
  double bottomInset = 0;
  // Without a key window the inset stays 0 and the list reaches the screen's bottom edge; an inset
  // of 34 ends it 34 points higher.
  if (auto* window = platform::ui::Application::shared().keyWindow())
    bottomInset = window->safeAreaInsets().bottom;
  commentsView_->makeConstraints([&](platform::ui::ConstraintMaker& make) {
    make.top().equalTo(platform::ui::anchors(bar).bottom());
    make.leading().trailing().equalTo(root);
    make.bottom().equalTo(root).offset(-bottomInset);
  });
  // The list was added after the bar and would otherwise be drawn over it where they overlap.
  view()->bringSubviewToFront(bar.get());
}

platform::ui::NavigationController* KWCommentReplyViewController::navigationControllerForCommentsView(
    KWCommentsView&) {
  return navigationController();
}

platform::ui::View* KWCommentReplyViewController::commentViewNeedsPresentorView(KWCommentsView&) {
  return view().get();
}

}  // namespace tolvan
