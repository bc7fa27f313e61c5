/*
 * Joins a posted tab and a drafts tab under one bar and keeps bar, tabs and delete panel in the
 * same mode. create() makes the two tabs, and viewDidLoad builds the panel and wires taps and
 * count changes. setMode stores the mode, hands it to the bar and both tabs, then animates
 * layoutMyself, which derives the frames from mode_. A deletion collects ticks from both tabs and
 * returns to list mode when its signal completes. Closures hold the screen weakly, because the
 * screen itself holds their subscriptions.
 */
#include "forum/screens/KWMyThreadsViewController.h"

#include "forum/KWForumManager.h"
#include "forum/screens/KWForumDraftViewController.h"
#include "forum/screens/KWForumMyThreadsViewController.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWMyThreadsNavBar.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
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
constexpr double kDeleteAreaPadding = 16;
// The same height serves as the panel's size and as the space the pages lose in select mode, so
// the two cannot drift apart.
double deleteAreaHeight() {
  return KWThemeRoundActionButton::actionButtonHeight() + 2 * kDeleteAreaPadding;
}
}  // namespace

std::shared_ptr<KWMyThreadsViewController> KWMyThreadsViewController::create(KWScreenContext context,
                                                                             KWForumOpts opts) {
  auto screen = KWViewController::make<KWMyThreadsViewController>(context, opts);
  screen->draftsVC_ = KWForumDraftViewController::create(context, opts, false);
  screen->postedVC_ = KWForumMyThreadsViewController::create(context, opts);
  screen->postedVC_->setTitle(kwPhraseOf(context, "ky_posted"));
  // The order matters: posted is index 0 and drafts index 1, and refreshNavBarState and
  // selectAllThreads take any index other than 0 for drafts.
  screen->setSegmentVCs({screen->postedVC_, screen->draftsVC_});
  return screen;
}

KWMyThreadsViewController::KWMyThreadsViewController(KWScreenContext context, KWForumOpts opts)
    : context_(std::move(context)), opts_(std::move(opts)) {
  setTitlePhrase("ky_my_articles");
}

KWMyThreadsViewController::~KWMyThreadsViewController() = default;

// Made on first use, because setMode may need the bar before the view has loaded. The title is
// read at that moment.
const std::shared_ptr<KWMyThreadsNavBar>& KWMyThreadsViewController::navBar() {
  if (!navBar_) navBar_ = KWMyThreadsNavBar::create(title());
  return navBar_;
}

void KWMyThreadsViewController::viewDidLoad() {
  KWSegmentedViewController::viewDidLoad();
  // A strong capture would form a cycle: the screen owns the subscriptions, and they own the
  // closures.
  auto weak = platform::weakSelf(this);
  view()->addSubview(navBar());
  deleteBtnCntr_ = std::make_shared<platform::ui::View>();
  deleteBtnCntrDivider_ = std::make_shared<platform::ui::View>();
  deleteButton_ = std::make_shared<platform::ui::Button>();
  deleteButton_->setTitle(kwPhraseOf(context_, "ky_action_delete"));
  KWThemeRoundActionButton::themeActionButton(*deleteButton_);
  deleteButton_->setAccessibilityIdentifier(kDeleteButtonID);
  deleteTap_ = deleteButton_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto s = weak.lock()) s->deleteSelectedThreads();
  });
  deleteBtnCntr_->addSubview(deleteBtnCntrDivider_);
  deleteBtnCntr_->addSubview(deleteButton_);
  view()->addSubview(deleteBtnCntr_);

  auto nav = context_.port<KWForumNavigation>();
  // The navigation port is held weakly and opts is copied, so opening a draft needs nothing from
  // this screen and does not prolong the port's life.
  std::weak_ptr<KWForumNavigation> weakNav = nav;
  const auto opts = opts_;
  drafts_ = draftsVC_->didSelectThread().subscribeNext([weakNav, opts](const KWForumThread& draft) {
    if (auto n = weakNav.lock()) kw_subscribeEmpty(n->navigateToForumThreadDraftFromDraftVC(draft, opts));
  });
  backTap_ = navBar_->backBtn().addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    auto s = weak.lock();
    // The locked s keeps the screen alive while it is being popped. With no navigation controller
    // the tap does nothing.
    if (auto* navigation = s ? s->navigationController() : nullptr) navigation->popViewController(true);
  });
  rightTap_ = navBar_->rightBtn().addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto s = weak.lock())
      s->setMode(s->mode_ == KWMyThreadsModeList ? KWMyThreadsModeSelect : KWMyThreadsModeList);
  });
  // The count itself is ignored. Either tab's change is just a signal to look again at the
  // datasource of the tab that is showing.
  counts_ = draftsVC_->didUpdateThreadCount()
                .merge(postedVC_->didUpdateThreadCount())
                .subscribeNext([weak](const uint64_t&) {
                  if (auto s = weak.lock()) s->refreshNavBarState();
                });
  // Needed here even if theming ran earlier, since configureTheme stops before the panel colours
  // until deleteBtnCntr_ exists.
  configureTheme();
  refreshNavBarState();
}

void KWMyThreadsViewController::segmentedHeaderViewDidUpdateSelectedIndex(KWSegmentedHeaderView&, int64_t) {
  refreshNavBarState();
}

void KWMyThreadsViewController::configureTheme() {
  KWSegmentedViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  if (!theme || !deleteBtnCntr_) return;
  const auto& common = *theme->common();
  if (contentContainer()) contentContainer()->setBackgroundColor(common.bgColor());
  deleteBtnCntr_->setBackgroundColor(common.bgColor());
  deleteBtnCntrDivider_->setBackgroundColor(common.cellSeparatorColor());
}

