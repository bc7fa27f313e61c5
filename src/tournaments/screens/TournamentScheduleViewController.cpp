/*
 * Shows a tournament schedule in a table, with a floating badge that scrolls back to an anchor row
 * or reloads. The datasource, created in viewDidLoad, fills the table from the logic object and
 * reports back through delegate calls. Those show or hide the loading HUD, change the badge's
 * face, or pass taps on to the screen services. The first layout pass with a datasource refreshes
 * it and scrolls to the anchor, once.
 */
#include "tournaments/screens/TournamentScheduleViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tournaments/schedule/TournamentScheduleLogic.h"
#include "tournaments/screens/KWTournamentBackToAnchorBtn.h"
#include "tournaments/screens/KWTournamentPIPViewingRecord.h"
#include "tournaments/screens/KWTournamentScreenServices.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using Results = std::shared_ptr<const KWTournamentScheduleResultsObject>;

// The table and the badge are created here and not in viewDidLoad, so that an inset can be set
// before the view is loaded.
TournamentScheduleViewController::TournamentScheduleViewController(
    std::shared_ptr<TournamentScheduleLogic> logic,
    std::weak_ptr<TournamentScheduleViewControllerDelegate> delegate, KWScreenContext context)
    : delegate_(std::move(delegate)),
      context_(std::move(context)),
      tableView_(std::make_shared<platform::ui::TableView>()),
      logic_(std::move(logic)),
      btnBackToAnchor_(std::make_shared<KWTournamentBackToAnchorBtn>()) {}

TournamentScheduleViewController::~TournamentScheduleViewController() = default;

// viewDidLoad takes a shared pointer to this object, so instances have to be held by shared
// ownership, as they are here.
std::shared_ptr<TournamentScheduleViewController> TournamentScheduleViewController::initWithLogic(
    std::shared_ptr<TournamentScheduleLogic> logic,
    std::weak_ptr<TournamentScheduleViewControllerDelegate> delegate, KWScreenContext context) {
  return KWViewController::make<TournamentScheduleViewController>(std::move(logic), std::move(delegate),
                                                                  std::move(context));
}

// Before the view is loaded the inset is only stored and given to the table; the first layout pass
// then places the badge with it.
void TournamentScheduleViewController::setBottomSafeAreaInset(double inset) {
  bottomSafeAreaInset_ = inset;
  tableView_->setContentInset({0, 0, inset, 0});
  if (isViewLoaded()) layOutBadge();
}

void TournamentScheduleViewController::reloadScheduleWithIsUserTriggerred(bool isUserTriggered) {
  // A call before viewDidLoad is dropped, not kept for later.
  if (!datasource_) return;
  // The datasource's own handling does the work.
  datasource_->loadScheduleWithIsUserTriggered(isUserTriggered).subscribe(lifetime_, [](const Results&) {});
}

void TournamentScheduleViewController::didTapBackToAnchor() {
  if (!datasource_) return;
  // Without an anchor nothing was shown yet (a first load that failed): the
  // refresh face then reloads, the one way back to a schedule.
  if (btnBackToAnchor_->mode() != 1 && datasource_->anchor()) {
    datasource_->scrollToAnchorAnimated(true);
    return;
  }
  btnBackToAnchor_->setAnimation(1);
  auto weak = platform::weakSelf(this);
  // catchReturn turns a failed load into an empty result, so the callback runs and stops the spin
  // after a failure as well. The weak pointer keeps a pending load from holding the screen alive.
  datasource_->loadScheduleWithIsUserTriggered(true).catchReturn(Results()).subscribe(
      lifetime_, [weak](const Results&) {
        if (auto self = weak.lock()) self->btnBackToAnchor_->setAnimation(0);
      });
}

void TournamentScheduleViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  view()->addSubview(tableView_);
  auto self = platform::sharedSelf(this);
  datasource_ = TournamentScheduleDatasource::initWithTableView(
      tableView_, logic_, std::static_pointer_cast<TournamentScheduleDatasourceDelegate>(self));
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  auto weak = platform::weakSelf(this);
  // The controller owns the badge and the badge holds the recognizer, so a strong capture here
  // would form a cycle.
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto me = weak.lock()) me->didTapBackToAnchor();
  });
  btnBackToAnchor_->addGestureRecognizer(tap);
  // Added after the table, so that the badge lies on top of it.
  view()->addSubview(btnBackToAnchor_);
}

