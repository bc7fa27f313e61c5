#pragma once
// All matches of one game, with a tournament row above each tournament's
// matches of a day (the tournament home).

#include "tournaments/data/KWTournamentOpts.h"
#include "tournaments/schedule/TournamentScheduleLogic.h"

namespace tolvan {

class TournamentScheduleLogicHome : public TournamentScheduleLogic {
 public:
  TournamentScheduleLogicHome(std::weak_ptr<KWClientStream> hub, KWTournamentOpts opts)
      : TournamentScheduleLogic(std::move(hub)), opts_(opts) {}

  bool showTournamentHeader() const override { return true; }
  uint32_t gameID() const override { return opts_.gameID; }
  rx::Signal<Results> fetchScheduleWithIsUserTriggered(bool isUserTriggered) override;

 protected:
  std::string emptyPhraseKey() const override { return "ky_match_no_data"; }
  rx::Signal<Page> requestBefore(KWTournamentManager& manager, platform::WallTime date) override;
  rx::Signal<Page> requestAfter(KWTournamentManager& manager, platform::WallTime date) override;

 private:
  KWTournamentOpts opts_;
};

}  // namespace tolvan
