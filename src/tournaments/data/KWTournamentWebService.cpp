/*
 * Asks the tournament API for schedules, tournaments, teams and matches, and maps the JSON answers
 * to model values. Each public request picks a path and parameters and goes through
 * requestTournamentAPI, which finds the region's host, sends the GET and turns a server-reported
 * error into a signal error. The body then goes to a KWTournamentJSON mapper, whose failure also
 * ends the signal with an error. Schedule requests share one more step that builds the paging
 * parameters. Callers therefore see bad input, a missing host, server errors and unreadable bodies
 * all in the same way, as signal errors.
 */
#include "tournaments/data/KWTournamentWebService.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "settings/ports/KWRegionDomains.h"
#include "tournaments/data/KWTournamentError.h"
#include "tournaments/data/KWTournamentJSON.h"
#include "util/DateFormatting.h"
#include "util/KWErrorUtility.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"
#include "webapi/KWWebServiceCore.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

using json = nlohmann::json;
using platform::Configuration;
using platform::Environment;

// A domain code as it may join a host name ("sg", "in.th"): labels of
// letters and digits joined by single dots, lower case. Anything else could
// change which host the request goes to.
std::optional<std::string> hostLabel(const std::string& code) {
  if (code.empty() || code.size() > 32 || code.front() == '.' || code.back() == '.') return std::nullopt;
  std::string out;
  for (char c : code) {
    const bool dot = c == '.';
    if (!dot && !std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    // Refuses an empty label: in "in..th" the second dot finds "in." already in the output and
    // stops there.
    if (dot && !out.empty() && out.back() == '.') return std::nullopt;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

// Joins a request to its mapper: a mapped value is passed on, and a mapping failure becomes the
// signal's error. The mapper is captured by value because it runs when the answer arrives, after
// this call has returned.
template <class T>
rx::Signal<T> tournamentWebServiceMapBody(rx::Signal<json> body,
                                          std::function<platform::Result<T>(const json&)> map) {
  return body.flattenMap([map](const json& object) {
    auto mapped = map(object);
    if (!mapped) return rx::Signal<T>::error(mapped.error());
    return rx::Signal<T>::just(std::move(*mapped));
  });
}

}  // namespace

// The core is held weakly, so this object does not keep it alive; each request has to lock it
// anew.
KWTournamentWebService::KWTournamentWebService(std::weak_ptr<KWWebServiceCore> service,
                                               KWCurrent<KWRegionDomains> domains)
    : service_(std::move(service)), domains_(std::move(domains)) {}

std::optional<std::string> KWTournamentWebService::tournamentURLForRegion(const std::string& region) const {
  // Read on every call, as is the configuration below, so a switch between test and live servers
  // takes effect with the next request.
  const bool useTest = KWInternalSettings::sharedInstance().imServerUseTest();
  auto endpoint =
      Configuration::current()->service(useTest ? Environment::Test : Environment::Live, "tournament");
  if (!endpoint || endpoint->host.empty()) return std::nullopt;
  // A missing scheme counts as https. Any other scheme gives no URL at all, rather than being
  // upgraded silently.
  if (!endpoint->scheme.empty() && endpoint->scheme != "https") return std::nullopt;
  std::string host = endpoint->host;
  static constexpr std::string_view kRegion = "{region}";
  if (auto at = host.find(kRegion); at != std::string::npos) {
    auto domains = domains_.get();
    // Without a domains provider the region code itself is used. For example, "SG" turns
    // "tournament-{region}.devserver.test" into "tournament-sg.devserver.test". A code that
    // hostLabel refuses ends the lookup before anything is sent.
    auto label = hostLabel(domains ? domains->domainCodeForRegion(region) : region);
    if (!label) return std::nullopt;
    // Replaces the first placeholder only; a host without one is used as it stands for every
    // region.
    host.replace(at, kRegion.size(), *label);
  }
  auto origin = platform::URL::originString("https", host, endpoint->port);
  // Parsed only as a check, so that callers never receive an origin that cannot be read back as a
  // URL.
  if (!platform::URL::parse(origin)) return std::nullopt;
  return origin;
}

// Tries the error texts shared with other services first. Text that parser does not know, or that
// it files under code 99, is read as a tournament error instead, so the more specific meaning is
// not lost. A value that is not text has nothing to parse and becomes the "other" type.
platform::Error KWTournamentWebService::errorFromServerValue(const json& value) {
  if (!value.is_string()) return KWTournamentError::tournamentErrorOfType(KWTournamentErrorTypeOther);
  const auto& text = value.get_ref<const std::string&>();
  auto common = KWErrorUtility::parseErrorFromServer(text);
  if (!common || KWErrorUtility::isErrorServerErrorOfCode(*common, 99))
    return KWTournamentError::tournamentErrorFromString(text);
  return *common;
}

rx::Signal<json> KWTournamentWebService::requestTournamentAPI(const std::string& path,
                                                              const std::string& region,
                                                              const json& parameters) {
  auto service = service_.lock();
  if (!service) return rx::Signal<json>::error(KWErrorUtility::nilResultError());
  auto base = tournamentURLForRegion(region);
  // A missing base and an unparsable address both leave url empty, so the single check below
  // covers the two cases.
  auto url = base ? platform::URL::parse(*base + path) : std::nullopt;
  if (!url) {
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWTournamentWebService"),
                         "requestTournamentAPI:", KWLogLevelError, "No tournament host for region %@",
                         region);
    return rx::Signal<json>::error(KWErrorUtility::nilResultError());
  }
  // The single-object requests pass nullptr as parameters, which arrives here as JSON null and is
  // sent as an empty object.
  return service
      ->requestGETJSONWithURL(*url, parameters.is_null() ? json::object() : parameters, kKWJSONContentType)
      .flattenMap([](const json& body) {
        // The mere presence of "error" makes the answer a failure, even when its value is null. A
        // body that is not an object, such as a list, has no such member and goes on to the
        // mapper.
        if (body.is_object())
          if (auto it = body.find("error"); it != body.end())
            return rx::Signal<json>::error(errorFromServerValue(*it));
        return rx::Signal<json>::just(body);
      });
}

// Ends in a slash, as the calendar path does; the team, all-teams and match paths do not.
std::string KWTournamentWebService::tournamentPath(uint64_t tournamentID) {
  return "/api/tournaments/" + std::to_string(tournamentID) + "/";
}
std::string KWTournamentWebService::teamPath(uint64_t teamID) {
  return "/api/teams/" + std::to_string(teamID);
}
std::string KWTournamentWebService::allTeamsPath(uint32_t gameID) {
  return "/api/all_teams/" + std::to_string(gameID);
}
std::string KWTournamentWebService::matchPath(uint64_t matchID) {
  return "/api/matches/" + std::to_string(matchID);
}

rx::Signal<json> KWTournamentWebService::requestScheduleBody(uint32_t gameID,
                                                             std::optional<platform::WallTime> cursorDate,
                                                             uint32_t previousFetchCount,
                                                             uint32_t nextFetchCount, bool requireCusorData,
                                                             const std::string& region, const json& extra) {
  // Without a cursor there is no page to ask for: an error, never a value.
  if (!cursorDate) return rx::Signal<json>::error(KWErrorUtility::nilParamError());
  // Numbers and the flag are sent as text. Each inner pair starts with a string, which is what
  // makes the JSON library build an object here and not an array.
  json params = {{"game_id", std::to_string(gameID)},
                 {"cursor_date", formattedYYYYMMDD(*cursorDate)},
                 {"before", std::to_string(previousFetchCount)},
                 {"after", std::to_string(nextFetchCount)},
                 {"get_cursor_date_data", requireCusorData ? "1" : "0"}};
  // Runs after the common parameters are set, so a key in extra would replace a common one of the
  // same name.
  if (extra.is_object()) params.update(extra);
  return requestTournamentAPI("/api/games/" + std::to_string(gameID) + "/calendar/", region, params);
}

KWTournamentWebService::PageSignal KWTournamentWebService::requestSchedulePage(
    uint32_t gameID, std::optional<platform::WallTime> cursorDate, uint32_t previousFetchCount,
    uint32_t nextFetchCount, bool requireCusorData, const std::string& region, const json& extra) {
  return requestScheduleBody(gameID, cursorDate, previousFetchCount, nextFetchCount, requireCusorData, region,
                             extra)
      .flattenMap([previousFetchCount, nextFetchCount, requireCusorData](const json& body) {
        // The mapper gets the counts and the cursor flag that were sent, because it reads the body
        // against what was asked for; they are captured for that reason.
        auto page =
            KWTournamentJSON::schedulePage(body, previousFetchCount, nextFetchCount, requireCusorData);
        if (!page) return PageSignal::error(page.error());
        // Handed out as a shared constant page, so receivers can hold the same one without copying
        // its days.
        return PageSignal::just(std::make_shared<const Page>(std::move(*page)));
      });
}

KWTournamentWebService::PageSignal KWTournamentWebService::requestTournamentScheduleForGame(
    uint32_t gameID, std::optional<platform::WallTime> cursorDate, uint32_t previousFetchCount,
    uint32_t nextFetchCount, bool requireCusorData, const std::string& region) {
  return requestSchedulePage(gameID, cursorDate, previousFetchCount, nextFetchCount, requireCusorData, region,
                             json::object());
}

KWTournamentWebService::PageSignal KWTournamentWebService::requestTournamentScheduleForGameTournament(
    uint32_t gameID, uint64_t tournamentID, std::optional<platform::WallTime> cursorDate,
    uint32_t previousFetchCount, uint32_t nextFetchCount, bool requireCusorData, const std::string& region) {
  // The path stays that of the game's calendar; the tournament only narrows it through one more
  // query parameter. The team variant below works the same way.
  return requestSchedulePage(gameID, cursorDate, previousFetchCount, nextFetchCount, requireCusorData, region,
                             json{{"tournament_id", std::to_string(tournamentID)}});
}

KWTournamentWebService::PageSignal KWTournamentWebService::requestTournamentScheduleForGameTeamID(
    uint32_t gameID, uint64_t teamID, std::optional<platform::WallTime> cursorDate,
    uint32_t previousFetchCount, uint32_t nextFetchCount, bool requireCusorData, const std::string& region) {
  return requestSchedulePage(gameID, cursorDate, previousFetchCount, nextFetchCount, requireCusorData, region,
                             json{{"team_id", std::to_string(teamID)}});
}

rx::Signal<KWTournament> KWTournamentWebService::requestTournamentInfo(uint64_t tournamentID,
                                                                       const std::string& region) {
  return tournamentWebServiceMapBody<KWTournament>(
      requestTournamentAPI(tournamentPath(tournamentID), region, nullptr),
      [](const json& body) { return KWTournamentJSON::tournament(body); });
}

rx::Signal<KWTournamentTeamDetails> KWTournamentWebService::requestTournamentTeamInfo(
    uint64_t teamID, const std::string& region) {
  return tournamentWebServiceMapBody<KWTournamentTeamDetails>(
      requestTournamentAPI(teamPath(teamID), region, nullptr),
      [](const json& body) { return KWTournamentJSON::teamDetails(body); });
}

rx::Signal<std::vector<KWTournamentTeam>> KWTournamentWebService::requestAllTeamInfoForGame(
    uint32_t gameID, const std::string& region) {
  return tournamentWebServiceMapBody<std::vector<KWTournamentTeam>>(
      requestTournamentAPI(allTeamsPath(gameID), region, nullptr),
      [](const json& body) { return KWTournamentJSON::teamList(body); });
}

rx::Signal<KWTournamentMatchDetailInfo> KWTournamentWebService::requestMatchDetailInfoForMatchID(
    uint64_t matchID, const std::string& region) {
  // The requested id travels with the callback, since the mapper takes it alongside the body.
  return tournamentWebServiceMapBody<KWTournamentMatchDetailInfo>(
      requestTournamentAPI(matchPath(matchID), region, nullptr),
      [matchID](const json& body) { return KWTournamentJSON::matchDetail(body, matchID); });
}

}  // namespace tolvan
