/*
 * Builds one view from a table, an entry bar and a datasource, and acts as the delegate of the
 * last two. Both factories fill in the fields, run commonSetUp and then create the datasource of
 * their mode, so one of datasource_ and replyDatasource_ stays null and commentType_ tells the
 * modes apart. Row and bar events arrive as delegate calls: navigation is passed on to the weakly
 * held delegate_, and replies go to the comment manager, looked up through the hub at each use.
 * The bar's height and the keyboard feed configureConstraints, which runs again when the bar asks
 * for a new frame.
 */
#include "comments/screens/KWCommentsView.h"

#include <algorithm>

#include "comments/KWCommentError.h"
#include "comments/KWCommentManager.h"
#include "comments/screens/KWCommentDatasource.h"
#include "comments/screens/KWCommentReplyDatasource.h"
#include "comments/screens/KWCommentReplyViewController.h"
#include "comments/screens/KWCommentScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeComment.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

namespace {

// Returns null when the hub is gone or has no such port, so callers test the result before use.
// The port is asked for only after has() has confirmed it.
std::shared_ptr<const KWCommentScreenServices> servicesOf(const KWScreenContext& context) {
  auto hub = context.lockHub();
  if (!hub || !hub->ports().has<KWCommentScreenServices>()) return nullptr;
  return context.port<KWCommentScreenServices>();
}

// A HUD takes its view's size when it shows. The list asks for its loading
// HUD while it is built, before a sheet or screen has given the view its
// size, so the HUD follows the view's size from then on: once laid out its
// box sits in the middle, not half clipped at the top left.
void keepHUDFittedTo(platform::ui::View& host) {
  // Looks up a HUD that is already on the host, so it has to be called after the show call; with
  // no HUD there it does nothing.
  if (auto* hud = platform::ui::ProgressHUD::HUDForView(host))
    hud->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                             platform::ui::AutoresizingFlexibleHeight);
}

}  // namespace

KWCommentsView::KWCommentsView() = default;

// List mode, commentType_ 0. The fields are set before commonSetUp because that reads them for the
// entry bar and the constraints, and the datasource comes last because it needs the table and the
// environment made there.
std::shared_ptr<KWCommentsView> KWCommentsView::initWithThreadID(
    const KWScreenContext& context, const std::string& threadID, std::optional<uint64_t> forumID,
    bool showBottomBar, bool showPullToRefresh, bool showThreadDetail,
    const std::shared_ptr<KWCommentsViewDelegate>& delegate, uint32_t entryBarMode,
    std::optional<std::string> shareURL) {
  auto view = std::make_shared<KWCommentsView>();
  view->context_ = context;
  view->threadID_ = threadID;
  view->forumID_ = forumID;
  view->showBottomBar_ = showBottomBar;
  view->shareURL_ = std::move(shareURL);
  view->entryBarMode_ = entryBarMode;
  view->commentType_ = 0;
  // Held weakly: the page that owns this view is usually its delegate, and a strong pointer would
  // keep both alive.
  view->delegate_ = delegate;
  view->commonSetUp();
  view->datasource_ = KWCommentDatasource::initWithTableView(
      view->tableView_, view, threadID, forumID, showThreadDetail, showPullToRefresh, view->environment_);
  return view;
}

// Reply mode, commentType_ 1: replyDatasource_ is filled and datasource_ stays null. forumID_ and
// shareURL_ stay unset, and threadID_ holds the object's ID, not the root comment's.
std::shared_ptr<KWCommentsView> KWCommentsView::initWithRootComment(
    const KWScreenContext& context, const KWCommentPtr& rootComment, const std::string& commentObjectID,
    std::optional<std::string> originalURL, bool showBottomBar, bool showPullToRefresh,
    const std::shared_ptr<KWCommentsViewDelegate>& delegate) {
  auto view = std::make_shared<KWCommentsView>();
  view->context_ = context;
  view->threadID_ = commentObjectID;
  view->showBottomBar_ = showBottomBar;
  view->entryBarMode_ = 2;
  view->commentType_ = 1;
  view->rootComment_ = rootComment;
  // Copied here because the parameter itself is moved into the datasource below.
  view->originalURL_ = originalURL;
  view->delegate_ = delegate;
  view->commonSetUp();
  view->replyDatasource_ = KWCommentReplyDatasource::initWithTableView(
      view->tableView_, std::move(originalURL), view, commentObjectID, rootComment, showPullToRefresh,
      view->environment_);
  return view;
}

