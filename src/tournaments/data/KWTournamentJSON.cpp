/*
 * Turns parsed JSON bodies into tournament models in layers: memberAt finds a member, a reader
 * converts it, a record mapper collects the fields, and the schedule mappers flatten and group the
 * records. Mappers return a Result, so a member that cannot be read stops its record at once.
 * nestedArray and nestedObject end that propagation by turning a failed child into an empty
 * property, whereas teamList and scheduleDays hand an element's error to the caller. No state is
 * kept between calls.
 */
#include "tournaments/data/KWTournamentJSON.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/foundation/OutsideTime.h"
#include "util/DateFormatting.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using json = nlohmann::json;
using platform::Error;
using platform::Result;

// The mapping error of one member.
Error mappingError(const std::string& key) {
  // The key goes into the error's info so that a failure can be traced to its member; for a dotted
  // read it is the whole path, such as "match.status".
  json info = {{"key", key}};
  return KWErrorUtility::deserializingErrorWithInfo(&info);
}

// A member reached by a dotted key path; null when absent.
const json* memberAt(const json& object, std::string_view path) {
  const json* at = &object;
  while (true) {
    auto dot = path.find('.');
    // For "team_a.score" the first pass finds "team_a" and the second finds "score" inside it.
    // Without a dot, substr takes the whole rest and one pass is enough. A missing step must
    // return before the next pass dereferences the pointer.
    at = jsonMember(*at, path.substr(0, dot));
    if (!at || dot == std::string_view::npos) return at;
    path.remove_prefix(dot + 1);
  }
}

// Each reader leaves `out` alone when the member is absent and answers false
// for a member of a kind it cannot read.
bool readText(const json& object, std::string_view key, std::string& out) {
  const json* value = memberAt(object, key);
  if (!value) return true;
  if (value->is_string()) {
    out = value->get<std::string>();
    return true;
  }
  if (value->is_number_integer() || value->is_number_unsigned()) {
    out = value->dump();
    return true;
  }
  if (value->is_number_float()) {
    // A float holding a whole number, such as 12.0, becomes "12", where dump would write "12.0";
    // 1.5 stays "1.5".
    double d = value->get<double>();
    if (auto whole = wholeInt64(d))
      out = std::to_string(*whole);
    else
      out = value->dump();
    return true;
  }
  return false;
}

bool readURL(const json& object, std::string_view key, std::string& out) {
  const json* value = memberAt(object, key);
  if (!value) return true;
  if (!value->is_string()) return false;
  const auto& text = value->get_ref<const std::string&>();
  // Only blanks, tabs and line ends at the two ends are cut. A text made of nothing else counts as
  // read and stores the empty text.
  auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) {
    out.clear();
    return true;
  }
  auto end = text.find_last_not_of(" \t\r\n");
  out = text.substr(begin, end - begin + 1);
  return true;
}

// Answers false only for a kind or a text that is no number. A number that does not fit T stores 0
// and still answers true, so it empties one field without failing the record.
template <class T>
bool readWhole(const json& object, std::string_view key, T& out) {
  const json* value = memberAt(object, key);
  if (!value) return true;
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (text.empty()) {
      out = 0;
      return true;
    }
    double d = 0;
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // test is what turns "12abc" down. It does not skip leading blanks either, and it ignores the
    // locale.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    auto whole = wholeUInt64(d);
    // The limit is tested before the cast: with a 32-bit T the text "4294967301" gives 0, where a
    // bare cast would wrap to 5.
    out = whole && *whole <= std::numeric_limits<T>::max() ? static_cast<T>(*whole) : 0;
    return true;
  }
  // The JSON library does not count a boolean as a number, so true fails here although readBool
  // accepts numbers.
  if (!value->is_number()) return false;
  out = jsonInteger<T>(*value).value_or(0);
  return true;
}

