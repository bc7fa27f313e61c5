#pragma once
// Reads the tournament API's bodies (nulls already removed) into the models.
//
// Member rules, the same for every record: a text member takes a text or a
// number (as its decimal text); a URL member a text, trimmed; a whole-number
// member a number or a numeric text (the empty text is 0), read through the
// checked conversion, so a value out of range or not whole is absent (0),
// never cast; a boolean member a boolean or a number. Any other kind fails the
// record. A nested object or array that fails to map leaves its property
// empty and the record still maps. A tournament-day record without a
// "match_date" text has no day: it is dropped. Hidden matches are dropped
// from a day's matches.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Result.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/data/KWTournamentSchedule.h"
#include "tournaments/data/KWTournamentTeam.h"

namespace tolvan {

struct KWTournamentJSON {
  static platform::Result<KWTournament> tournament(const nlohmann::json& body);
  static platform::Result<KWTournamentBasicInfo> tournamentBasicInfo(const nlohmann::json& body);
  static platform::Result<KWTournamentTeam> team(const nlohmann::json& body);
  static platform::Result<KWTournamentTeamDetails> teamDetails(const nlohmann::json& body);
  static platform::Result<KWTournamentTeamMember> teamMember(const nlohmann::json& body);
  // "teams" must be an array (else the wrong-result error).
  static platform::Result<std::vector<KWTournamentTeam>> teamList(const nlohmann::json& body);
  static platform::Result<KWTournamentMatchBasicInfo> match(const nlohmann::json& body);
  // The body carries no id: the requested one is set.
  static platform::Result<KWTournamentMatchDetailInfo> matchDetail(const nlohmann::json& body,
                                                                   uint64_t matchID);
  static platform::Result<KWTournamentMatchRound> round(const nlohmann::json& body);
  // None for a record without a day.
  static platform::Result<std::optional<KWTournamentByDate>> tournamentByDate(const nlohmann::json& body);

  // The flattened records of "dates" (each element's members' arrays, in
  // order), grouped into days. "dates" must be an array.
  static platform::Result<KWTournamentSchedule> scheduleDays(const nlohmann::json& body);
  // A schedule page with its two flags (see KWTournamentWebService).
  static platform::Result<KWTournamentScheduleByDayResultsObject> schedulePage(const nlohmann::json& body,
                                                                               uint32_t previousCount,
                                                                               uint32_t nextCount,
                                                                               bool requireCursorData);
  // The state of a match "status" text; none for a text outside the four.
  static std::optional<KWTournamentMatchState> matchState(const std::string& text);
  static KWTournamentMatchRoundState roundState(const std::string& text);
};

}  // namespace tolvan
