/*
 * Narrows each schedule request to one team in one game. The ids are read when a request is made,
 * so after setGameID the next fetch uses the new game.
 */
#include "tournaments/schedule/TournamentScheduleLogicTeam.h"

#include "tournaments/data/KWTournamentManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

rx::Signal<TournamentScheduleLogic::Results> TournamentScheduleLogicTeam::fetchScheduleWithIsUserTriggered(
    bool isUserTriggered) {
  auto tournaments = manager();
  if (!tournaments) return rx::Signal<Results>::error(KWErrorUtility::nilResultError());
  return tournaments->requestTournamentScheduleWithGameIDTeamID(gameID_, teamID_, isUserTriggered);
}

rx::Signal<TournamentScheduleLogic::Page> TournamentScheduleLogicTeam::requestBefore(
    KWTournamentManager& manager, platform::WallTime date) {
  // setGameID leaves the loaded schedule alone, so this date may come from days loaded for the
  // earlier game until the schedule is replaced.
  return manager.requestTournamentScheduleWithGameIDTeamIDBeforeDate(gameID_, teamID_, date);
}

rx::Signal<TournamentScheduleLogic::Page> TournamentScheduleLogicTeam::requestAfter(
    KWTournamentManager& manager, platform::WallTime date) {
  return manager.requestTournamentScheduleWithGameIDTeamIDFromDate(gameID_, teamID_, date);
}

}  // namespace tolvan
