#include "devserver/TournamentService.h"

#include <algorithm>

#include <charconv>
#include <ctime>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"
#include "devserver/WebApiSupport.h"
#include "platform/foundation/Clock.h"

namespace devserver {
namespace {

using nlohmann::json;

constexpr int kDaySpan = 30;
constexpr int kTeamCount = 8;
// The day after tomorrow lists only a Hidden match.
constexpr int kHiddenOnlyDay = 2;

std::optional<uint64_t> parseID(std::string_view text) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Local midnight `offset` days from the platform clock's today.
std::tm dayAt(int offset) {
  const std::time_t now = std::chrono::system_clock::to_time_t(platform::clock().now());
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = 12;  // noon: safe across daylight-saving changes
  local.tm_min = local.tm_sec = 0;
  local.tm_mday += offset;
  std::mktime(&local);
  return local;
}

std::string tournamentServiceDayText(int offset) {
  std::tm day = dayAt(offset);
  char out[16];
  std::strftime(out, sizeof out, "%Y%m%d", &day);
  return out;
}

int64_t secondsAt(int offset, int hour) {
  std::tm day = dayAt(offset);
  day.tm_hour = hour;
  return static_cast<int64_t>(std::mktime(&day));
}

std::string tournamentServicePicture(const std::string& host, const std::string& name) {
  return "https://" + host + "/pic/" + name + ".png";
}
std::string tournamentServiceBand(const std::string& host, const std::string& name) {
  return "https://" + host + "/thumb/" + name + ".jpg";
}

const char* kTeamNames[kTeamCount] = {"Red Foxes",   "Blue Owls",  "Iron Wolves", "Sky Hawks",
                                      "Night Bears", "Sun Tigers", "Storm Eels",  "Frost Lynx"};

json teamBasics(int index, const std::string& host) {
  return {{"id", TournamentService::kFirstTeamID + index},
          {"name", kTeamNames[index]},
          {"icon", tournamentServicePicture(host, "tteam_" + std::to_string(index))}};
}

struct DemoMatch {
  uint64_t id;
  int day;
  int hour;
  std::string status;
  int teamA, teamB;
  int scoreA, scoreB;
  uint64_t tarpo = 0;
  bool direct = false;
  uint64_t tournament;
};

std::vector<DemoMatch> demoMatches() {
  std::vector<DemoMatch> out;
  const uint64_t t1 = TournamentService::kTournamentWithPages, t2 = TournamentService::kTournamentIconOnly;
  out.push_back({TournamentService::kLiveMatchID, 0, 10, "Playing", 0, 1, 1, 0,
                 TournamentService::kLiveChannelID, true, t1});
  out.push_back({TournamentService::kVideoMatchID, 0, 12, "Playing", 2, 3, 0, 1, 0, false, t1});
  out.push_back({TournamentService::kEndedMatchID, 0, 8, "Ended", 4, 5, 2, 1, 0, false, t2});
  out.push_back({TournamentService::kVisibleMatchID, 0, 20, "Visible", 6, 7, 0, 0, 0, false, t2});
  out.push_back({TournamentService::kHiddenMatchID, 0, 22, "Hidden", 0, 7, 0, 0, 0, false, t2});
  out.push_back({9006, kHiddenOnlyDay, 15, "Hidden", 1, 6, 0, 0, 0, false, t2});
  for (int day = -kDaySpan; day <= kDaySpan; ++day) {
    // Every fifth day has no match, and today and the hidden day have theirs.
    if (day == 0 || day == kHiddenOnlyDay || ((day % 5) + 5) % 5 == 4) continue;
    const int k = day + kDaySpan;
    const bool past = day < 0;
    out.push_back({static_cast<uint64_t>(10000 + k * 10), day, 14, past ? "Ended" : "Visible", k % kTeamCount,
                   (k + 3) % kTeamCount, past ? 2 : 0, past ? k % 2 : 0, 0, false, day % 2 ? t2 : t1});
  }
  return out;
}

json scheduleMatch(const DemoMatch& m, const std::string& host) {
  json a = teamBasics(m.teamA, host), b = teamBasics(m.teamB, host);
  a["score"] = m.scoreA;
  b["score"] = m.scoreB;
  if (m.status == "Ended") {
    a["status"] = m.scoreA > m.scoreB ? "win" : "lose";
    b["status"] = m.scoreB > m.scoreA ? "win" : "lose";
  }
  json out = {{"match_id", m.id},
              {"status", m.status},
              {"start_time", secondsAt(m.day, m.hour)},
              {"team_a", a},
              {"team_b", b}};
  if (m.tarpo) out["tarpo_id"] = m.tarpo;
  if (m.direct) out["tarpo_direct"] = 1;
  return out;
}

json tournamentBasics(uint64_t id, const std::string& host) {
  return {{"id", id},
          {"name", id == TournamentService::kTournamentWithPages ? "Spring Cup" : "Night League"},
          {"icon", tournamentServicePicture(host, "ttour_" + std::to_string(id))}};
}

constexpr int kMemberNameCount = 20;
const char* kMemberNames[kMemberNameCount] = {
    "Aino Virtanen",  "Mateo Silva",   "Priya Raman", "Jonas Berg",    "Lea Hoffmann",
    "Kenji Sato",     "Amara Okafor",  "Lukas Novak", "Sofia Rossi",   "Omar Haddad",
    "Nora Lindgren",  "Diego Morales", "Hana Kim",    "Felix Wagner",  "Zara Ahmed",
    "Tomas Ferreira", "Ines Costa",    "Arjun Mehta", "Maja Kowalska", "Elias Dahl"};

const char* kPlayerNames[12] = {"Kairo", "Mina", "Duskwalker", "Rhea", "Tomo", "Sable",
                                "Juno",  "Pike", "Orin",       "Vela", "Lys",  "Brannock"};

json heroOf(const std::string& host, uint64_t match, int round, int side, int slot) {
  const std::string tag = std::to_string(match) + "_" + std::to_string(round) + "_" + std::to_string(side) +
                          "_" + std::to_string(slot);
  json stats = {
      {"kills", (slot * 3 + round) % 9}, {"deaths", (slot + side) % 5}, {"assists", (slot * 2 + side) % 11}};
  // Gold comes as a number from some games and as preformatted text from others.
  if (slot % 3 == 1)
    stats["coins"] = std::to_string(9 + slot) + "." + std::to_string((round + slot) % 10) + "k";
  else
    stats["coins"] = 8000 + slot * 731 + round * 97;
  // Creeps only where the game counts them.
  if (slot % 2 == 0) stats["creeps"] = 120 + slot * 17;
  json items = json::array();
  for (int i = 0; i < 2 + (slot + round) % 5; ++i)
    items.push_back({{"icon", tournamentServicePicture(host, "titem_" + tag + "_" + std::to_string(i))}});
  json spells = json::array({{{"icon", tournamentServicePicture(host, "tspell_" + tag + "_1")}}});
  if (slot != 4) spells.push_back({{"icon", tournamentServicePicture(host, "tspell_" + tag + "_2")}});
  return {{"player_in_game_name", kPlayerNames[(side * 6 + slot) % 12]},
          {"icon", tournamentServicePicture(host, "thero_" + tag)},
          {"level", 12 + slot},
          {"mvp", slot == 0},
          {"items", items},
          {"spells", spells},
          {"stats", stats}};
}

// How a demo round is dressed: its status, the two sides' colour names
// ("" none), bans per side, heroes of side A, and whether it has a video.
struct DemoRound {
  std::string status;
  std::string colorA, colorB;
  int bansA = 3, bansB = 3;
  int heroesA = 5;
  bool video = true;
  bool aWins = true;
};

json roundOf(const std::string& host, uint64_t match, int round, const DemoRound& d) {
  json sides = json::array();
  for (int side = 0; side < 2; ++side) {
    json heroes = json::array(), bans = json::array();
    const int heroCount = side == 0 ? d.heroesA : 5;
    for (int slot = 0; slot < heroCount; ++slot) heroes.push_back(heroOf(host, match, round, side, slot));
    for (int slot = 0; slot < (side == 0 ? d.bansA : d.bansB); ++slot)
      bans.push_back({{"icon", tournamentServicePicture(host, "tban_" + std::to_string(match) + "_" +
                                                                  std::to_string(round) + "_" +
                                                                  std::to_string(side * 3 + slot))}});
    json team = {
        {"overall_stats", {{"kills", 10 + side * 3 + round}, {"deaths", 8 + round}, {"assists", 20 + side}}},
        {"heroes", heroes},
        {"banned_heroes", bans},
        {"winner",
         d.status == "finished" || d.status == "finished_no_detail" ? (side == 0) == d.aWins : false}};
    const std::string& color = side == 0 ? d.colorA : d.colorB;
    if (!color.empty()) team["color"] = color;
    sides.push_back(team);
  }
  json out = {{"status", d.status}, {"team_a", sides[0]}, {"team_b", sides[1]}};
  // The recorded streams of the devserver: an hour-long loop per round.
  if (d.video)
    out["video_url"] =
        "https://" + host + "/vod/r" + std::to_string(match) + "_" + std::to_string(round) + "/720.m3u8";
  return out;
}

// The rounds of each demo match: every round state, a side with six heroes,
// bans three against none, colour names "red", "blue" and none. The rounds
// a side won add up to its score.
std::vector<DemoRound> demoRounds(uint64_t id, const std::string& status, int scoreA, int scoreB) {
  if (id == TournamentService::kLiveMatchID)
    return {{"finished", "red", "blue", 3, 3, 5, true, true}, {"in-progress", "", "", 3, 3, 5, false, false}};
  if (id == TournamentService::kVideoMatchID)
    return {{"finished", "blue", "red", 3, 3, 5, true, false},
            {"in-progress-show-detail", "", "", 2, 2, 5, true, false}};
  if (id == TournamentService::kEndedMatchID)
    return {{"finished", "red", "blue", 3, 0, 6, true, true},
            {"finished_no_detail", "red", "blue", 3, 3, 5, true, false},
            {"finished", "", "", 0, 0, 5, false, true},
            {"visible", "", "", 0, 0, 5, false, false}};
  if (status == "Ended") {
    // The winner's and the loser's rounds in turn, the winner's last.
    const bool aLeads = scoreA >= scoreB;
    int lead = std::max(scoreA, scoreB), trail = std::min(scoreA, scoreB);
    std::vector<bool> aWon;
    for (; trail > 0; --trail, --lead) {
      aWon.push_back(aLeads);
      aWon.push_back(!aLeads);
    }
    for (; lead > 0; --lead) aWon.push_back(aLeads);
    std::vector<DemoRound> rounds;
    for (const bool a : aWon)
      rounds.push_back(
          {"finished", rounds.empty() ? "red" : "", rounds.empty() ? "azure" : "", 3, 3, 5, true, a});
    return rounds;
  }
  // A match not started yet has no rounds.
  return {};
}

}  // namespace

std::shared_ptr<TournamentService> TournamentService::install(DevServer& server) {
  auto service = std::make_shared<TournamentService>();
  WebApiRegistry::put(server, "tournament", service);
  std::weak_ptr<TournamentService> weak = service;
  auto handler = [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    std::string path = r.path;
    const std::string host = r.header("Host").value_or("localhost");
    auto take = [&path](std::string_view prefix) {
      if (path.rfind(prefix, 0) != 0) return false;
      path.erase(0, prefix.size());
      return true;
    };
    // Which operation, and its id; anything else is not ours.
    enum { kCalendar, kTournament, kTeam, kAllTeams, kMatch } op;
    if (take("/api/games/") && path.size() > 10 && path.compare(path.size() - 10, 10, "/calendar/") == 0) {
      path.resize(path.size() - 10);
      op = kCalendar;
    } else if (take("/api/tournaments/") && !path.empty() && path.back() == '/') {
      path.pop_back();
      op = kTournament;
    } else if (take("/api/teams/")) {
      op = kTeam;
    } else if (take("/api/all_teams/")) {
      op = kAllTeams;
    } else if (take("/api/matches/")) {
      op = kMatch;
    } else {
      return HttpResponse::notFound();
    }
    if (r.service != "https") return HttpResponse::json({{"error", "error_https_only"}}, 403);
    auto id = parseID(path);
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      ++self->requests_;
      self->lastQuery_ = r.queryParams();
    }
    if (auto scripted = self->takeScripted()) {
      if (scripted->status != 200) return HttpResponse::json(json::object(), scripted->status);
      return HttpResponse::json(*scripted->body);
    }
    const json notExist = {{"error", "error_tournament_not_exist"}};
    if (!id) return HttpResponse::json({{"error", "error_params"}});
    std::optional<json> body;
    switch (op) {
      case kCalendar: {
        if (*id > UINT32_MAX) return HttpResponse::json(notExist);
        body = self->calendar(static_cast<uint32_t>(*id), r.queryParams(), host);
        break;
      }
      case kTournament:
        body = self->tournament(*id, host);
        break;
      case kTeam:
        body = self->team(*id, host);
        break;
      case kAllTeams:
        body = *id > UINT32_MAX ? std::nullopt : self->allTeams(static_cast<uint32_t>(*id), host);
        break;
      case kMatch:
        body = self->match(*id, host);
        break;
    }
    return HttpResponse::json(body ? *body : notExist);
  };
  for (const char* prefix :
       {"/api/games/*", "/api/tournaments/*", "/api/teams/*", "/api/all_teams/*", "/api/matches/*"})
    server.router().get(prefix, handler);
  // The publisher's pages of the tournaments and of the members.
  server.router().get("/tournament/*", [](const HttpRequest& r) {
    const bool leaders = r.path.size() > 8 && r.path.compare(r.path.size() - 8, 8, "/leaders") == 0;
    const bool related = r.path.size() > 8 && r.path.compare(r.path.size() - 8, 8, "/related") == 0;
    if (!leaders && !related) return HttpResponse::notFound();
    const std::string title = leaders ? "Spring Cup leader board" : "Spring Cup news";
    const std::string body =
        leaders ? "<ol><li>Red Foxes &ndash; 12 points</li><li>Blue Owls &ndash; 10 points</li>"
                  "<li>Iron Wolves &ndash; 7 points</li><li>Sky Hawks &ndash; 4 points</li></ol>"
                : "<p>The finals weekend moves to the city hall. Tickets go on sale on Monday.</p>";
    return HttpResponse::text("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                                  "</title></head><body><h1>" + title + "</h1>" + body + "</body></html>",
                              200, "text/html; charset=utf-8");
  });
  server.router().get("/assist/*", [](const HttpRequest& r) {
    const std::string number = r.path.substr(std::string("/assist/").size());
    if (!parseID(number)) return HttpResponse::notFound();
    return HttpResponse::text(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Player guide " + number +
            "</title></head><body><h1>Player guide " + number +
            "</h1><p>Builds, runes and the best picks of this player.</p></body></html>",
        200, "text/html; charset=utf-8");
  });
  return service;
}