// Set-up that both modes share. It can't move into the constructor, since sharedSelf needs a view
// already owned by a shared_ptr, and the mode fields must be set by then.
void KWCommentsView::commonSetUp() {
  environment_ = KWCommentRowEnvironment{context_.hub(), servicesOf(context_)};
  contentView_ = std::make_shared<platform::ui::View>();
  addSubview(contentView_);
  tableView_ = std::make_shared<platform::ui::TableView>(platform::ui::TableViewStyle::Plain);
  // An empty footer keeps a plain table from drawing separator lines for rows that don't exist
  // below the last one.
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView_->setAccessibilityIdentifier("KWCommentsView.table");
  contentView_->addSubview(tableView_);
  entryBar_ = KWCommentEntryBar::create(context_);
  entryBar_->updateWithCommentObjectID(threadID_, forumID_, commentType_ == 1 ? 1 : 0, rootComment_,
                                       shareURL_, entryBarMode_);
  auto self = platform::sharedSelf(this);
  entryBar_->setDelegate(std::static_pointer_cast<KWCommentEntryBarDelegate>(self));
  entryBar_->setPresentingView(std::weak_ptr<platform::ui::View>(self));
  // The bar is a child of the view itself, not of contentView_, so a HUD shown in contentView_
  // covers the list and leaves the bar free.
  addSubview(entryBar_);
  tapToDismiss_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapToDismiss_->addTarget<KWCommentsView>(self,
                                           [](KWCommentsView& view, platform::ui::GestureRecognizer& g) {
                                             if (g.state() == platform::ui::GestureRecognizer::Recognized)
                                               view.dismissActiveInput();
                                           });
  tapToDismiss_->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(self));
  // Touches still reach the rows and buttons under the tap, so closing the input doesn't swallow
  // them.
  tapToDismiss_->setCancelsTouchesInView(false);
  addGestureRecognizer(tapToDismiss_);
  // Theme and constraints use the table and the bar, so both must exist by now. Registration for
  // theme changes comes last, when configureTheme can run at any moment.
  configureTheme();
  configureConstraints();
  kwRegisterThemeable(context_, std::static_pointer_cast<KWThemeable>(self));
}

// Null once the hub is gone. Callers look the manager up each time instead of keeping it, and skip
// their work without it.
std::shared_ptr<KWCommentManager> KWCommentsView::manager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<KWCommentManager>() : nullptr;
}

// Without a theme the table keeps the background it has. Reply mode paints its own colour, while
// list mode stays clear and lets the page behind show.
void KWCommentsView::configureTheme() {
  auto theme = kwAppThemeOf(context_);
  if (!theme) return;
  tableView_->setBackgroundColor(commentType_ == 1 ? theme->comment()->colorCommentReplyBG()
                                                   : platform::Color::clear());
}

