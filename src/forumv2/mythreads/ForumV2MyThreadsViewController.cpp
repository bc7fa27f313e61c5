/*
 * Shows the user's posted threads and drafts as two pages under one bar, with a selection mode
 * whose delete button acts on both pages. setMode() hands the mode to the bar and the pages, and
 * layoutContent() turns it into frames. A delete runs as two halves that share a counter and an
 * error, and the last to finish calls deleteEnded(). A picked draft opens in an editor, which
 * gives way to the new thread once it is sent. viewDidLoad() creates the bar and the delete views
 * through their getters before other methods use the fields directly.
 */
#include "forumv2/mythreads/ForumV2MyThreadsViewController.h"

#include <algorithm>

#include "forum/screens/KWMyThreadsNavBar.h"
#include "forumv2/ForumV2Attachment.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/editor/ForumV2EditorThreadCreateLogic.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/mythreads/ForumV2MyPostedThreadsViewController.h"
#include "forumv2/screens/ForumV2DraftsViewController.h"
#include "forumv2/screens/KWForumV2Navigation.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/ViewHud.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// The editor's attachment types for a draft: a poll draft stays a poll.
std::set<ForumV2AttachmentType> attachmentTypesForDraft(const ForumV2Draft& draft) {
  const auto payload = ForumV2DraftPayload(draft);
  // One vote is enough: a draft with a picture and a vote gets the vote type alone, and a draft
  // without any vote gets the defaults.
  for (const auto& attachment : payload.attachments.items())
    if (attachment.type() == ForumV2AttachmentType::vote) return {ForumV2AttachmentType::vote};
  return defaultAttachmentTypes();
}

}  // namespace

double ForumV2MyThreadsViewController::deleteBarHeight() {
  // layoutContent() takes the same two paddings off again, which leaves the button exactly its
  // action height.
  return KWThemeRoundActionButton::actionButtonHeight() + 2 * kDeleteBarPadding;
}

std::shared_ptr<ForumV2MyThreadsViewController> ForumV2MyThreadsViewController::create(
    KWScreenContext context, ForumV2Opts opts) {
  auto screen = KWViewController::make<ForumV2MyThreadsViewController>(context, opts);
  screen->postedVC_ = ForumV2MyPostedThreadsViewController::create(context, opts);
  screen->draftsVC_ =
      ForumV2DraftsViewController::create(context, std::make_shared<ForumV2Opts>(opts), false);
  // The order fixes the page indexes: posted threads are page 0 and drafts page 1.
  screen->setSegmentVCs({screen->postedVC_, screen->draftsVC_});
  return screen;
}

ForumV2MyThreadsViewController::ForumV2MyThreadsViewController(KWScreenContext context, ForumV2Opts opts)
    : context_(std::move(context)), forumOpts_(std::move(opts)) {
  setTitlePhrase("ky_my_articles");
}

ForumV2MyThreadsViewController::~ForumV2MyThreadsViewController() = default;

const std::shared_ptr<KWMyThreadsNavBar>& ForumV2MyThreadsViewController::navBar() {
  if (!navBar_) navBar_ = KWMyThreadsNavBar::create(title());
  return navBar_;
}

const std::shared_ptr<platform::ui::Button>& ForumV2MyThreadsViewController::deleteBtn() {
  if (!deleteBtn_) {
    deleteBtn_ = std::make_shared<platform::ui::Button>();
    deleteBtn_->setAccessibilityIdentifier(kDeleteButtonID);
  }
  return deleteBtn_;
}

const std::shared_ptr<platform::ui::View>& ForumV2MyThreadsViewController::deleteBtnCntr() {
  if (!deleteBtnCntr_) deleteBtnCntr_ = std::make_shared<platform::ui::View>();
  return deleteBtnCntr_;
}

const std::shared_ptr<platform::ui::View>& ForumV2MyThreadsViewController::deleteBtnCntrDivider() {
  if (!deleteBtnCntrDivider_) deleteBtnCntrDivider_ = std::make_shared<platform::ui::View>();
  return deleteBtnCntrDivider_;
}

void ForumV2MyThreadsViewController::viewDidLoad() {
  KWSegmentedViewController::viewDidLoad();
  // The bar is built on first use with the title of that moment, so the text is set again in case
  // the title has changed since.
  navBar()->titleLabel().setText(title());
  view()->addSubview(navBar());
  view()->addSubview(deleteBtnCntr());
  // This call goes through the getter because it creates the button; the lines after it rely on
  // the field being set.
  deleteBtn()->setTitle(kwPhraseOf(context_, "ky_action_delete"));
  auto weak = platform::weakSelf(this);
  deleteTap_ = deleteBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->deleteSelectedThreads();
  });
  KWThemeRoundActionButton::themeActionButton(*deleteBtn_);
  deleteBtnCntr_->addSubview(deleteBtn_);
  deleteBtnCntr_->addSubview(deleteBtnCntrDivider());
  configureTheme();
  bindControls();
}