std::shared_ptr<TournamentService> TournamentService::of(const DevServer& server) {
  return WebApiRegistry::of<TournamentService>(server, "tournament");
}

void TournamentService::failNextRequest(json value) {
  std::lock_guard<std::mutex> lock(mutex_);
  next_ = Scripted{json{{"error", std::move(value)}}, 200};
}

void TournamentService::failNextWithStatus(int status) {
  std::lock_guard<std::mutex> lock(mutex_);
  next_ = Scripted{std::nullopt, status};
}

void TournamentService::answerNextRequest(json body) {
  std::lock_guard<std::mutex> lock(mutex_);
  next_ = Scripted{std::move(body), 200};
}

int TournamentService::requestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::map<std::string, std::string> TournamentService::lastQuery() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastQuery_;
}

void TournamentService::failEveryRequestWithStatus(std::optional<int> status) {
  std::lock_guard<std::mutex> lock(mutex_);
  failingStatus_ = status;
}

std::optional<TournamentService::Scripted> TournamentService::takeScripted() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failingStatus_) return Scripted{std::nullopt, *failingStatus_};
  auto out = std::move(next_);
  next_.reset();
  return out;
}

json TournamentService::calendar(uint32_t gameID, const std::map<std::string, std::string>& query,
                                 const std::string& host) const {
  if (gameID != kPortalGameID && gameID != kDemoGameID) return {{"dates", json::array()}};
  auto param = [&query](const char* key) -> std::optional<std::string> {
    auto it = query.find(key);
    return it == query.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  auto cursor = param("cursor_date");
  auto before = parseID(param("before").value_or(""));
  auto after = parseID(param("after").value_or(""));
  if (!cursor || cursor->size() != 8 || !before || !after || *before > 60 || *after > 60)
    return {{"error", "error_params"}};
  const bool withCursor = param("get_cursor_date_data").value_or("0") == "1";
  auto tournamentFilter = param("tournament_id") ? parseID(*param("tournament_id")) : std::nullopt;
  auto teamFilter = param("team_id") ? parseID(*param("team_id")) : std::nullopt;

  // The days with matches that pass the filter, ascending, each with its
  // matches per tournament.
  std::map<int, std::map<uint64_t, std::vector<DemoMatch>>> days;
  for (const auto& m : demoMatches()) {
    if (tournamentFilter && m.tournament != *tournamentFilter) continue;
    if (teamFilter.has_value()) {
      const uint64_t team = teamFilter.value();
      if (m.teamA + kFirstTeamID != team && m.teamB + kFirstTeamID != team) continue;
    }
    days[m.day][m.tournament].push_back(m);
  }
  std::vector<int> order;
  for (const auto& [day, unused] : days) order.push_back(day);
  // "yyyyMMdd" compares as a number.
  size_t first = order.size();
  for (size_t i = 0; i < order.size(); ++i)
    if (withCursor ? tournamentServiceDayText(order[i]) >= *cursor
                   : tournamentServiceDayText(order[i]) > *cursor) {
      first = i;
      break;
    }
  size_t lastBefore = first;  // days before the cursor end here
  if (!withCursor) {
    lastBefore = 0;
    while (lastBefore < order.size() && tournamentServiceDayText(order[lastBefore]) < *cursor) ++lastBefore;
  }
  std::vector<int> chosen;
  const size_t beginBefore = lastBefore >= *before ? lastBefore - *before : 0;
  for (size_t i = beginBefore; i < lastBefore; ++i) chosen.push_back(order[i]);
  size_t afterBegin = first;
  if (withCursor && first < order.size()) chosen.push_back(order[first]), afterBegin = first + 1;
  for (size_t i = afterBegin; i < order.size() && i < afterBegin + *after; ++i) chosen.push_back(order[i]);

  json dates = json::array();
  for (int day : chosen) {
    const std::string text = tournamentServiceDayText(day);
    for (const auto& [tournamentID, matches] : days[day]) {
      json matchList = json::array();
      for (const auto& m : matches) matchList.push_back(scheduleMatch(m, host));
      // One element per tournament-day: today's two tournaments arrive in
      // separate elements, as the live service sends them.
      dates.push_back({{text, json::array({{{"match_date", text},
                                            {"tournament", tournamentBasics(tournamentID, host)},
                                            {"matches", matchList}}})}});
    }
  }
  json out = {{"dates", dates}};
  if (withCursor && first < order.size()) out["new_cursor_date"] = tournamentServiceDayText(order[first]);
  if (tournamentFilter) {
    out["before_more"] = beginBefore > 0 ? 1 : 0;
    out["after_more"] = afterBegin + *after < order.size() ? 1 : 0;
  }
  return out;
}

std::optional<json> TournamentService::tournament(uint64_t id, const std::string& host) const {
  if (id != kTournamentWithPages && id != kTournamentIconOnly) return std::nullopt;
  json out = tournamentBasics(id, host);
  if (id == kTournamentWithPages) {
    out["description"] =
        "Sixteen teams, one spring, one cup. Groups play best of three through April; the eight best go on "
        "to "
        "the finals weekend in the city hall, best of five, with the final on Sunday night.";
    out["banner"] = tournamentServiceBand(host, "tbanner_" + std::to_string(id));
    out["leader_board"] = leaderBoardURL(id);
    out["related_info"] = relatedInfoURL(id);
  } else {
    out["description"] = "Late games for night owls.";
  }
  return out;
}

std::optional<json> TournamentService::team(uint64_t id, const std::string& host) const {
  if (id < kFirstTeamID || id >= kFirstTeamID + kTeamCount) return std::nullopt;
  const int index = static_cast<int>(id - kFirstTeamID);
  json out = teamBasics(index, host);
  out["description"] = std::string(kTeamNames[index]) + " play fast and fair.";
  json members = json::array();
  const char* positions[] = {"Tank", "Jungle", "Mid", "Carry", "Support"};
  for (int slot = 0; slot < 5; ++slot) {
    const int number = index * 5 + slot;
    json member = {
        {"summoner_name", std::string(kTeamNames[index]).substr(0, 3) + std::to_string(slot + 1)},
        {"name", kMemberNames[number % kMemberNameCount]},
        {"position", positions[slot]},
        {"avatar", "https://" + host + "/mox/resource/avatar/" + std::to_string(number % 64 + 1) + ".jpg"}};
    // Every form of the two buttons: a live channel and an assist page, the
    // channel alone, the page alone, neither, and channel 0 beside a page.
    const bool assist = slot == 0 || slot == 2 || slot == 4;
    if (assist) member["assist_url"] = assistURL(number + 1);
    if (slot == 0 || slot == 1) member["tarpo"] = kLiveChannelID;
    if (slot == 4) member["tarpo"] = 0;
    members.push_back(member);
  }
  out["members"] = members;
  return out;
}

std::optional<json> TournamentService::allTeams(uint32_t gameID, const std::string& host) const {
  if (gameID != kPortalGameID && gameID != kDemoGameID) return json{{"teams", json::array()}};
  json teams = json::array();
  for (int i = 0; i < kTeamCount; ++i) teams.push_back(teamBasics(i, host));
  return json{{"teams", teams}};
}

std::optional<json> TournamentService::match(uint64_t id, const std::string& host) const {
  for (const auto& m : demoMatches()) {
    if (m.id != id || m.status == "Hidden") continue;
    json rounds = json::array();
    int index = 0;
    for (const auto& round : demoRounds(id, m.status, m.scoreA, m.scoreB))
      rounds.push_back(roundOf(host, id, ++index, round));
    json head = {{"status", m.status},
                 {"start_time", secondsAt(m.day, m.hour)},
                 {"team_a_score", m.scoreA},
                 {"team_b_score", m.scoreB}};
    if (m.tarpo) head["tolvan_live_id"] = m.tarpo;
    // The second Playing match names its channel only in its details, so
    // its schedule row opens the match screen, whose live header plays it.
    if (id == kVideoMatchID) head["tolvan_live_id"] = kLiveChannelID;
    return json{{"match", head},
                {"team_a", teamBasics(m.teamA, host)},
                {"team_b", teamBasics(m.teamB, host)},
                {"rounds", rounds}};
  }
  return std::nullopt;
}

}  // namespace devserver