// Rebuilds the layout from the present state. The inset and the bar's height are read as plain
// numbers here, so a change of keyboard, bar height or showBottomBar_ takes effect only with
// another call.
void KWCommentsView::configureConstraints() {
  auto* self = this;
  const bool bottomBar = showBottomBar_;
  tableView_->remakeConstraints([&](platform::ui::ConstraintMaker& make) {
    make.leading().trailing().top().equalTo(self);
    // With a bottom bar the table gets its lower edge from the bar, which sits between the table
    // and the view's bottom. Without one the table fills the view.
    if (!bottomBar) make.bottom().equalTo(self);
  });
  auto table = tableView_;
  contentView_->remakeConstraints([&](platform::ui::ConstraintMaker& make) { make.edges().equalTo(table); });
  double inset = 0;
  if (bottomBar) {
    const double screenHeight = platform::ui::Screen::main().bounds().height();
    double below = 0;
    // How far the view's bottom lies below the screen's, negative when it ends higher up. Adding
    // the keyboard height gives the part of the view that is covered: on a screen 800 high, a view
    // ending at 700 with a keyboard of 300 gives -100 + 300 = 200.
    if (window()) below = convertRect(bounds(), nullptr).maxY() - screenHeight;
    below += entryBar_->keyboardH();
    // The larger of the two, not their sum: a bar raised above the keyboard is already clear of
    // the safe area. With the keyboard closed the safe area normally decides.
    inset = std::max(below, safeAreaInsets().bottom);
  }
  const double height = entryBar_->requiredHeight();
  entryBar_->remakeConstraints([&](platform::ui::ConstraintMaker& make) {
    // The bar hangs under the table in both cases. Without a bottom bar the table already ends at
    // the view's lower edge, so the bar falls outside the view's bounds.
    make.top().equalTo(platform::ui::anchors(table).bottom());
    make.leading().trailing().equalTo(self);
    make.height().equalTo(height);
    if (bottomBar) make.bottom().equalTo(self).offset(-inset);
  });
}

void KWCommentsView::layoutSubviews() {
  View::layoutSubviews();
  // Rows measure themselves for the table's width: a list built before the
  // view had its size is measured again once it has one.
  const double width = tableView_->bounds().width();
  if (width != measuredWidth_) {
    // Stored before the reload, so that a layout pass caused by the reload finds the same width
    // and doesn't reload again. Changes of height alone, such as a rising keyboard, leave the rows
    // as they are.
    measuredWidth_ = width;
    tableView_->reloadData();
  }
}

void KWCommentsView::setShowBottomBar(bool show) {
  showBottomBar_ = show;
  configureConstraints();
  layoutIfNeeded();
}

// The colour that continues the view's lower edge: the bar's when it is shown, else the one
// configureTheme gives the table in the same mode.
platform::Color KWCommentsView::bottomBarColor() const {
  if (showBottomBar_) return entryBar_->currentBackgroundColor();
  if (commentType_ == 1) {
    if (auto theme = kwAppThemeOf(context_)) return theme->comment()->colorCommentReplyBG();
  }
  return platform::Color::clear();
}

void KWCommentsView::dismissActiveInput() {
  // The draft is read before the input closes, while the bar still has it. Without a manager the
  // input closes all the same.
  if (auto comments = manager()) comments->saveCommentDraft(entryBar_->currentDraft());
  entryBar_->dismissActiveInput();
}

// Opens the input at once when a root comment has no replies yet. In list mode replyDatasource_ is
// null and nothing happens.
void KWCommentsView::showKeyboardIfNeeded() {
  if (replyDatasource_ && replyDatasource_->isListReplyEmpty()) entryBar_->toggleDefaultCommentInput();
}

// The view has no navigation controller of its own and asks the delegate each time. If the
// delegate or its controller is gone, the push is dropped.
void KWCommentsView::pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller) {
  auto d = delegate_.lock();
  auto* nav = d ? d->navigationControllerForCommentsView(*this) : nullptr;
  if (nav) nav->pushViewController(controller, true);
}

void KWCommentsView::popViewController() {
  auto d = delegate_.lock();
  auto* nav = d ? d->navigationControllerForCommentsView(*this) : nullptr;
  if (nav) nav->popViewController(true);
}

