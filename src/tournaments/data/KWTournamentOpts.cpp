/*
 * Turns a loosely typed JSON dictionary into screen options, keeping the default for whatever is
 * missing or unusable instead of failing.
 */
#include "tournaments/data/KWTournamentOpts.h"

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {

KWTournamentOpts KWTournamentOpts::fromDictionary(const nlohmann::json& dictionary) {
  KWTournamentOpts opts;
  if (!dictionary.is_object()) return opts;
  opts.gameID = jsonIntegerOrTextAt<uint32_t>(dictionary, "gameID").value_or(0);
  const nlohmann::json* level = jsonMember(dictionary, "nestLevel");
  // The string check must come first, since get_ref throws on another type.
  if (level && level->is_string() && level->get_ref<const std::string&>() == "subtab")
    opts.nestLevel = KWGamePortalNestLevelSubtab;
  return opts;
}

}  // namespace tolvan
