/*
 * Shows a game's teams as a list and opens a team when its row is tapped. The first request starts
 * as the page is made, possibly before its view exists, so the answer is kept in teamArr_ and the
 * rows are built from there whenever the view is ready. A pull to refresh asks again and goes
 * through the same didReceiveTeams, so both ways end in one rebuild. Callbacks hold the page
 * weakly and do nothing to it once it is gone.
 */
#include "tournaments/screens/TournamentTeamListViewController.h"

#include <any>

#include "hub/KWClientStream.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TableView.h"
#include "tournaments/data/KWTournamentManager.h"
#include "tournaments/screens/KWTournamentScreenServices.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWPullToRefresh.h"
#include "ui/views/ViewHud.h"
#include "webapi/KWRequestRetryConfig.h"
#include "webapi/KWRequestRetryHelper.h"

namespace tolvan {

using Teams = std::vector<KWTournamentTeam>;

TournamentTeamListViewController::TournamentTeamListViewController(uint32_t gameID, KWScreenContext context)
    : gameID_(gameID),
      context_(std::move(context)),
      teamPlaceholder_(platform::ui::ImageAssets::shared().named(kPlaceholderImage)) {
  setTitlePhrase("ky_team_listing");
}

// The retry configuration made in startFirstRequest holds this signal, so it learns here that the
// page has gone.
TournamentTeamListViewController::~TournamentTeamListViewController() {
  released_.sendNext(rx::Unit());
  released_.sendCompleted();
}

std::shared_ptr<TournamentTeamListViewController> TournamentTeamListViewController::initWithGameID(
    uint32_t gameID, KWScreenContext context) {
  auto page = KWViewController::make<TournamentTeamListViewController>(gameID, std::move(context));
  // Called after construction because the callbacks need a weak reference, which requires a page
  // already owned by a shared pointer.
  page->startFirstRequest();
  return page;
}

// Gives null once the hub is gone, so callers have to check before asking for teams.
std::shared_ptr<KWTournamentManager> TournamentTeamListViewController::manager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<KWTournamentManager>() : nullptr;
}

void TournamentTeamListViewController::startFirstRequest() {
  auto weak = platform::weakSelf(this);
  // The helper works with std::any, so the teams are wrapped here and unwrapped in the
  // subscription. Returning nullopt means that there is nothing to request, as the page or the
  // manager is gone.
  retryHelper_ = KWRequestRetryHelper::create(
      [weak]() -> std::optional<rx::Signal<std::any>> {
        auto self = weak.lock();
        auto tournaments = self ? self->manager() : nullptr;
        if (!tournaments) return std::nullopt;
        return tournaments->requesetTournamentTeamArrForGame(self->gameID_, false)
            .map([](const Teams& teams) { return std::any(teams); });
      },
      std::make_shared<KWRequestRetryConfigReachability>(released_.signal()), {}, {});
  // Subscribed before startRequest, so an answer that comes at once isn't missed.
  retryHelper_->signal().subscribe(lifetime_, [weak](const std::any& value) {
    auto self = weak.lock();
    if (!self) return;
    if (self->isViewLoaded()) hudHideInView(*self);
    if (const auto* teams = std::any_cast<Teams>(&value)) self->didReceiveTeams(*teams);
  });
  retryHelper_->startRequest();
}

void TournamentTeamListViewController::didReceiveTeams(const Teams& teams) {
  // Stored before the view is checked: if the view isn't loaded yet, build() finds the teams here
  // later.
  teamArr_ = teams;
  if (isViewLoaded()) refresh();
}

void TournamentTeamListViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->build(root);
  });
  kwAddPullToRefresh(*tableView(), [weak] {
    if (auto self = weak.lock()) self->didPullToRefresh();
  });
  // The first request may already have been answered, and then there is nothing to wait for.
  if (!teamArr_) hudShowLoadingInView(*this);
}

void TournamentTeamListViewController::build(RZRootElement& root) {
  // No answer yet leaves the root without a section, while an answer with no teams gives one empty
  // section.
  if (!teamArr_) return;
  RZElement::Elements rows;
  auto weak = platform::weakSelf(this);
  for (const auto& team : *teamArr_) {
    // An icon address that can't be parsed gives the row an empty icon, and the row is still made.
    std::optional<platform::URL> icon = platform::URL::parse(team.icon);
    auto row =
        KWLabelElement::create(team.teamName, std::nullopt, icon ? KWElementIcon(*icon) : KWElementIcon());
    row->setHasNextPage(true);
    row->setPlaceholder(teamPlaceholder_);
    row->setIconSize(30);
    row->setCellContentPadding({12, 15, 12, 15});
    // The id is copied because the loop's reference points into teamArr_, which the next answer
    // replaces while the row may still be tapped.
    const uint64_t teamID = team.teamID;
    row->setOnTap([weak, teamID](RZElement&) {
      auto self = weak.lock();
      if (self) self->context_.port<KWTournamentScreenServices>()->openTeam(self->gameID_, teamID);
    });
    rows.push_back(row);
  }
  root.setSections({RZSectionElement::create(std::move(rows))});
}

void TournamentTeamListViewController::didPullToRefresh() {
  auto tournaments = manager();
  auto weak = platform::weakSelf(this);
  // Shared by all three endings of a pull, namely no manager, an answer and a failure, so the
  // spinner stops in each case. A failure does nothing more, which leaves the former teams in
  // place.
  auto endLoading = [weak] {
    auto self = weak.lock();
    if (self && self->isViewLoaded()) kwEndLoading(*self->tableView());
  };
  if (!tournaments) {
    endLoading();
    return;
  }
  // A pull is the user's own request: it goes past the cache.
  tournaments->requesetTournamentTeamArrForGame(gameID_, true)
      .subscribe(
          lifetime_,
          [weak, endLoading](const Teams& teams) {
            endLoading();
            if (auto self = weak.lock()) self->didReceiveTeams(teams);
          },
          [endLoading](const platform::Error&) { endLoading(); });
}

}  // namespace tolvan