// This HUD and the error one sit on contentView_, and hideHUD clears that same view. The loading
// HUDs of the datasource and the entry bar sit on the whole view and have their own hide calls, so
// a show must be paired with the hide for its host.
void KWCommentsView::showLoadingHUD() {
  hudShowLoadingInView(*contentView_);
  keepHUDFittedTo(*contentView_);
}
void KWCommentsView::hideHUD() {
  hudHideInView(*contentView_);
}
void KWCommentsView::showErrorHud(const std::string& text) {
  hudShowErrorInView(*contentView_, text);
  keepHUDFittedTo(*contentView_);
}
void KWCommentsView::commentDatasourceRequireShowLoading(RZElementsDatasource&) {
  hudShowLoadingInViewWithoutTimeout(*this);
  keepHUDFittedTo(*this);
}
void KWCommentsView::commentDatasourceRequireHideLoading(RZElementsDatasource&) {
  hudHideInView(*this);
}

void KWCommentsView::commentDatasourceDidScrollToTop(RZElementsDatasource&) {
  if (auto d = delegate_.lock()) d->commentsViewDidScrollToTop(*this);
}

void KWCommentsView::commentDatasourceCommentDidNavToReply(RZElementsDatasource&,
                                                           const KWCommentPtr& comment) {
  if (!comment) return;
  pushViewController(KWCommentReplyViewController::initWithRootComment(comment, threadID_, context_));
}

// The bar a reply is typed into: the view's own when shown, else the one the delegate lends. It
// can be null, and the borrowed pointer isn't owned, so it is asked for again at each use and not
// kept across a request.
KWCommentEntryBar* KWCommentsView::targetEntryBar() {
  if (showBottomBar_) return entryBar_.get();
  auto d = delegate_.lock();
  return d ? d->commentsViewAssociatedEntryBar(*this) : nullptr;
}

// Presents from the frontmost controller, since this view is not a controller. Without the
// services or such a controller no alert appears.
void KWCommentsView::handleError(const platform::Error& error) {
  const auto& services = environment_.services;
  auto* front = services ? services->frontMostPresentedViewController() : nullptr;
  if (front)
    front->presentViewController(
        KWAlertViewController::alertWithErrorMessage(KWCommentErrorHelper::errorMessageFromError(error)),
        true);
}

