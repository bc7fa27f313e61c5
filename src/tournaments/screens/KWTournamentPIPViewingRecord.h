#pragma once
// The viewing record of a picture-in-picture window a tournament screen
// opens for a match (its live channel or a round's video): "tournament_pip"
// with the match, the portal's game and the time watched, logged when the
// window is dismissed.

#include <cstdint>
#include <memory>
#include <optional>

#include "live/pip/KWTVPipViewingRecord.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "tournaments/data/KWTournamentAnalytics.h"

namespace tolvan {

class KWTournamentPIPViewingRecord : public KWTVPipViewingRecord {
 public:
  explicit KWTournamentPIPViewingRecord(uint64_t matchID) : matchID_(matchID) {}
  uint64_t matchID() const { return matchID_; }

  std::shared_ptr<const KWAnalyticsModel> recordFrom(platform::WallTime start, platform::WallTime end,
                                                     uint32_t portalGameID) const override {
    auto record = std::make_shared<KWAnalyticsTournamentPIPTimestamp>(start, end);
    record->setGameID(portalGameID);
    record->setMatchID(matchID_);
    return record;
  }

  // The match a play request's window records; none without a match's record.
  static std::optional<uint64_t> matchOf(const KWTVStreamPlayObject& play) {
    auto* record = dynamic_cast<const KWTournamentPIPViewingRecord*>(play.viewingRecord.get());
    return record ? std::optional<uint64_t>(record->matchID()) : std::nullopt;
  }

 private:
  uint64_t matchID_;
};

}  // namespace tolvan
