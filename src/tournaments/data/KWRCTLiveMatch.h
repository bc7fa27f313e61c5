#pragma once
// The live matches a script screen hands to its "KWLiveMatch" view: the
// view's one property "opts", whose key "matches" (an array of objects)
// maps through the app's JSON model mapping. Numbers are read checked (a
// value out of range or not whole fails the mapping); a mapping that fails
// anywhere, or a missing or non-array "matches", gives no matches.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWRCTLiveMatch {
  std::string title;
  std::optional<platform::URL> linkURL;
  std::optional<uint64_t> tarpoChannelID;
  std::optional<uint64_t> matchID;
  uint64_t tournamentID = 0;
  std::string team1Name;
  std::string team2Name;
  uint64_t team1Score = 0;
  uint64_t team2Score = 0;
  std::optional<std::string> tournamentName;
  bool operator==(const KWRCTLiveMatch&) const = default;
  KW_JSON_MODEL(KWRCTLiveMatch)
};

struct KWRCTLiveMatchOpts {
  std::vector<KWRCTLiveMatch> matches;
  bool operator==(const KWRCTLiveMatchOpts&) const = default;

  // The host's conversion of the script's dictionary.
  static KWRCTLiveMatchOpts fromScriptProps(const nlohmann::json& props);
};

}  // namespace tolvan