void ForumV2MyThreadsViewController::configureTheme() {
  KWSegmentedViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  // The theme can be applied before the delete bar exists. Nothing is coloured then, and
  // viewDidLoad() calls this again after building the bar.
  if (!theme || !deleteBtnCntr_ || !deleteBtnCntrDivider_) return;
  const auto& common = *theme->common();
  if (contentContainer()) contentContainer()->setBackgroundColor(common.bgColor());
  deleteBtnCntr_->setBackgroundColor(common.bgColor());
  deleteBtnCntrDivider_->setBackgroundColor(common.cellSeparatorColor());
}

void ForumV2MyThreadsViewController::bindControls() {
  // The screen owns these subscriptions, so their callbacks hold it weakly to avoid a cycle.
  auto weak = platform::weakSelf(this);
  backTap_ = navBar_->backBtn().addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    auto self = weak.lock();
    if (auto* navigation = self ? self->navigationController() : nullptr) navigation->popViewController(true);
  });
  rightTap_ = navBar_->rightBtn().addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto self = weak.lock()) self->setMode(self->mode_ == 0 ? 1 : 0);
  });
  drafts_ = draftsVC_->didSelectDraft().observeValues([weak](const ForumV2Draft& draft) {
    if (auto self = weak.lock()) self->openDraft(draft);
  });
}

void ForumV2MyThreadsViewController::viewWillLayoutSubviews() {
  KWSegmentedViewController::viewWillLayoutSubviews();
  layoutContent();
}

void ForumV2MyThreadsViewController::layoutContent() {
  // Layout needs all of these views, and a pass that comes before viewDidLoad() has made them
  // leaves the frames alone.
  if (!navBar_ || !headerView() || !contentContainer() || !deleteBtnCntr_ || !deleteBtn_) return;
  const Rect b = view()->bounds();
  const double W = b.width(), H = b.height();
  const double px = KWTheme::pixel();
  const double B = deleteBarHeight();
  navBar_->setFrame(Rect{0, 0, W, KWThemedNavigationBar::requiredHeight()});
  headerView()->setFrame(Rect{0, navBar_->frame().maxY(), W, headerView()->frame().height()});
  const double headerBottom = headerView()->frame().maxY();
  const bool selecting = mode_ == 1;
  // Outside selection mode the bar sits just below the bottom edge, so changing the mode inside an
  // animation slides it in or out.
  deleteBtnCntr_->setFrame(Rect{0, selecting ? H - B : H, W, B});
  deleteBtn_->setFrame(
      Rect{kDeleteBarPadding, kDeleteBarPadding, W - 2 * kDeleteBarPadding, B - 2 * kDeleteBarPadding});
  // The pages start one pixel higher, under the header's lower edge, and the extra pixel makes up
  // for it. With H 800, the header ending at 100, px 0.5 and B 60, the top is 99.5 and the height
  // 640.5 while selecting, which ends at 740 where the bar begins; otherwise the height is 700.5
  // and ends at 800.
  const double pagesHeight = H - headerBottom + px - (selecting ? B : 0);
  contentContainer()->setFrame(Rect{0, headerBottom - px, W, std::max(0.0, pagesHeight)});
  deleteBtnCntrDivider_->setFrame(Rect{0, 0, W, px});
  const Rect area = contentContainer()->bounds();
  const auto& pages = segmentVCs();
  for (size_t i = 0; i < pages.size(); ++i)
    pages[i]->view()->setFrame(Rect{area.width() * static_cast<double>(i), 0, area.width(), area.height()});
  contentContainer()->setContentSize({area.width() * static_cast<double>(pages.size()), area.height()});
  const int64_t selected = selectedIndex();
  // Puts the selected page back in view after a width change: at width 400, page 1 needs offset
  // 400. The index is signed, so a negative one is ruled out before the cast.
  if (selected >= 0 && static_cast<size_t>(selected) < pages.size())
    contentContainer()->setContentOffset(pages[static_cast<size_t>(selected)]->view()->frame().origin);
  view()->bringSubviewToFront(deleteBtnCntr_.get());
}

void ForumV2MyThreadsViewController::setMode(uint32_t mode) {
  // Set before the animation because layoutContent() reads it to place the delete bar.
  mode_ = mode;
  navBar()->setMode(mode);
  postedVC_->setMode(mode);
  draftsVC_->setMode(mode);
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(0.3, [weak] {
    if (auto self = weak.lock()) self->layoutContent();
  });
}

