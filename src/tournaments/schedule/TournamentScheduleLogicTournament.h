/*
 * Fixes the schedule logic to one game and tournament for its lifetime: the opts are set in the
 * constructor and have no setter.
 */
#pragma once
// The matches of one tournament of a game (the tournament detail screen).

#include "tournaments/data/KWTournamentCalendarOpts.h"
#include "tournaments/schedule/TournamentScheduleLogic.h"

namespace tolvan {

class TournamentScheduleLogicTournament : public TournamentScheduleLogic {
 public:
  TournamentScheduleLogicTournament(std::weak_ptr<KWClientStream> hub, KWTournamentCalendarOpts opts)
      : TournamentScheduleLogic(std::move(hub)), opts_(opts) {}

  // All rows belong to the same tournament, so a tournament row above them would only repeat it.
  bool showTournamentHeader() const override { return false; }
  uint32_t gameID() const override { return opts_.gameID; }
  rx::Signal<Results> fetchScheduleWithIsUserTriggered(bool isUserTriggered) override;

 protected:
  std::string emptyPhraseKey() const override { return "ky_tournament_match_no_data"; }
  // Reached through the base's fetchPrevBatch and fetchNextBatch, which supply the date.
  rx::Signal<Page> requestBefore(KWTournamentManager& manager, platform::WallTime date) override;
  rx::Signal<Page> requestAfter(KWTournamentManager& manager, platform::WallTime date) override;

 private:
  KWTournamentCalendarOpts opts_;
};

}  // namespace tolvan
