// Mapping a 60-day schedule page of about 1,000 matches, and a five-round
// match with its heroes, through the tournament decoders (null pruning, the
// checked conversions, key paths, Hidden matches dropped, grouping by day)
// beside nlohmann/json reading the same fields by hand into plain structs:
// the ratio is what the mapping costs over a bare read.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "tournaments/data/KWTournamentJSON.h"
#include "webapi/KWJSONAdaptor.h"

namespace {

using nlohmann::json;

// Compares the tournament decoders with hand-written readers on generated JSON, once for a
// schedule page and once for a single match. The text is built before timing starts, and both
// sides parse it again in every run, the decoders from bytes and the hand readers from the string.
// The hand readers fetch fields with at(), which throws on a missing key, so the generators and
// readers must keep the same field names. The decoder side also checks that no day or round went
// missing, and marks the benchmark as failed if one did.
json benchTeam(int i, int score, bool win) {
  return {{"id", 600 + i % 8},
          {"name", "Team " + std::to_string(i % 8)},
          {"icon", "https://t.tolvan.test/pic/team_" + std::to_string(i % 8) + ".png"},
          {"score", score},
          {"status", win ? "win" : "lose"}};
}

// Each month is given 28 days, so that the label is a real date in any month: day index 59 gives
// month 3 and day 4, "20260304". The month stays within 12 for up to 336 days.
std::string schedulePageText(int days, int matchesPerDay) {
  json dates = json::array();
  for (int d = 0; d < days; ++d) {
    char day[16];
    std::snprintf(day, sizeof day, "2026%02d%02d", 1 + d / 28, 1 + d % 28);
    json matches = json::array();
    // Ids stay unique while a day has at most 100 matches. With 17 a day, indexes 6 and 13 are
    // Hidden, so 15 remain; over 60 days that is 900 of 1,020. Teams m and m + 1 never share an
    // id, since ids repeat only after 8.
    for (int m = 0; m < matchesPerDay; ++m)
      matches.push_back({{"match_id", 100000 + d * 100 + m},
                         {"status", m % 7 == 6 ? "Hidden" : "Ended"},
                         {"start_time", 1767225600 + d * 86400 + m * 600},
                         {"team_a", benchTeam(m, 2, true)},
                         {"team_b", benchTeam(m + 1, 1, false)},
                         {"tarpo_id", m % 5 == 0 ? 1001 : 0}});
    // The nesting of the braces decides the shape: nlohmann/json turns a list of pairs that start
    // with a string into an object. Each entry here is an object with the day as its single key,
    // holding an array of one record.
    dates.push_back(
        {{day,
          json::array({{{"match_date", day},
                        {"tournament", {{"id", 501 + d % 2}, {"name", "Cup"}, {"icon", "https://t/c.png"}}},
                        {"matches", matches}}})}});
  }
  return json{{"dates", dates}, {"before_more", 1}, {"after_more", 1}}.dump();
}

// Every round repeats one side for both teams, so the work grows evenly with the number of rounds.
// Five rounds hold 5 * 2 * 5 = 50 heroes, with 300 items and 100 spells between them.
std::string matchText(int rounds) {
  json hero = {{"player_in_game_name", "Player"},
               {"icon", "https://t/h.png"},
               {"level", 15},
               {"mvp", false},
               {"items", json::array({{{"icon", "https://t/i1.png"}},
                                      {{"icon", "https://t/i2.png"}},
                                      {{"icon", "https://t/i3.png"}},
                                      {{"icon", "https://t/i4.png"}},
                                      {{"icon", "https://t/i5.png"}},
                                      {{"icon", "https://t/i6.png"}}})},
               {"spells", json::array({{{"icon", "https://t/s1.png"}}, {{"icon", "https://t/s2.png"}}})},
               {"stats", {{"kills", 5}, {"deaths", 2}, {"assists", 9}, {"coins", 12345}, {"creeps", 210}}}};
  json side = {{"overall_stats", {{"kills", 20}, {"deaths", 11}, {"assists", 40}}},
               {"heroes", json::array({hero, hero, hero, hero, hero})},
               {"banned_heroes", json::array({{{"icon", "https://t/b1.png"}},
                                              {{"icon", "https://t/b2.png"}},
                                              {{"icon", "https://t/b3.png"}}})},
               {"winner", true},
               {"color", "red"}};
  json list = json::array();
  for (int r = 0; r < rounds; ++r)
    list.push_back({{"status", "finished"},
                    {"team_a", side},
                    {"team_b", side},
                    {"video_url", "https://t/video/r.m3u8"}});
  return json{
      {"match", {{"status", "Ended"}, {"start_time", 1767225600}, {"team_a_score", 3}, {"team_b_score", 2}}},
      {"team_a", {{"id", 601}, {"name", "A"}, {"icon", "https://t/a.png"}}},
      {"team_b", {{"id", 602}, {"name", "B"}, {"icon", "https://t/b.png"}}},
      {"rounds", list}}
      .dump();
}

// Names ending in 1 belong to team_a and those ending in 2 to team_b. The channel comes from
// tarpo_id, and each win flag from comparing the team's status with "win".
struct PlainMatch {
  uint64_t id = 0, score1 = 0, score2 = 0, channel = 0, team1 = 0, team2 = 0;
  double start = 0;
  std::string status, name1, name2, icon1, icon2;
  bool win1 = false, win2 = false;
};
struct PlainRecord {
  std::string day, tournamentName, tournamentIcon;
  uint64_t tournamentID = 0;
  std::vector<PlainMatch> matches;
};

// Walks the dates, then the keys of each entry, then the records under each key. Records are
// grouped by their own match_date, not by the key they were found under. The map sorts its keys as
// text, which for year, month, day labels is also date order.
std::map<std::string, std::vector<PlainRecord>> readScheduleByHand(const std::string& text) {
  json page = json::parse(text);
  std::map<std::string, std::vector<PlainRecord>> days;
  for (const auto& element : page.at("dates"))
    for (const auto& [name, records] : element.items())
      for (const auto& r : records) {
        PlainRecord p;
        p.day = r.at("match_date").get<std::string>();
        p.tournamentID = r.at("tournament").at("id").get<uint64_t>();
        p.tournamentName = r.at("tournament").at("name").get<std::string>();
        p.tournamentIcon = r.at("tournament").at("icon").get<std::string>();
        for (const auto& m : r.at("matches")) {
          PlainMatch pm;
          pm.status = m.at("status").get<std::string>();
          // Tested before the other fields are read, so a dropped match costs one string and no
          // more.
          if (pm.status == "Hidden") continue;
          pm.id = m.at("match_id").get<uint64_t>();
          pm.start = m.at("start_time").get<double>();
          pm.channel = m.at("tarpo_id").get<uint64_t>();
          const auto& a = m.at("team_a");
          const auto& b = m.at("team_b");
          pm.team1 = a.at("id").get<uint64_t>();
          pm.team2 = b.at("id").get<uint64_t>();
          pm.name1 = a.at("name").get<std::string>();
          pm.name2 = b.at("name").get<std::string>();
          pm.icon1 = a.at("icon").get<std::string>();
          pm.icon2 = b.at("icon").get<std::string>();
          pm.score1 = a.at("score").get<uint64_t>();
          pm.score2 = b.at("score").get<uint64_t>();
          pm.win1 = a.at("status").get<std::string>() == "win";
          pm.win2 = b.at("status").get<std::string>() == "win";
          p.matches.push_back(std::move(pm));
        }
        // The move is only a cast until push_back runs, so the key is still read from an intact
        // record. The first record of a day creates its list.
        days[p.day].push_back(std::move(p));
      }
  return days;
}

// Coins are kept as text and creeps as a double, while the other counts are whole numbers;
// readSide converts them to match.
struct PlainHero {
  std::string name, icon, coins;
  uint64_t level = 0, kills = 0, deaths = 0, assists = 0;
  double creeps = 0;
  bool mvp = false;
  std::vector<std::string> items, spells;
};
struct PlainSide {
  uint64_t kills = 0, deaths = 0, assists = 0;
  std::vector<PlainHero> heroes;
  std::vector<std::string> bans;
  bool winner = false;
  std::string color;
};

// Reads one team of one round. Lists keep the order of the document, and items, spells and bans
// are reduced to their icon text.
PlainSide readSide(const json& s) {
  PlainSide out;
  out.kills = s.at("overall_stats").at("kills").get<uint64_t>();
  out.deaths = s.at("overall_stats").at("deaths").get<uint64_t>();
  out.assists = s.at("overall_stats").at("assists").get<uint64_t>();
  out.winner = s.at("winner").get<bool>();
  out.color = s.at("color").get<std::string>();
  for (const auto& b : s.at("banned_heroes")) out.bans.push_back(b.at("icon").get<std::string>());
  for (const auto& h : s.at("heroes")) {
    PlainHero p;
    p.name = h.at("player_in_game_name").get<std::string>();
    p.icon = h.at("icon").get<std::string>();
    p.level = h.at("level").get<uint64_t>();
    p.mvp = h.at("mvp").get<bool>();
    for (const auto& i : h.at("items")) p.items.push_back(i.at("icon").get<std::string>());
    for (const auto& i : h.at("spells")) p.spells.push_back(i.at("icon").get<std::string>());
    const auto& st = h.at("stats");
    p.kills = st.at("kills").get<uint64_t>();
    p.deaths = st.at("deaths").get<uint64_t>();
    p.assists = st.at("assists").get<uint64_t>();
    // Writes the JSON value out as text, so the number 12345 becomes "12345". A JSON string would
    // keep its quotes here.
    p.coins = st.at("coins").dump();
    p.creeps = st.at("creeps").get<double>();
    out.heroes.push_back(std::move(p));
  }
  return out;
}

// Gives one pair per round, with team_a first and team_b second.
std::vector<std::pair<PlainSide, PlainSide>> readMatchByHand(const std::string& text) {
  json body = json::parse(text);
  std::vector<std::pair<PlainSide, PlainSide>> out;
  // The score has no place in the result, so it is passed to the benchmark library to keep the
  // read from being optimised away.
  benchmark::DoNotOptimize(body.at("match").at("team_a_score").get<uint64_t>());
  for (const auto& r : body.at("rounds"))
    out.emplace_back(readSide(r.at("team_a")), readSide(r.at("team_b")));
  return out;
}

void BM_TournamentSchedule60Days(benchmark::State& state) {
  const int days = bench::sized(60, 4);
  const std::string text = schedulePageText(days, 17);  // ~1,000 matches, one in seven Hidden
  // The copy into bytes is made once out here, so that neither side is charged for it.
  const platform::Bytes bytes(text.begin(), text.end());
  bench::runPaired(
      state,
      [&] {
        json body;
        if (tolvan::KWJSONAdaptor::parsePruningNulls(bytes, body)) state.SkipWithError("not JSON");
        auto page = tolvan::KWTournamentJSON::schedulePage(body, 30, 30, false);
        // Each day still has visible matches after the Hidden ones are dropped, so the page must
        // come back with as many days as were generated.
        if (!page || page->scheduleArr.size() != static_cast<size_t>(days)) state.SkipWithError("days lost");
        benchmark::DoNotOptimize(page);
      },
      [&] { benchmark::DoNotOptimize(readScheduleByHand(text)); }, "tournament_mapping_ms",
      "nlohmann_by_hand_ms");
}
BENCHMARK(BM_TournamentSchedule60Days)->Unit(benchmark::kMillisecond);

void BM_TournamentMatchFiveRounds(benchmark::State& state) {
  // The number of rounds here and in the check below must change together.
  const std::string text = matchText(5);
  const platform::Bytes bytes(text.begin(), text.end());
  bench::runPaired(
      state,
      [&] {
        json body;
        if (tolvan::KWJSONAdaptor::parsePruningNulls(bytes, body)) state.SkipWithError("not JSON");
        auto match = tolvan::KWTournamentJSON::matchDetail(body, 9001);
        if (!match || !match->rounds || match->rounds->size() != 5) state.SkipWithError("rounds lost");
        benchmark::DoNotOptimize(match);
      },
      [&] { benchmark::DoNotOptimize(readMatchByHand(text)); }, "tournament_mapping_ms",
      "nlohmann_by_hand_ms");
}
BENCHMARK(BM_TournamentMatchFiveRounds)->Unit(benchmark::kMillisecond);

}  // namespace