// Any number other than 0 is true, so 1 and 2 both set the flag. Texts are turned down, "true" and
// "1" included.
bool readBool(const json& object, std::string_view key, bool& out) {
  const json* value = memberAt(object, key);
  if (!value) return true;
  if (value->is_boolean()) {
    out = value->get<bool>();
    return true;
  }
  if (value->is_number()) {
    out = value->get<double>() != 0;
    return true;
  }
  return false;
}

// Writes to an optional, so an absent member stays distinct from a reported 0.
bool readNumber(const json& object, std::string_view key, std::optional<double>& out) {
  const json* value = memberAt(object, key);
  if (!value) return true;
  if (value->is_number()) {
    out = value->get<double>();
    return true;
  }
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // The empty text fails here, while readWhole takes it as 0. The isfinite test is needed
    // because from_chars accepts "inf" and "nan".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d))
      return false;
    out = d;
    return true;
  }
  return false;
}

// Seconds since 1970 as a number or numeric text.
bool readDate(const json& object, std::string_view key, std::optional<platform::WallTime>& out) {
  // A member that readNumber turns down fails the date, while a number out of range only leaves it
  // empty. The fraction is dropped towards the earlier second: 1.5 becomes 1 and -1.5 becomes -2.
  std::optional<double> seconds;
  if (!readNumber(object, key, seconds)) return false;
  if (!seconds) return true;
  // Far outside any match time (past the years the clock holds): absent
  // rather than an overflowing time point.
  if (auto whole = wholeInt64(std::floor(*seconds)))
    if (auto at = platform::wallTimeFromMilliseconds(static_cast<double>(*whole) * 1000)) out = at;
  return true;
}

// A nested array mapped element by element; any failure leaves it empty.
template <class T, class F>
std::optional<std::vector<T>> nestedArray(const json& object, std::string_view key, F&& map) {
  const json* value = memberAt(object, key);
  if (!value || !value->is_array()) return std::nullopt;
  std::vector<T> out;
  out.reserve(value->size());
  for (const auto& element : *value) {
    auto mapped = map(element);
    // One bad element discards those already mapped, so a caller gets the complete list or none.
    // An array without elements gives a present but empty vector, which differs from the empty
    // optional.
    if (!mapped) return std::nullopt;
    out.push_back(std::move(*mapped));
  }
  return out;
}

template <class T, class F>
std::optional<T> nestedObject(const json& object, std::string_view key, F&& map) {
  const json* value = memberAt(object, key);
  if (!value) return std::nullopt;
  // The kind of the member is not tested here; the mappers passed in turn down a body that is no
  // object.
  auto mapped = map(*value);
  if (!mapped) return std::nullopt;
  return std::move(*mapped);
}

// Relies on the mapper's parameter being named body, and returns from the mapper itself, so the
// enclosing function's result must be constructible from an Error. It expands to an open if, so no
// else may follow it.
#define KW_READ(reader, key, field) \
  if (!reader(body, key, field)) return mappingError(key)

Error notAnObject() {
  return KWErrorUtility::wrongResultError();
}

Result<KWTournamentMatchRoundTeamStats> teamStats(const json& body) {
  // The readers accept an absent member, so they cannot be relied on to reject a body of the wrong
  // kind; the test has to come before them.
  if (!body.is_object()) return notAnObject();
  KWTournamentMatchRoundTeamStats out;
  KW_READ(readWhole, "kills", out.killsCount);
  KW_READ(readWhole, "assists", out.assistsCount);
  KW_READ(readWhole, "deaths", out.deathsCount);
  return out;
}

Result<KWTournamentMatchRoundItem> roundItem(const json& body) {
  if (!body.is_object()) return notAnObject();
  KWTournamentMatchRoundItem out;
  KW_READ(readURL, "icon", out.iconURL);
  return out;
}

Result<KWTournamentMatchRoundSpell> roundSpell(const json& body) {
  if (!body.is_object()) return notAnObject();
  KWTournamentMatchRoundSpell out;
  KW_READ(readURL, "icon", out.iconURL);
  return out;
}

