/*
 * Turns one round of a match into table rows and passes the table's scrolling and the summary
 * row's taps on to a delegate. buildElements makes a summary row, then, for rounds that have
 * details, a name row and hero rows per team. While scrolling, each event records the direction,
 * and the handlers for the end of a scroll report the last one recorded. The delegate is held
 * weakly, so events after its death are dropped.
 */
#include "tournaments/match/KWTournamentMatchRoundDatasource.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ScrollView.h"
#include "tournaments/match/KWTournamentMatchCharacterElement.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "tournaments/match/KWTournamentMatchRoundTeamNameElement.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan {

std::shared_ptr<KWTournamentMatchRoundDatasource> KWTournamentMatchRoundDatasource::initWithTableView(
    const std::shared_ptr<platform::ui::TableView>& tableView, KWTournamentMatchDetailInfo match,
    KWTournamentMatchRound round, std::weak_ptr<KWTournamentMatchRoundDatasourceDelegate> delegate) {
  auto datasource = std::make_shared<KWTournamentMatchRoundDatasource>(std::move(match), std::move(round),
                                                                       std::move(delegate));
  // The table is attached only after make_shared has returned, because buildElements needs a
  // shared pointer to this object and could not run inside the constructor.
  datasource->setUp(tableView, {}, false);
  return datasource;
}

KWTournamentMatchRoundDatasource::KWTournamentMatchRoundDatasource(
    KWTournamentMatchDetailInfo match, KWTournamentMatchRound round,
    std::weak_ptr<KWTournamentMatchRoundDatasourceDelegate> delegate)
    : match_(std::move(match)), round_(std::move(round)), delegate_(std::move(delegate)) {}

void KWTournamentMatchRoundDatasource::buildElements() {
  std::vector<std::shared_ptr<RZElement>> rows;
  size_t roundIdx = 0;
  if (match_.rounds) {
    // The round is found by equality, so of two equal rounds the first counts. The index is
    // zero-based, 2 for the third round, and stays 0 when the list is missing or does not hold the
    // round.
    auto it = std::find(match_.rounds->begin(), match_.rounds->end(), round_);
    roundIdx = it == match_.rounds->end() ? 0 : static_cast<size_t>(it - match_.rounds->begin());
  }
  auto summary = std::make_shared<KWTournamentMatchRoundElement>(
      std::make_shared<const KWTournamentMatchDetailInfo>(match_), round_, roundIdx);
  // Brings taps in the summary row back to the two matchRoundElement methods below.
  summary->setDelegate(platform::sharedSelf(this));
  rows.push_back(summary);
  // In these two states the table holds the summary row alone. Otherwise two teams of five heroes
  // give 1 + 2 * (1 + 5) = 13 rows, and a side without heroes still gets its name row.
  if (round_.roundState != KWTournamentMatchRoundStateInProgress &&
      round_.roundState != KWTournamentMatchRoundStateFinishedNoDetail) {
    const auto colors = kwTournamentRoundTeamColors(*kwAppThemeOf(tableView().get()), match_, round_, false);
    for (int team = 0; team < 2; ++team) {
      const auto& side = team == 0 ? round_.team1 : round_.team2;
      const auto& matchTeam = team == 0 ? match_.team1 : match_.team2;
      const bool winner = side && side->winner;
      rows.push_back(std::make_shared<KWTournamentMatchRoundTeamNameElement>(
          matchTeam ? matchTeam->teamName : std::string(), winner));
      if (side && side->heroes)
        for (const auto& hero : *side->heroes)
          rows.push_back(std::make_shared<KWTournamentMatchCharacterElement>(
              hero, team == 0 ? colors.team1 : colors.team2, winner));
    }
  }
  rootElement()->setSections({RZSectionElement::create(std::move(rows))});
}

void KWTournamentMatchRoundDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  const auto offset = scrollView.contentOffset();
  // Moving from y 100 to 80 gives 1, and from 80 to 100 gives 0, as does an unchanged y. The old
  // offset must be compared before the next line overwrites it.
  direction_ = lastContentOffset_.y - offset.y > 0 ? 1 : 0;
  lastContentOffset_ = offset;
  if (auto d = delegate_.lock()) d->matchDatasourceDidScroll(*this);
}

void KWTournamentMatchRoundDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
  if (auto d = delegate_.lock()) d->matchDatsourceDidEndScrolling(*this, direction_);
}

void KWTournamentMatchRoundDatasource::scrollViewDidEndDragging(platform::ui::ScrollView&,
                                                                bool willDecelerate) {
  // A drag that goes on decelerating is reported by scrollViewDidEndDecelerating; without this
  // return its end would be told to the delegate twice.
  if (willDecelerate) return;
  if (auto d = delegate_.lock()) d->matchDatsourceDidEndScrolling(*this, direction_);
}

// The tapped view is handed on unchanged, so the delegate can tell where the tap came from.
void KWTournamentMatchRoundDatasource::matchRoundElementDidTapTarpo(KWTournamentMatchRoundElement&,
                                                                    platform::ui::View& view) {
  if (auto d = delegate_.lock()) d->matchDatasourceDidTapTarpoFromView(*this, view);
}

void KWTournamentMatchRoundDatasource::matchRoundElementDidTapVideoReplay(KWTournamentMatchRoundElement&,
                                                                          platform::ui::View& view) {
  if (auto d = delegate_.lock()) d->matchDatasourceDidTapVideoReplayFromView(*this, view);
}

}  // namespace tolvan