void ForumV2MyThreadsViewController::openDraft(const ForumV2Draft& draft) {
  auto logic = std::make_shared<ForumV2EditorThreadCreateFromDraftLogic>(context_, draft);
  auto editor = ForumV2EditorViewController::create(context_, logic, attachmentTypesForDraft(draft));
  auto services = context_.port<ForumV2EditorServices>();
  // The front-most controller is preferred and this screen's own is the fallback. With neither,
  // the editor is dropped before anything subscribes to it.
  platform::ui::NavigationController* nav = services ? services->frontMostNavigationController() : nullptr;
  if (!nav) nav = navigationController();
  if (!nav) return;
  auto weak = platform::weakSelf(this);
  std::weak_ptr<ForumV2EditorViewController> weakEditor = editor;
  // Copied out so that the callback takes the forum id by value.
  const uint64_t forumID = forumOpts_.forumID();
  // Only the first thread sent counts; the editor is gone after it.
  auto handled = std::make_shared<bool>(false);
  // Subscribing comes before the push, so a send cannot be missed. The flag is shared because a
  // lambda cannot change a plain copy it captured by value unless it is mutable.
  editorSent_ =
      logic->didSend().observeValues([weak, weakEditor, forumID, handled](const uint64_t& threadID) {
        auto self = weak.lock();
        if (!self || *handled) return;
        *handled = true;
        // Only an editor still on top is popped; otherwise the pop would remove some other screen.
        // It happens before the thread opens, since a thread pushed on the same controller would
        // cover the editor and make this check fail.
        if (auto shown = weakEditor.lock())
          if (auto* navigation = shown->navigationController();
              navigation && navigation->topViewController() == shown.get())
            navigation->popViewController(true);
        if (auto threads = self->context_.port<KWForumV2Navigation>())
          kw_subscribeEmpty(threads->navigateToForumV2ThreadWithThreadID(ForumV2ThreadID(forumID, threadID)));
      });
  nav->pushViewController(editor, true);
}

void ForumV2MyThreadsViewController::deleteSelectedThreads() {
  // The counter and the error are shared by both halves, so a second delete started meanwhile
  // would mix its results with the first.
  if (deleting_) return;
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  if (!manager) return;
  std::vector<uint64_t> threadIDs;
  for (const auto& thread : postedVC_->selectedThreads()) threadIDs.push_back(thread.threadID);
  auto drafts = manager->deleteDrafts(forumOpts_.forumID(), draftsVC_->selectedDrafts());
  auto threads = manager->deleteThreads(forumOpts_.forumID(), std::move(threadIDs));
  deleting_ = true;
  // Set before either half starts: a half may finish inside start(), and the count must then drop
  // to 1 and not end the delete early.
  halvesRunning_ = 2;
  deleteError_.reset();
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  // Each half runs to its end, so the screen knows what was done when it answers.
  auto half = [weak]() -> rx::EventObserver<Ok, platform::Error> {
    // Each of the three endings takes one off the counter, and the first error is kept. If the
    // drafts complete, 2 becomes 1; if the threads then fail, the error is stored and 0 calls
    // deleteEnded(), which takes the error path.
    return {.failed =
                [weak](const platform::Error& e) {
                  auto self = weak.lock();
                  if (!self) return;
                  if (!self->deleteError_) self->deleteError_ = e;
                  if (--self->halvesRunning_ == 0) self->deleteEnded();
                },
            .completed =
                [weak] {
                  auto self = weak.lock();
                  if (self && --self->halvesRunning_ == 0) self->deleteEnded();
                },
            .interrupted =
                [weak] {
                  auto self = weak.lock();
                  if (!self) return;
                  // An interruption carries no error, so one is made here; without it a cut-off
                  // half would count as a success and its rows would be removed.
                  if (!self->deleteError_) self->deleteError_ = platform::Error("ForumV2MyThreads", 1);
                  if (--self->halvesRunning_ == 0) self->deleteEnded();
                }};
  };
  deleteDrafts_ = drafts.start(half());
  deleteThreads_ = threads.start(half());
}

void ForumV2MyThreadsViewController::deleteEnded() {
  deleting_ = false;
  hudHideInView(*view());
  if (!deleteError_) {
    // The ticked rows must go before setMode(0), because the posted page has no selection in
    // normal mode.
    postedVC_->removeSelectedThreads();
    draftsVC_->removeSelectedDrafts();
    setMode(0);
    return;
  }
  hudShowErrorInView(*view(), kwPhraseOf(context_, "ky_error_unknown"));
  // Part of it may be done: both pages show again what the forum and the device hold.
  postedVC_->reloadFromForum();
  // The mode is left as it was on this path, and the empty observer means the outcome of the
  // reload is not watched.
  draftsReload_ = draftsVC_->datasource()->syncAndReloadDrafts().start({});
}

}  // namespace tolvan