Result<KWTournamentMatchRoundHeroStats> heroStats(const json& body) {
  if (!body.is_object()) return notAnObject();
  KWTournamentMatchRoundHeroStats out;
  KW_READ(readWhole, "kills", out.killsCount);
  KW_READ(readWhole, "assists", out.assistsCount);
  KW_READ(readWhole, "deaths", out.deathsCount);
  // Coins stay a text, so 1234 is stored as "1234". Creeps are optional, so a hero without them is
  // distinct from one with 0.
  KW_READ(readText, "coins", out.coinsCount);
  KW_READ(readNumber, "creeps", out.creepsCount);
  return out;
}

Result<KWTournamentMatchRoundHero> hero(const json& body) {
  if (!body.is_object()) return notAnObject();
  KWTournamentMatchRoundHero out;
  KW_READ(readText, "player_in_game_name", out.name);
  KW_READ(readURL, "icon", out.iconURL);
  KW_READ(readWhole, "level", out.level);
  KW_READ(readBool, "mvp", out.isMVP);
  // A failure in the items, spells or stats empties only that property; the name, icon and level
  // read above are kept.
  out.items = nestedArray<KWTournamentMatchRoundItem>(body, "items", roundItem);
  out.spells = nestedArray<KWTournamentMatchRoundSpell>(body, "spells", roundSpell);
  out.stats = nestedObject<KWTournamentMatchRoundHeroStats>(body, "stats", heroStats);
  return out;
}

Result<KWTournamentMatchRoundTeam> roundTeam(const json& body) {
  if (!body.is_object()) return notAnObject();
  KWTournamentMatchRoundTeam out;
  KW_READ(readBool, "winner", out.winner);
  KW_READ(readText, "color", out.color);
  out.overallStats = nestedObject<KWTournamentMatchRoundTeamStats>(body, "overall_stats", teamStats);
  out.heroes = nestedArray<KWTournamentMatchRoundHero>(body, "heroes", hero);
  // Banned heroes go through the same mapper as the played ones, but each list fails on its own: a
  // bad ban leaves the heroes intact.
  out.bannedHeroes = nestedArray<KWTournamentMatchRoundHero>(body, "banned_heroes", hero);
  return out;
}

// The plain adapter of a match's team: no lenient defaults, so a member of
// another kind than the property's fails the team (and leaves it empty).
std::optional<KWTournamentTeam> strictTeam(const json* value) {
  // Takes the pointer as the lookup gives it, so a missing team and a team of the wrong kind end
  // alike, as an empty optional in a match that still maps.
  if (!value || !value->is_object()) return std::nullopt;
  KWTournamentTeam out;
  if (const json* id = jsonMember(*value, "id")) {
    auto number = jsonUInt64(*id);
    if (!number) return std::nullopt;
    out.teamID = *number;
  }
  if (const json* name = jsonMember(*value, "name")) {
    if (!name->is_string()) return std::nullopt;
    out.teamName = name->get<std::string>();
  }
  if (const json* icon = jsonMember(*value, "icon")) {
    if (!icon->is_string()) return std::nullopt;
    // The icon is copied as it came, without the trimming that team() gets from readURL.
    out.icon = icon->get<std::string>();
  }
  return out;
}

}  // namespace

// The comparison is exact, capital letter included. An unknown text gives none, so the caller
// picks the fallback; match and matchDetail both pick Visible.
std::optional<KWTournamentMatchState> KWTournamentJSON::matchState(const std::string& text) {
  if (text == "Visible") return KWTournamentMatchStateVisible;
  if (text == "Playing") return KWTournamentMatchStatePlaying;
  if (text == "Ended") return KWTournamentMatchStateEnded;
  if (text == "Hidden") return KWTournamentMatchStateHidden;
  return std::nullopt;
}

// Any text not listed is Finished, so "finished" and an unknown word give the same state. Hyphens
// and underscores must match as written.
KWTournamentMatchRoundState KWTournamentJSON::roundState(const std::string& text) {
  if (text == "visible") return KWTournamentMatchRoundStateVisible;
  if (text == "in-progress") return KWTournamentMatchRoundStateInProgress;
  if (text == "in-progress-show-detail") return KWTournamentMatchRoundStateInProgressShowDetail;
  if (text == "finished_no_detail") return KWTournamentMatchRoundStateFinishedNoDetail;
  return KWTournamentMatchRoundStateFinished;
}

