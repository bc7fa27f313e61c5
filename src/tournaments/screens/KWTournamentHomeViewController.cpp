/*
 * Wires two pages under a segment header and ties reloading and logging to how deeply the screen
 * is nested. The factory builds the controller and then its pages. Appearances afterwards arrive
 * by two separate paths, a signal from the root view and the controller's own viewDidAppear, and
 * the nest level in the options decides which of them acts. A level that is neither tab nor subtab
 * gets no reload and no record from this code.
 */
#include "tournaments/screens/KWTournamentHomeViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/ui/Screen.h"
#include "tournaments/data/KWTournamentAnalytics.h"
#include "tournaments/schedule/TournamentScheduleLogicHome.h"
#include "tournaments/screens/KWTournamentScreenServices.h"
#include "tournaments/screens/TournamentTeamListViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWRCTViewCycle.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan {

KWTournamentHomeViewController::KWTournamentHomeViewController(const KWTournamentOpts& opts,
                                                               KWScreenContext context)
    : opts_(opts), context_(std::move(context)) {}

std::shared_ptr<KWTournamentHomeViewController> KWTournamentHomeViewController::initWithTournamentOpts(
    const KWTournamentOpts& opts, KWScreenContext context) {
  auto home = KWViewController::make<KWTournamentHomeViewController>(opts, std::move(context));
  // The pages are made after construction because setUpPages takes a shared pointer to this
  // controller for the schedule's delegate, and no shared pointer owns the object while its
  // constructor runs.
  home->setUpPages();
  return home;
}

void KWTournamentHomeViewController::setUpPages() {
  auto logic = std::make_shared<TournamentScheduleLogicHome>(context_.hub(), opts_);
  auto self = platform::sharedSelf(this);
  scheduleVC_ = TournamentScheduleViewController::initWithLogic(
      logic, std::static_pointer_cast<TournamentScheduleViewControllerDelegate>(self), context_);
  scheduleVC_->setTitle(kwPhraseOf(context_, "ky_tournament_schedule"));
  teamListingVC_ = TournamentTeamListViewController::initWithGameID(opts_.gameID, context_);
  setSegmentVCs({scheduleVC_, teamListingVC_});
}

void KWTournamentHomeViewController::loadView() {
  auto root = std::make_shared<KWRCTViewCycle>();
  root->setFrame(platform::ui::Screen::main().bounds());
  // The controller holds the root view, whose signal holds this callback, so a strong capture
  // would keep both alive in a cycle.
  auto weak = platform::weakSelf(this);
  root->viewWillAppearSignal().subscribe(lifetime_, [weak](const rx::Unit&) {
    if (auto self = weak.lock()) self->hostViewWillAppear();
  });
  setView(root);
}

void KWTournamentHomeViewController::hostViewWillAppear() {
  if (opts_.nestLevel != KWGamePortalNestLevelTab) return;
  // The pointer stays null if setUpPages never ran; the view record is still logged then.
  if (scheduleVC_) scheduleVC_->reloadScheduleWithIsUserTriggerred(false);
  logView(kKWTournamentCalenderViewKey);
}

void KWTournamentHomeViewController::viewDidAppear(bool animated) {
  KWSegmentedViewController::viewDidAppear(animated);
  if (opts_.nestLevel == KWGamePortalNestLevelSubtab) logView(kKWTournamentHomeViewKey);
}

void KWTournamentHomeViewController::logView(const std::string& key) const {
  const uint32_t game = context_.port<KWTournamentScreenServices>()->portalGameID().value_or(0);
  context_.port<KWTournamentScreenServices>()->logAnalytics(KWAnalyticsWithGameID(game, key));
}

}  // namespace tolvan
