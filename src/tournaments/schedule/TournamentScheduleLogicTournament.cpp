/*
 * Narrows each schedule request to one tournament of one game, taking both ids from the stored
 * opts. The base class supplies the edge date for further pages, so the three requests differ only
 * in the manager call they make.
 */
#include "tournaments/schedule/TournamentScheduleLogicTournament.h"

#include "tournaments/data/KWTournamentManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

rx::Signal<TournamentScheduleLogic::Results>
TournamentScheduleLogicTournament::fetchScheduleWithIsUserTriggered(bool isUserTriggered) {
  auto tournaments = manager();
  // Without a manager the error arrives through the signal, so the caller handles it like a failed
  // request.
  if (!tournaments) return rx::Signal<Results>::error(KWErrorUtility::nilResultError());
  return tournaments->requestTournamentScheduleWithGameIDTournament(opts_.gameID, opts_.tournamentID,
                                                                    isUserTriggered);
}

rx::Signal<TournamentScheduleLogic::Page> TournamentScheduleLogicTournament::requestBefore(
    KWTournamentManager& manager, platform::WallTime date) {
  // Only called from fetchPrevBatch, which has already checked the manager and the loaded days.
  return manager.requestTournamentScheduleWithGameIDTournamentBeforeDate(opts_.gameID, opts_.tournamentID,
                                                                         date);
}

rx::Signal<TournamentScheduleLogic::Page> TournamentScheduleLogicTournament::requestAfter(
    KWTournamentManager& manager, platform::WallTime date) {
  return manager.requestTournamentScheduleWithGameIDTournamentFromDate(opts_.gameID, opts_.tournamentID,
                                                                       date);
}

}  // namespace tolvan