Result<KWTournamentBasicInfo> KWTournamentJSON::tournamentBasicInfo(const json& body) {
  if (!body.is_object()) return notAnObject();
  KWTournamentBasicInfo out;
  KW_READ(readWhole, "id", out.tournamentID);
  KW_READ(readText, "name", out.title);
  KW_READ(readURL, "icon", out.iconURL);
  return out;
}

Result<KWTournament> KWTournamentJSON::tournament(const json& body) {
  auto basic = tournamentBasicInfo(body);
  if (!basic) return basic.error();
  KWTournament out;
  // Assigning through the base reference fills just the inherited fields; the reads below add the
  // tournament's own members from the same body. A failed base record has returned by now, so
  // *basic holds a value.
  static_cast<KWTournamentBasicInfo&>(out) = *basic;
  KW_READ(readText, "description", out.tournamentDescription);
  KW_READ(readURL, "leader_board", out.leaderBoardURL);
  KW_READ(readURL, "banner", out.bannerURL);
  KW_READ(readURL, "related_info", out.relatedInfoURL);
  return out;
}

// The lenient counterpart of strictTeam: an id of "12" is read as 12 here, while the same text
// leaves a match's team empty.
Result<KWTournamentTeam> KWTournamentJSON::team(const json& body) {
  if (!body.is_object()) return notAnObject();
  KWTournamentTeam out;
  KW_READ(readWhole, "id", out.teamID);
  KW_READ(readText, "name", out.teamName);
  KW_READ(readURL, "icon", out.icon);
  return out;
}

Result<KWTournamentTeamMember> KWTournamentJSON::teamMember(const json& body) {
  if (!body.is_object()) return notAnObject();
  KWTournamentTeamMember out;
  KW_READ(readText, "summoner_name", out.nickname);
  KW_READ(readText, "name", out.name);
  KW_READ(readText, "position", out.position);
  KW_READ(readURL, "avatar", out.icon);
  KW_READ(readURL, "assist_url", out.assistURL);
  // A member without a channel keeps an empty optional, not 0; the text "1001" is stored as
  // 1001.0.
  KW_READ(readNumber, "tarpo", out.tarpoChannelID);
  return out;
}

Result<KWTournamentTeamDetails> KWTournamentJSON::teamDetails(const json& body) {
  auto base = team(body);
  if (!base) return base.error();
  KWTournamentTeamDetails out;
  static_cast<KWTournamentTeam&>(out) = *base;
  KW_READ(readText, "description", out.teamDescription);
  // A bad member entry empties the whole member list but keeps the team with its name and
  // description.
  out.memberArr = nestedArray<KWTournamentTeamMember>(body, "members", teamMember);
  return out;
}

Result<std::vector<KWTournamentTeam>> KWTournamentJSON::teamList(const json& body) {
  const json* teams = body.is_object() ? jsonMember(body, "teams") : nullptr;
  if (!teams || !teams->is_array()) return KWErrorUtility::wrongResultError();
  std::vector<KWTournamentTeam> out;
  out.reserve(teams->size());
  for (const auto& element : *teams) {
    auto mapped = team(element);
    // The list is the whole answer here, so a bad team fails the call instead of leaving something
    // empty. An array without teams is a valid empty list.
    if (!mapped) return mapped.error();
    out.push_back(std::move(*mapped));
  }
  return out;
}

