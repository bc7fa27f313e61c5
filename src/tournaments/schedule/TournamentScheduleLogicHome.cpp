/*
 * Asks the manager for schedules by game alone, with no team or tournament to narrow them. The
 * first page looks the manager up itself, while the earlier and later pages get it from the base
 * class, which has already checked it.
 */
#include "tournaments/schedule/TournamentScheduleLogicHome.h"

#include "tournaments/data/KWTournamentManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

rx::Signal<TournamentScheduleLogic::Results> TournamentScheduleLogicHome::fetchScheduleWithIsUserTriggered(
    bool isUserTriggered) {
  auto tournaments = manager();
  if (!tournaments) return rx::Signal<Results>::error(KWErrorUtility::nilResultError());
  return tournaments->requestTournamentScheduleWithGameID(opts_.gameID, isUserTriggered);
}

rx::Signal<TournamentScheduleLogic::Page> TournamentScheduleLogicHome::requestBefore(
    KWTournamentManager& manager, platform::WallTime date) {
  // The parameter hides the base's manager() here; the date goes before the game id, unlike in the
  // team and tournament requests.
  return manager.requestTournamentScheduleByDateBeforeDate(date, opts_.gameID);
}

rx::Signal<TournamentScheduleLogic::Page> TournamentScheduleLogicHome::requestAfter(
    KWTournamentManager& manager, platform::WallTime date) {
  return manager.requestTournamentScheduleByDateFromDate(date, opts_.gameID);
}

}  // namespace tolvan