namespace devserver {

std::string TournamentService::leaderBoardURL(uint64_t tournamentID) {
  return std::string("https://") + kPublisherHost + "/tournament/" + std::to_string(tournamentID) +
         "/leaders";
}

std::string TournamentService::relatedInfoURL(uint64_t tournamentID) {
  return std::string("https://") + kPublisherHost + "/tournament/" + std::to_string(tournamentID) +
         "/related";
}

std::string TournamentService::assistURL(int number) {
  return std::string("https://") + kPublisherHost + "/assist/" + std::to_string(number);
}

nlohmann::json TournamentService::liveMatchesFile() {
  // The two matches that play today, as the schedule and their match
  // screens have them (teams, scores, tournament), then a link alone.
  json matches = json::array();
  for (const auto& m : demoMatches()) {
    if (m.id != kLiveMatchID && m.id != kVideoMatchID) continue;
    const std::string tournament = tournamentBasics(m.tournament, "localhost")["name"];
    json entry = {{"title", tournament},
                  {"tournamentName", tournament},
                  {"matchID", m.id},
                  {"tournamentID", m.tournament},
                  {"team1Name", kTeamNames[m.teamA]},
                  {"team2Name", kTeamNames[m.teamB]},
                  {"team1Score", m.scoreA},
                  {"team2Score", m.scoreB}};
    if (m.tarpo) entry["tarpoChannelID"] = m.tarpo;
    matches.push_back(entry);
  }
  matches.push_back({{"title", "Finals preview"},
                     {"linkURL", std::string("https://") + kPublisherHost + "/news/finals"},
                     {"team1Name", kTeamNames[4]},
                     {"team2Name", kTeamNames[5]},
                     {"team1Score", 0},
                     {"team2Score", 0}});
  return {{"matches", matches}};
}

}  // namespace devserver
