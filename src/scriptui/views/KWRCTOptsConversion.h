#pragma once
// The value converter's options types: each hosted view's "opts" object to
// its native options. A key that is absent takes its default (0, none,
// false, the nest level "tab"); a key that is present but does not convert
// (a number that is not whole or is out of range, a text where a number
// belongs, a colour that is no "#" hex text) refuses the whole object, so
// the wrapper keeps the screen it shows.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "forum/KWForumOpts.h"
#include "platform/foundation/URL.h"
#include "tournaments/data/KWTournamentOpts.h"
#include "videochannel/KWZeltOpts.h"

namespace tolvan {

struct KWRCTViewCycleOpts {
  bool selected = false;
};

// Forum V2: "forumID" (unsigned 64-bit), "gameID" (32-bit), "nestLevel".
struct KWRCTForumV2Values {
  uint64_t forumID = 0;
  uint32_t gameID = 0;
  uint32_t nestLevel = KWGamePortalNestLevelTab;
};

// "tab" 0, "subtab" 1, anything else 0.
uint32_t kwRCTNestLevel(const nlohmann::json* value);
// The value converter's "KWThemeType": "dark" 0, "light" 1, anything else 0.
uint32_t kwRCTThemeType(const nlohmann::json* value);
std::optional<KWForumOpts> kwRCTForumOpts(const nlohmann::json& opts);
std::optional<KWRCTForumV2Values> kwRCTForumV2Opts(const nlohmann::json& opts);
std::optional<KWZeltOpts> kwRCTZeltOpts(const nlohmann::json& opts);
std::optional<KWTournamentOpts> kwRCTTournamentOpts(const nlohmann::json& opts);
std::optional<KWRCTViewCycleOpts> kwRCTViewCycleOpts(const nlohmann::json& opts);

}  // namespace tolvan
