#pragma once
// The matches of one team in a game (the team info screen). The game may be
// changed; the team may not.

#include "tournaments/schedule/TournamentScheduleLogic.h"

namespace tolvan {

class TournamentScheduleLogicTeam : public TournamentScheduleLogic {
 public:
  TournamentScheduleLogicTeam(std::weak_ptr<KWClientStream> hub, uint32_t gameID, uint64_t teamID)
      : TournamentScheduleLogic(std::move(hub)), gameID_(gameID), teamID_(teamID) {}

  bool showTournamentHeader() const override { return false; }
  uint32_t gameID() const override { return gameID_; }
  void setGameID(uint32_t gameID) { gameID_ = gameID; }
  uint64_t teamID() const { return teamID_; }
  rx::Signal<Results> fetchScheduleWithIsUserTriggered(bool isUserTriggered) override;

 protected:
  std::string emptyPhraseKey() const override { return "ky_team_match_no_data"; }
  rx::Signal<Page> requestBefore(KWTournamentManager& manager, platform::WallTime date) override;
  rx::Signal<Page> requestAfter(KWTournamentManager& manager, platform::WallTime date) override;

 private:
  uint32_t gameID_;
  uint64_t teamID_;
};

}  // namespace tolvan