void KWCommentsView::commentDatasourceCommentDidTriggerReply(RZElementsDatasource&,
                                                             const std::shared_ptr<KWCommentContent>& item) {
  if (!item) return;
  auto hub = context_.lockHub();
  // A missing hub counts as a guest. The login's result is ignored, so the reply input doesn't
  // open by itself afterwards and the user has to tap reply again.
  if (!hub || hub->sessionType() != KWSessionTypeUser) {
    const auto& services = environment_.services;
    if (services) services->presentLoginViewControllerForGuest().subscribe([](const rx::Unit&) {}).detach();
    return;
  }
  auto opts = std::make_shared<KWCommentCreateOpts>();
  opts->maxWordLimit = 300;
  // Type 0 is a comment and type 1 a reply to one; other types are ignored. The draft ID names
  // both levels: replying to comment 7 gives (thread, 7, 0), replying to reply 9 under it gives
  // (thread, 7, 9), so the two drafts stay apart.
  if (item->type() == 0) {
    opts->draftID = KWCommentDraftID(threadID_, item->commentID, 0);
  } else if (item->type() == 1) {
    opts->replyTag = item->userDisplayName;
    opts->draftID = KWCommentDraftID(threadID_, rootComment_ ? rootComment_->commentID : 0, item->commentID);
  } else {
    return;
  }
  std::weak_ptr<KWCommentsView> weak = platform::weakSelf(this);
  const auto draftID = opts->draftID;
  // Holds the view weakly because the options go to the entry bar, which the view may own; a
  // strong capture would form a cycle. The item and the draft ID are captured by value, as they
  // must outlast this call.
  opts->sendBlock = [weak, item, draftID](const std::shared_ptr<platform::ui::View>& view,
                                          const KWCommentCreateParams& sent) {
    auto self = weak.lock();
    auto comments = self ? self->manager() : nullptr;
    if (!comments) return;
    KWCommentCreateParams params = sent;
    // The target object is set here from the view's own ID, whatever the bar put into the
    // parameters.
    params.objectID = self->threadID_;
    // The HUD goes on the view the bar hands over, or on this one when it gives none. The
    // callbacks keep it weakly, so a pending request doesn't hold a closed input alive.
    std::shared_ptr<platform::ui::View> hudView = view ? view : self;
    hudShowLoadingInView(*hudView);
    keepHUDFittedTo(*hudView);
    std::weak_ptr<platform::ui::View> weakHud = hudView;
    rx::Signal<KWCommentReplyPtr> request =
        item->type() == 0
            ? comments->requestCreateCommentReplyWithParams(params, std::static_pointer_cast<KWComment>(item))
            : comments->requestCreateCommentReplyWithParams(params, self->rootComment_,
                                                            std::static_pointer_cast<KWCommentReply>(item));
    request.subscribe(
        self->lifetime_,
        [weak, weakHud, draftID](const KWCommentReplyPtr& reply) {
          auto me = weak.lock();
          // The HUD is hidden before the test of me, so its removal doesn't depend on this view
          // still being there.
          if (auto hud = weakHud.lock()) hudHideInView(*hud);
          if (!me) return;
          if (auto* bar = me->targetEntryBar()) bar->dismissActiveInput();
          if (me->replyDatasource_) me->replyDatasource_->scrollToReply(reply);
          // Uses the ID captured at the start, since the bar may have moved on to another draft by
          // the time the answer arrives.
          if (auto m = me->manager()) m->clearDraftForID(draftID);
        },
        [weak, weakHud](const platform::Error& error) {
          auto me = weak.lock();
          if (auto hud = weakHud.lock()) hudHideInView(*hud);
          if (!me) return;
          if (auto* bar = me->targetEntryBar()) {
            // Saves before dismissing, so the text the user typed is still in the bar when it is
            // read.
            if (auto m = me->manager()) m->saveCommentDraft(bar->currentDraft());
            bar->dismissActiveInput();
          }
          me->handleError(error);
        });
  };
  if (auto* bar = targetEntryBar()) bar->toggleCommentInputWithOpts(opts);
}

void KWCommentsView::commentEntryBarRequireFrameChange(KWCommentEntryBar&) {
  configureConstraints();
  layoutIfNeeded();
}

// The delegate returns a raw pointer; shared() turns it into an owning one for the bar. Null means
// there is no view to present in.
std::shared_ptr<platform::ui::View> KWCommentsView::commentEntryBarNeedsPresentorView(KWCommentEntryBar&) {
  auto d = delegate_.lock();
  auto* view = d ? d->commentViewNeedsPresentorView(*this) : nullptr;
  return view ? view->shared() : nullptr;
}

void KWCommentsView::commentEntryBarRequireShowLoading(KWCommentEntryBar&) {
  hudShowLoadingInViewWithoutTimeout(*this);
  keepHUDFittedTo(*this);
}

void KWCommentsView::commentEntryBarRequireHideLoading(KWCommentEntryBar&) {
  hudHideInView(*this);
}

// Shown in the window so that it doesn't depend on this view's size or position. Nothing appears
// while the view is in no window.
void KWCommentsView::commentEntryBarShowSuccessHudWithText(KWCommentEntryBar&, const std::string& text) {
  if (auto* w = window()) hudShowSuccessInView(*w, text);
}

// Restrains only the view's own tap; other recognizers begin as usual. The tap begins only while
// the bar's inputState is 1 and the point lies outside the bar, so touches on the bar itself don't
// close the input.
bool KWCommentsView::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  if (&recognizer != tapToDismiss_.get()) return true;
  if (entryBar_->inputState() != 1) return false;
  // The point is taken in this view's coordinates because the bar's frame is given in those of its
  // parent, which is this view.
  const auto point = recognizer.locationInView(this);
  return !entryBar_->frame().contains(point);
}

}  // namespace tolvan