void KWMyThreadsViewController::refreshNavBarState() {
  if (!navBar_) return;
  std::shared_ptr<KWForumThreadListDatasource> shown =
      selectedIndex() != 0 ? draftsVC_->datasourceForCurrentMode() : postedVC_->datasourceForCurrentMode();
  const bool empty = !shown || shown->threads().empty();
  // The button hides just in list mode with nothing to select. In select mode it stays even when
  // the list is empty, as it is the way back out. A missing datasource counts as empty.
  navBar_->rightBtn().setHidden(mode_ == KWMyThreadsModeList && empty);
}

// mode_ is set first because layoutMyself reads it inside the animation. Before the view has
// loaded the call still reaches the bar and both tabs, and the layout returns at its guard.
void KWMyThreadsViewController::setMode(uint32_t mode) {
  mode_ = mode;
  navBar()->setMode(mode);
  draftsVC_->setMode(mode);
  postedVC_->setMode(mode);
  auto weak = platform::weakSelf(this);
  // Frames assigned inside the block are animated, which moves the panel between the bottom edge
  // and its place above it.
  platform::ui::View::animate(0.3, [weak] {
    if (auto s = weak.lock()) s->layoutMyself();
  });
}

// This ticks the showing tab alone, whereas deleteSelectedThreads gathers from both.
void KWMyThreadsViewController::selectAllThreads() {
  if (selectedIndex() != 0)
    draftsVC_->selectAllThreads();
  else
    postedVC_->selectAllThreads();
}

void KWMyThreadsViewController::deleteSelectedThreads() {
  std::vector<KWForumThreadObjectID> ids;
  // Ticks left on the tab that is not showing count too; drafts come first in the list, then
  // posted threads.
  for (const auto& t : draftsVC_->selectedThreads()) ids.push_back(t.threadObjectID());
  for (const auto& t : postedVC_->selectedThreads()) ids.push_back(t.threadObjectID());
  if (ids.empty()) return;
  auto hub = context_.hub().lock();
  auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
  // Leaving before the HUD goes up matters: without a forum manager no callback would come to take
  // it down.
  if (!forum) return;
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  // The emitted value is ignored, and completion is what counts as success, even with no value
  // before it. On error the mode is left alone, which is what preserves the ticks.
  deletion_ = forum->deleteThreadsWithIDs(ids).subscribe(
      [](const rx::Unit&) {},
      [weak](const rx::Error&) {
        auto s = weak.lock();
        if (!s) return;
        hudHideInView(*s->view());
        hudShowErrorInView(*s->view(), kwPhraseOf(s->context_, "hud_process_request_error"));
      },
      [weak] {
        auto s = weak.lock();
        if (!s) return;
        s->setMode(KWMyThreadsModeList);
        hudHideInView(*s->view());
      });
}

void KWMyThreadsViewController::viewWillLayoutSubviews() {
  KWSegmentedViewController::viewWillLayoutSubviews();
  // Runs after the base class so that these frames are the ones that stay.
  layoutMyself();
}

void KWMyThreadsViewController::layoutMyself() {
  // setMode can arrive before the views exist, so any missing piece ends the layout here.
  if (!navBar_ || !headerView() || !contentContainer() || !deleteBtnCntr_) return;
  const Rect b = view()->bounds();
  const double W = b.width();
  const double px = KWTheme::pixel();
  const double A = deleteAreaHeight();
  navBar_->setFrame(Rect{0, 0, W, KWThemedNavigationBar::requiredHeight()});
  headerView()->setFrame(Rect{0, navBar_->frame().maxY(), W, headerView()->frame().height()});
  const double headerBottom = headerView()->frame().maxY();
  const bool select = mode_ == KWMyThreadsModeSelect;
  // In list mode the panel sits just below the visible area, at y equal to the view's height,
  // ready to slide up by A.
  deleteBtnCntr_->setFrame(Rect{0, select ? b.height() - A : b.height(), W, A});
  deleteButton_->setFrame(
      Rect{kDeleteAreaPadding, kDeleteAreaPadding, W - 2 * kDeleteAreaPadding, A - 2 * kDeleteAreaPadding});
  deleteBtnCntrDivider_->setFrame(Rect{0, 0, W, px});
  // The pages start one pixel under the header's lower edge, and that pixel is added back to the
  // height. With a view of 667, a header ending at 108, a pixel of 0.5 and A of 76, select mode
  // gives 483.5: from 107.5 to 591, exactly where the panel begins.
  const double areaH = b.height() - headerBottom + px - (select ? A : 0);
  contentContainer()->setFrame(Rect{0, headerBottom - px, W, std::max(0.0, areaH)});
  const Rect page = contentContainer()->bounds();
  const auto& pages = segmentVCs();
  // Pages lie side by side, so page i starts at i times the page width.
  for (size_t i = 0; i < pages.size(); ++i)
    pages[i]->view()->setFrame(Rect{page.width() * static_cast<double>(i), 0, page.width(), page.height()});
  contentContainer()->setContentSize({page.width() * static_cast<double>(pages.size()), page.height()});
  const int64_t selected = selectedIndex();
  // A new width moves the page origins, so the offset is set again. At a width of 375, index 1
  // gives an x of 375. An index outside the pages leaves the offset untouched.
  if (selected >= 0 && static_cast<size_t>(selected) < pages.size())
    contentContainer()->setContentOffset(pages[selected]->view()->frame().origin);
  view()->bringSubviewToFront(deleteBtnCntr_.get());
}

}  // namespace tolvan