// Puts the badge's right edge kBadgeOverhang past the view's right edge. A bottom inset of 34
// lifts it by 34 points. It has to run again whenever the bounds, the inset or the badge's width
// change.
void TournamentScheduleViewController::layOutBadge() {
  const auto b = view()->bounds();
  const auto size = btnBackToAnchor_->intrinsicContentSize();
  const double height = KWTournamentBackToAnchorBtn::requiredHeight();
  btnBackToAnchor_->setFrame(platform::ui::Rect{b.width() + kBadgeOverhang - size.width,
                                                b.height() - (kBadgeBottom + bottomSafeAreaInset_) - height,
                                                size.width, height});
}

void TournamentScheduleViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
  layOutBadge();
  // The flag stays false while there is no datasource, so a later pass can still do the first
  // scroll.
  if (scrolledToAnchor_ || !datasource_) return;
  // The table gets its frame and layout before the refresh, and the rows are in place before the
  // scroll looks for the anchor.
  tableView_->layoutIfNeeded();
  datasource_->refresh();
  datasource_->scrollToAnchorAnimated(true);
  scrolledToAnchor_ = true;
}

void TournamentScheduleViewController::configureTheme() {
  KWViewController::configureTheme();
  tableView_->setBackgroundColor(kwAppThemeOf(context_)->common()->bgColor());
}

void TournamentScheduleViewController::tournamentScheduleDatasourceRequireShowLoading(
    TournamentScheduleDatasource&) {
  // This HUD has no timeout, so it relies on the matching hide call to go away.
  hudShowLoadingInViewWithoutTimeout(*this);
}

void TournamentScheduleViewController::tournamentScheduleDatasourceRequireHideLoading(
    TournamentScheduleDatasource&) {
  hudHideInView(*this);
}

void TournamentScheduleViewController::tournamentScheduleDatasourceRequireShowAnchor(
    TournamentScheduleDatasource&, uint32_t mode) {
  // A new mode can change the title and with it the badge's width, so the badge is placed again.
  btnBackToAnchor_->setMode(mode);
  layOutBadge();
}

void TournamentScheduleViewController::tournamentScheduleDatasourceDidTapTournamentMatch(
    TournamentScheduleDatasource&, const KWTournamentMatchBasicInfo& match,
    const KWTournamentBasicInfo& tournament) {
  // The row's entry goes along, so the match screen shows its teams and
  // score before the details arrive.
  context_.port<KWTournamentScreenServices>()->openMatchWithOpts(
      KWTournamentMatchOpts(logic_->gameID(), tournament.tournamentID, match));
}

void TournamentScheduleViewController::tournamentScheduleDatasourceDidTapTarpoForMatch(
    TournamentScheduleDatasource&, const KWTournamentMatchBasicInfo& match, platform::ui::View& triggerView) {
  auto* window = triggerView.window();
  // Without a window there are no window coordinates to give the player, so the tap is ignored.
  if (!window) return;
  auto play = std::make_shared<KWTVChannelPlayObject>();
  play->triggerRectInWindow = triggerView.convertRect(triggerView.bounds(), window);
  play->channelID = match.tarpoChannelID;
  play->viewingRecord = std::make_shared<KWTournamentPIPViewingRecord>(match.matchID);
  context_.port<KWTournamentScreenServices>()->presentPIPStreamPlay(play);
}

void TournamentScheduleViewController::tournamentScheduleDatasourceDidTapTournament(
    TournamentScheduleDatasource&, const KWTournamentBasicInfo& tournament) {
  context_.port<KWTournamentScreenServices>()->openTournament(tournament.tournamentID, logic_->gameID());
}

void TournamentScheduleViewController::tournamentScheduleDatasourceDidScroll(TournamentScheduleDatasource&,
                                                                             double distance) {
  // The delegate is held weakly; once it is gone, scroll reports are dropped.
  if (auto d = delegate_.lock()) d->tournamentScheduleViewControllerDidScroll(*this, distance);
}

}  // namespace tolvan