Result<KWTournamentMatchBasicInfo> KWTournamentJSON::match(const json& body) {
  if (!body.is_object()) return notAnObject();
  KWTournamentMatchBasicInfo out;
  KW_READ(readWhole, "match_id", out.matchID);
  // Starts out empty, so a match without a status takes the same fallback as one with an unknown
  // word.
  std::string status;
  KW_READ(readText, "status", status);
  // A state outside the four reads as Visible: the match still shows.
  out.matchState = matchState(status).value_or(KWTournamentMatchStateVisible);
  KW_READ(readDate, "start_time", out.matchTime);
  out.team1 = strictTeam(jsonMember(body, "team_a"));
  out.team2 = strictTeam(jsonMember(body, "team_b"));
  // The scores sit inside the team objects but are read by path, apart from strictTeam. A team
  // that was left empty because its id is a text still has its score.
  KW_READ(readWhole, "team_a.score", out.team1Score);
  KW_READ(readWhole, "team_b.score", out.team2Score);
  const json* status1 = memberAt(body, "team_a.status");
  const json* status2 = memberAt(body, "team_b.status");
  // Only the exact text "win" sets a flag. An absent status or one of another kind gives false
  // without failing the match, and the scores are not consulted.
  out.team1Win = status1 && status1->is_string() && status1->get_ref<const std::string&>() == "win";
  out.team2Win = status2 && status2->is_string() && status2->get_ref<const std::string&>() == "win";
  KW_READ(readWhole, "tarpo_id", out.tarpoChannelID);
  KW_READ(readBool, "tarpo_direct", out.directlyShowLive);
  return out;
}

Result<KWTournamentMatchRound> KWTournamentJSON::round(const json& body) {
  if (!body.is_object()) return notAnObject();
  KWTournamentMatchRound out;
  if (const json* status = jsonMember(body, "status")) {
    // A round without a status keeps the model's initial state. A status that is no text fails the
    // round, which in matchDetail empties the whole list of rounds.
    if (!status->is_string()) return mappingError("status");
    out.roundState = roundState(status->get<std::string>());
  }
  out.team1 = nestedObject<KWTournamentMatchRoundTeam>(body, "team_a", roundTeam);
  out.team2 = nestedObject<KWTournamentMatchRoundTeam>(body, "team_b", roundTeam);
  KW_READ(readURL, "video_url", out.videoURL);
  return out;
}

Result<KWTournamentMatchDetailInfo> KWTournamentJSON::matchDetail(const json& body, uint64_t matchID) {
  if (!body.is_object()) return notAnObject();
  KWTournamentMatchDetailInfo out;
  out.matchID = matchID;
  std::string status;
  KW_READ(readText, "match.status", status);
  out.matchState = matchState(status).value_or(KWTournamentMatchStateVisible);
  KW_READ(readDate, "match.start_time", out.matchTime);
  // In this body status, time and scores lie under "match" while the teams are at the top; in
  // match() the scores lie inside the teams.
  KW_READ(readWhole, "match.team_a_score", out.team1Score);
  KW_READ(readWhole, "match.team_b_score", out.team2Score);
  out.team1 = strictTeam(jsonMember(body, "team_a"));
  out.team2 = strictTeam(jsonMember(body, "team_b"));
  KW_READ(readWhole, "match.tolvan_live_id", out.tarpoChannelID);
  // Must follow the two score reads. A score of 2 to 1 sets team1Win, and 1 to 1 sets neither
  // flag; the state plays no part.
  out.team1Win = out.team1Score > out.team2Score;
  out.team2Win = out.team2Score > out.team1Score;
  out.rounds = nestedArray<KWTournamentMatchRound>(body, "rounds", round);
  return out;
}

Result<std::optional<KWTournamentByDate>> KWTournamentJSON::tournamentByDate(const json& body) {
  if (!body.is_object()) return notAnObject();
  const json* dateText = jsonMember(body, "match_date");
  std::optional<platform::WallTime> date;
  if (dateText && dateText->is_string())
    date = dateWithFormatYYYYMMDD(dateText->get_ref<const std::string&>());
  // No usable day is a success holding none, so scheduleDays skips the record; an error would end
  // the whole schedule. A "match_date" given as a number ends here too, since only a text is
  // parsed.
  if (!date) return std::optional<KWTournamentByDate>();
  KWTournamentByDate out;
  out.date = *date;
  out.tournament = nestedObject<KWTournamentBasicInfo>(body, "tournament", tournamentBasicInfo);
  out.matchArr = nestedArray<KWTournamentMatchBasicInfo>(body, "matches", match);
  // Runs after the mapping because it needs the mapped state. When every match was hidden the list
  // stays present and empty, unlike a list that was absent or failed.
  if (out.matchArr)
    std::erase_if(*out.matchArr, [](const auto& m) { return m.matchState == KWTournamentMatchStateHidden; });
  return std::optional<KWTournamentByDate>(std::move(out));
}

