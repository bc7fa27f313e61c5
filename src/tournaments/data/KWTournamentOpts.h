#pragma once
// Which game's tournament home a screen shows, and where in the game portal
// it sits. The script UI host makes it from {"gameID", "nestLevel"}.

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "util/KWGamePortalNestLevel.h"

namespace tolvan {

struct KWTournamentOpts {
  uint32_t gameID = 0;
  KWGamePortalNestLevel nestLevel = KWGamePortalNestLevelTab;
  bool operator==(const KWTournamentOpts&) const = default;

  // "nestLevel" "subtab" is 1, anything else or nothing 0; a "gameID" that
  // is no whole number in range is 0.
  static KWTournamentOpts fromDictionary(const nlohmann::json& dictionary);
};

}  // namespace tolvan
