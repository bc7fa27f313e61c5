#include "forum/screens/KWForumUserThreadsViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "forum/KWForumManager.h"
#include "forum/KWForumThread.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "hub/KWClientStream.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WeakSelf.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWWebLoadingView.h"
#include "ui/views/ViewHud.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

KWForumHeaderCollapseStep KWForumHeaderCollapseStep::forScroll(double p, double y, double H) {
  KWForumHeaderCollapseStep step;
  step.progression = p;
  if (H <= 0) return step;
  if (y >= 0) {
    if (p >= 1) return step;
    const double r = y / H;
    if (r <= 1 - p) return {p + r, 0.0, false};
    return {1.0, y - (1 - p) * H, true};
  }
  if (p <= 0) return step;
  const double r = -y / H;
  if (p - r >= 0) return {p - r, 0.0, false};
  return {0.0, y + p * H, true};
}

namespace {

double statusBarHeight() {
  const double h = platform::ui::Screen::main().statusBarHeight();
  return h <= 0 ? 20 : h;
}

}  // namespace

KWForumUserThreadsViewController::KWForumUserThreadsViewController(KWScreenContext context,
                                                                   KWForumUser followee, KWForumOpts opts)
    : context_(std::move(context)), followee_(std::move(followee)), opts_(std::move(opts)) {
  setTitle(followee_.name.value_or(""));
}

KWForumUserThreadsViewController::~KWForumUserThreadsViewController() = default;

std::shared_ptr<KWForumNavigation> KWForumUserThreadsViewController::navigation() const {
  return context_.port<KWForumNavigation>();
}

void KWForumUserThreadsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::ui::weakSelf(this);
  auto self = platform::sharedSelf(this);

  backBtn_ = KWLayoutableButton::backButton();
  backBtn_->setAccessibilityIdentifier(kBackButtonID);
  backTap_ = backBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto s = weak.lock()) s->didTapBackButton();
  });
  view()->addSubview(backBtn_);
  titleView_ = std::make_shared<platform::ui::Label>();
  titleView_->setTextAlignment(platform::ui::TextAlignment::Center);
  titleView_->setFont(KWTheme::boldFontOfSize(17));
  titleView_->setText(followee_.name.value_or(""));
  view()->addSubview(titleView_);
  navDivider_ = std::make_shared<platform::ui::View>();
  view()->addSubview(navDivider_);
  header_ = KWForumUserHeaderView::create(context_.hub(), navigation(), followee_,
                                          std::static_pointer_cast<KWForumUserHeaderViewDelegate>(self));
  view()->addSubview(header_);
  tableView_ = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  view()->addSubview(tableView_);
  headerDivider_ = std::make_shared<platform::ui::View>();
  view()->addSubview(headerDivider_);
  loadingView_ = KWWebLoadingView::create();
  view()->addSubview(loadingView_);
  view()->bringSubviewToFront(backBtn_.get());

  auto logic = std::make_shared<KWForumThreadListLogicUser>(context_.hub(), opts_.forumID, followee_.uid);
  logic->setShowUser(false);
  logic->setShowViewComment(true);
  logic->setSectionTitle(localizedPhraseForKey("ky_thread_list"));
  viewDidLayoutSubviews();
  datasource_ = KWForumThreadListDatasource::create(
      tableView_, logic, std::static_pointer_cast<KWForumThreadListDatasourceDelegate>(self), nullptr,
      navigation());
  tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(datasource_));
  tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(datasource_));
  datasource_->refresh();

  auto hub = context_.hub().lock();
  if (auto forum = hub ? hub->manager<KWForumManager>() : nullptr) {
    followers_ = forum->requestForumFollowers(followee_.uid, opts_.forumID)
                     .subscribe(
                         [weak](const std::optional<KWForumFollowers>& followers) {
                           auto s = weak.lock();
                           if (!s || !followers) return;
                           s->lastConfirmed_ = followers;
                           if (s->followsRunning_ == 0) s->header_->updateWithFollowers(*followers);
                         },
                         [](const rx::Error&) {});
  }
  configureTheme();
}

void KWForumUserThreadsViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  if (!header_) return;
  const Rect b = view()->bounds();
  const double S = statusBarHeight();
  const double W = b.width();
  const double p = topBarProgression_;
  const double H = KWForumUserHeaderView::desiredHeight();
  const double px = KWTheme::pixel();
  const double headerAlpha = std::max(0.0, 1 - 1.5 * p);
  backBtn_->setFrame(Rect{5, S + 5, 36, 36});
  titleView_->setFrame(Rect{41, S, std::max(0.0, W - 82), 40});
  titleView_->setAlpha(p);
  navDivider_->setFrame(Rect{0, S + 40, W, px});
  navDivider_->setAlpha(p);
  header_->setFrame(Rect{0, S + 40 + px - H * p, W, H});
  header_->setAlpha(headerAlpha);
  headerDivider_->setFrame(Rect{0, header_->frame().maxY(), W, px});
  headerDivider_->setAlpha(headerAlpha);
  tableView_->setFrame(Rect{0, headerDivider_->frame().maxY(), W, std::max(0.0, b.height() - (S + 41))});
  const auto size = KWWebLoadingView::desiredSize();
  loadingView_->setFrame(Rect{(W - size.width) / 2, (b.height() - size.height) / 2, size.width, size.height});
}

void KWForumUserThreadsViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = currentAppTheme();
  if (!theme || !tableView_) return;
  const auto& common = *theme->common();
  tableView_->setBackgroundColor(common.tableGapColor());
  view()->setBackgroundColor(common.bgColor());
  backBtn_->setTintColor(common.colorIconTint());
  titleView_->setTextColor(common.primaryTextColor());
  navDivider_->setBackgroundColor(common.separatorColor());
  headerDivider_->setBackgroundColor(common.cellSeparatorColor());
  if (datasource_) datasource_->refresh();
}

void KWForumUserThreadsViewController::didTapBackButton() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void KWForumUserThreadsViewController::forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&,
                                                                                const KWForumThread& thread) {
  if (auto nav = navigation())
    kw_subscribeEmpty(nav->navigateToForumThreadDetailWithThreadObjID(thread.threadObjectID()));
}

void KWForumUserThreadsViewController::forumThreadListDatasourceNeedsDisplayLoading(
    KWForumThreadListDatasource&) {
  if (loadingView_) loadingView_->startLoading();
}

void KWForumUserThreadsViewController::forumThreadListDatasourceNeedsHideLoading(
    KWForumThreadListDatasource&) {
  if (loadingView_) loadingView_->stopLoading();
}

void KWForumUserThreadsViewController::forumThreadListDatasourceUpdateWithThreadCount(
    KWForumThreadListDatasource&, uint64_t count) {
  if (header_) header_->updateThreadCount(count);
}

void KWForumUserThreadsViewController::setTableOffset(double y, double reported) {
  // The table's drag measures from where it began: moving the offset under
  // a finger moves the drag's origin with it, so the next report is only
  // the finger's further way.
  if (tableView_->isDragging()) {
    auto& pan = tableView_->panGestureRecognizer();
    auto t = pan.translationInView(tableView_.get());
    t.y += reported - y;
    pan.setTranslation(t, tableView_.get());
  }
  auto offset = tableView_->contentOffset();
  offset.y = y;
  tableView_->setContentOffset(offset);
}

bool KWForumUserThreadsViewController::forumThreadListDatasourceDidScroll(KWForumThreadListDatasource&) {
  if (!tableView_) return true;
  const double y = tableView_->contentOffset().y;
  const auto step =
      KWForumHeaderCollapseStep::forScroll(topBarProgression_, y, KWForumUserHeaderView::desiredHeight());
  const bool changed = step.progression != topBarProgression_ || step.offset.has_value();
  if (!changed) return step.listScrolls;
  // The progression is set before the offset moves: the table reports the
  // new offset at once, and that report must see the new state.
  topBarProgression_ = step.progression;
  if (step.offset && *step.offset != y) setTableOffset(*step.offset, y);
  view()->setNeedsLayout();
  return step.listScrolls;
}

void KWForumUserThreadsViewController::forumThreadListDatasourceDidScrollToTop(KWForumThreadListDatasource&) {
  topBarProgression_ = 0;
  view()->setNeedsLayout();
}

void KWForumUserThreadsViewController::forumUserHeaderViewNeedsShowLoading(KWForumUserHeaderView&) {
  hudShowLoadingInViewWithoutTimeout(*view());
}

void KWForumUserThreadsViewController::forumUserHeaderViewNeedsHideLoading(KWForumUserHeaderView&) {
  hudHideInView(*view());
}

void KWForumUserThreadsViewController::forumUserHeaderViewDidTapFollow(KWForumUserHeaderView&, bool follow) {
  auto hub = context_.hub().lock();
  auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
  if (!forum) return;
  auto weak = platform::ui::weakSelf(this);
  const uint64_t generation = ++followGeneration_;
  const auto asked = header_->followers();  // what this tap shows
  ++followsRunning_;
  auto settle = [weak, generation](bool accepted, const std::optional<KWForumFollowers>& state) {
    auto s = weak.lock();
    if (!s) return;
    --s->followsRunning_;
    if (accepted && generation > s->confirmedGeneration_) {
      s->confirmedGeneration_ = generation;
      s->lastConfirmed_ = state;
    }
    const bool latest = generation == s->followGeneration_;
    if (((!accepted && latest) || s->followsRunning_ == 0) && s->lastConfirmed_)
      s->header_->updateWithFollowers(*s->lastConfirmed_);
  };
  follows_.push_back(forum->requestFollow(follow, followee_.uid, opts_.forumID)
                         .take(1)
                         .subscribe([settle, asked](const nlohmann::json&) { settle(true, asked); },
                                    [settle](const rx::Error&) { settle(false, std::nullopt); }));
}

}  // namespace tolvan