Result<KWTournamentSchedule> KWTournamentJSON::scheduleDays(const json& body) {
  const json* dates = body.is_object() ? jsonMember(body, "dates") : nullptr;
  if (!dates || !dates->is_array()) return KWErrorUtility::wrongResultError();
  std::vector<KWTournamentByDate> records;
  for (const auto& element : *dates) {
    if (!element.is_object()) return KWErrorUtility::wrongResultError();
    // The member's name is not used: the day comes from each record's own "match_date", so one
    // array may hold records of several days.
    for (const auto& [name, entries] : element.items()) {
      if (!entries.is_array()) return KWErrorUtility::wrongResultError();
      for (const auto& entry : entries) {
        auto record = tournamentByDate(entry);
        // Only an entry that is no object gets here with an error; failures inside its tournament
        // or matches have already become empty properties.
        if (!record) return record.error();
        if (*record) records.push_back(std::move(**record));
      }
    }
  }
  // Grouping happens once, over the records of all elements, so a day spread over several elements
  // still becomes one.
  return KWTournamentSchedule::scheduleFromTournaments(records);
}

Result<KWTournamentScheduleByDayResultsObject> KWTournamentJSON::schedulePage(const json& body,
                                                                              uint32_t previousCount,
                                                                              uint32_t nextCount,
                                                                              bool requireCursorData) {
  auto schedule = scheduleDays(body);
  if (!schedule) return schedule.error();
  KWTournamentScheduleByDayResultsObject page;
  page.scheduleArr = schedule->tournamentScheduleByDate();
  // Counts days after grouping, not records: two tournaments on one day count once. The 64-bit
  // type matters for the subtraction below.
  const uint64_t count = page.scheduleArr.size();
  // The body is known to be an object here, because scheduleDays has already failed for anything
  // else.
  const json* before = jsonMember(body, "before_more");
  const json* after = jsonMember(body, "after_more");
  // Both members must be numbers to be used; if one is missing, neither counts and the flags are
  // worked out from the page.
  if (before && after && before->is_number() && after->is_number()) {
    page.hasMorePrevious = before->get<double>() != 0;
    page.hasMoreNext = after->get<double>() != 0;
  } else if (requireCursorData) {
    // Stays 0 when the cursor is missing, is not a date, or names a day that is not on the page.
    uint64_t index = 0;
    const json* cursor = jsonMember(body, "new_cursor_date");
    if (cursor && cursor->is_string()) {
      if (auto day = dateWithFormatYYYYMMDD(cursor->get_ref<const std::string&>())) {
        for (uint64_t i = 0; i < count; ++i)
          if (page.scheduleArr[i].date == *day) {
            index = i;
            break;
          }
      }
    }
    // With the cursor at index 4 of 9 days and 4 asked for each way, 4 days lie before it and 9 -
    // 4 - 1 = 4 after, so both flags are set. On an empty page the subtraction gives the largest
    // 64-bit value, which a widened 32-bit count cannot equal.
    page.hasMorePrevious = index == previousCount;
    // Unsigned on purpose: an empty page wraps and so reads as "no more".
    page.hasMoreNext = count - index - 1 == static_cast<uint64_t>(nextCount);
  } else {
    // A page exactly as long as the count asked for is taken to have more. With 0 before and 4
    // after, 4 days set only the next flag, while an empty page sets only the previous one, as 0
    // equals 0.
    page.hasMoreNext = count == nextCount;
    page.hasMorePrevious = count == previousCount;
  }
  return page;
}

}  // namespace tolvan
