/*
 * Maps a script's dictionary to live-match values: the schema ties each field to a JSON key, and
 * fromScriptProps looks up the array and hands it whole to the model adaptor. No error is
 * reported; input that does not map looks the same to the caller as an empty list.
 */
#include "tournaments/data/KWRCTLiveMatch.h"

#include <nlohmann/json.hpp>

#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

KW_JSON_SCHEMA(KWRCTLiveMatch, kwProperty(&KWRCTLiveMatch::title, "title"),
               kwProperty(&KWRCTLiveMatch::linkURL, "linkURL"),
               kwProperty(&KWRCTLiveMatch::tarpoChannelID, "tarpoChannelID"),
               kwProperty(&KWRCTLiveMatch::matchID, "matchID"),
               kwProperty(&KWRCTLiveMatch::tournamentID, "tournamentID"),
               kwProperty(&KWRCTLiveMatch::team1Name, "team1Name"),
               kwProperty(&KWRCTLiveMatch::team2Name, "team2Name"),
               kwProperty(&KWRCTLiveMatch::team1Score, "team1Score"),
               kwProperty(&KWRCTLiveMatch::team2Score, "team2Score"),
               kwProperty(&KWRCTLiveMatch::tournamentName, "tournamentName"))

KWRCTLiveMatchOpts KWRCTLiveMatchOpts::fromScriptProps(const nlohmann::json& props) {
  KWRCTLiveMatchOpts opts;
  if (!props.is_object()) return opts;
  auto it = props.find("matches");
  if (it == props.end() || !it->is_array()) return opts;
  auto models = KWJSONAdaptor::modelsOfClass<KWRCTLiveMatch>(*it);
  // The array converts as one unit, so the list is filled in a single move or stays empty, never
  // partly filled.
  if (models) opts.matches = std::move(*models);
  return opts;
}

}  // namespace tolvan
