#pragma once
// The manager of tournaments: lives as long as the hub. Its feature fills it in.

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"

namespace tolvan {

class KWTournamentManager : public KWManager, public KWNonSessionManager {
 public:
  explicit KWTournamentManager(KWClientStream& stream) : KWManager(stream, "KWTournamentManager") {}
};

}  // namespace tolvan
