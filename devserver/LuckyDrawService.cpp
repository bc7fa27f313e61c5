/*
 * Answers the lucky draw's web requests (configuration, spin, history) and the role, recent-game
 * and friends' score lookups, and draws the prize icons. A request passes its route, then a
 * scripted answer if one waits, then the session key check, before it reads or changes state.
 * Spins write the cooldown and history that later configuration and history requests read, kept
 * per user and region. One mutex guards this state; helpers such as userOfKey, scripted and games
 * expect the caller to hold it already.
 */
#include "devserver/LuckyDrawService.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "devserver/CaptchaImages.h"
#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/GameCatalog.h"
#include "devserver/Messenger.h"
#include "devserver/WebApiSupport.h"

namespace devserver {
namespace {

using nlohmann::json;

// Where the icons are named when the server's own address is not known yet.
constexpr const char* kIconBase = "https://cdn.tolvan.test/zub/luckydraw/";

// The icon's address follows from the id, so 705 becomes "<base>705.png", a path that iconForPath
// can draw. Any new id that isn't negative has its picture without further work.
json category(const std::string& iconBase, int id, const std::string& name, const std::string& intro,
              const std::string& color) {
  return {{"id", id},
          {"name", name},
          {"intro", intro},
          {"icon_url", iconBase + std::to_string(id) + ".png"},
          {"bg_color", color}};
}

// The empty prize of each game is its category whose name is "Try Again".
bool isEmptyPrize(const json& cat) {
  // Matched by the exact name: renaming such a category turns it into a win in the spin's answer.
  return cat.value("name", "") == "Try Again";
}

json portalGame(const std::string& icons) {
  return {{"code", "tolvan"},
          {"game_id", LuckyDrawService::kPortalGameID},
          {"name", "Tolvan"},
          {"game_note", "Spin for crystals on your favourite server."},
          {"version", "1"},
          {"mobile_game", false},
          {"spin_filter", false},
          {"allow_selection", true},
          {"prize_cats",
           {category(icons, 1, "Crystal x20", "Twenty crystals", "#4A90E2"),
            category(icons, 2, "Try Again", "Better luck next time", "#9B9B9B"),
            category(icons, 3, "Badge", "A badge for your profile", "#7ED321"),
            category(icons, 4, "Crystal x100", "A hundred crystals", "#D0021B")}}};
}

// The version is a number here and a string in the other games, and the colours are written in
// three ways, so a client meets each form. answerSpin compares versions as text, so this one is
// asked for as "3".
json puzzleNight(const std::string& icons) {
  return {{"code", "puzzlenight"},
          {"game_id", kDemoGameID},
          {"name", "Puzzle Night"},
          {"game_note", "Prizes for Puzzle Night players."},
          {"version", 3},
          {"mobile_game", false},
          {"spin_filter", false},
          {"allow_selection", false},
          {"prize_cats",
           {category(icons, 701, "Crystal x10", "Ten crystals", "#F5A623"),
            category(icons, 702, "Hint Pack", "Five hints", "0x50E3C2"),
            category(icons, 703, "Try Again", "Better luck next time", "#9B9B9B"),
            category(icons, 704, "Golden Frame", "An avatar frame", "FC0"),
            category(icons, 705, "Crystal x50", "Fifty crystals", "#BD10E0"),
            category(icons, 706, "Night Theme", "A board theme", "#4A4A4A")}}};
}

json starRacers(const std::string& icons) {
  return {{"code", "starracers"},
          {"game_id", kDemoSecondGameID},
          {"name", "Star Racers"},
          {"game_note", "Boosts for your racer."},
          {"version", "2"},
          {"mobile_game", true},
          {"spin_filter", false},
          {"allow_selection", true},
          {"prize_cats",
           {category(icons, 801, "Nitro", "One nitro boost", "#F8E71C"),
            category(icons, 802, "Try Again", "Better luck next time", "#9B9B9B"),
            category(icons, 803, "New Paint", "A car colour", "#417505")}}};
}

// Its spin_filter is set: the SG configuration lists the game, but a spin on it gets the same
// error 21 as an unknown code.
json filteredGame(const std::string& icons) {
  return {{"code", "oldarena"},
          {"game_id", LuckyDrawService::kFilteredGameID},
          {"name", "Old Arena"},
          {"version", "1"},
          {"spin_filter", true},
          {"prize_cats", {category(icons, 901, "Try Again", "Better luck next time", "#9B9B9B")}}};
}

// The prize's picture beside its category's: "<folder>/prize/<id>.png".
std::string prizeIconURL(const std::string& categoryIcon) {
  // "<folder>/705.png" becomes "<folder>/prize/705.png", which iconForPath draws in gold. An
  // address without a slash, the empty one included, comes back as it is.
  const auto slash = categoryIcon.rfind('/');
  if (slash == std::string::npos) return categoryIcon;
  return categoryIcon.substr(0, slash + 1) + "prize/" + categoryIcon.substr(slash + 1);
}

// The request's parameters wherever they travel (query or form body).
std::map<std::string, std::string> paramsOf(const HttpRequest& r) {
  // A name in both places takes its value from the form body, which is copied in last.
  auto out = r.queryParams();
  for (const auto& [k, v] : r.formParams()) out[k] = v;
  return out;
}

// Digits only, so the signs and leading spaces that strtoull would accept are refused. Twenty
// digits are the length of the largest uint64_t.
std::optional<uint64_t> parseUid(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::strtoull(text.c_str(), nullptr, 10);
}

json errorAnswer(json value) {
  return {{"error", std::move(value)}};
}

// Whether (x, y) lies inside the star of `points` tips centred in a square
// of `side` pixels.
bool insideStar(double x, double y, int side, int points) {
  // The star's edge is a radius that depends on the angle: it falls evenly from `outer` at a tip
  // to `inner` halfway to the next. With a side of 90 these are 41.4 and 18.63 pixels; five tips
  // stand 72 degrees apart, so the edge is at 18.63 for 36 degrees.
  const double c = side / 2.0;
  const double dx = x - c, dy = y - c;
  const double r = std::hypot(dx, dy);
  const double outer = side * 0.46, inner = outer * 0.45;
  const double sector = 2 * 3.14159265358979 / points;
  // Measured clockwise from straight up, as y grows downwards in the picture, so the first tip
  // points up. The next line moves the negative half into 0 to 2 pi, which fmod needs to give a
  // place within the sector.
  double a = std::atan2(dx, -dy);
  if (a < 0) a += 2 * 3.14159265358979;
  const double t = std::fabs(std::fmod(a, sector) / sector - 0.5) * 2;  // 1 at a tip, 0 between
  return r <= inner + (outer - inner) * t;
}

}  // namespace

// Returns the PNG of a 90-pixel star for "<prefix><id>.png" or "<prefix>prize/<id>.png", and
// nothing for any other path. The same path gives the same picture, since colour and shape follow
// from it alone.
std::optional<std::vector<std::uint8_t>> LuckyDrawService::iconForPath(const std::string& path) {
  const std::string prefix = kIconPath;
  // The length check wants at least one character between prefix and ".png", and keeps the length
  // in the substr below from wrapping around.
  if (path.rfind(prefix, 0) != 0 || path.size() <= prefix.size() + 4 ||
      path.substr(path.size() - 4) != ".png")
    return std::nullopt;
  std::string digits = path.substr(prefix.size(), path.size() - prefix.size() - 4);
  // A prize's picture is a gold star: it shows on the white cards that name
  // the prize; a category's is white, for every slice colour.
  static constexpr std::string_view kPrize = "prize/";
  const bool prize = digits.rfind(kPrize, 0) == 0;
  if (prize) digits.erase(0, kPrize.size());
  const std::uint8_t fill[3] = {255, static_cast<std::uint8_t>(prize ? 176 : 255),
                                static_cast<std::uint8_t>(prize ? 32 : 255)};
  int id = 0;
  // from_chars reports an empty or overflowing number; the end check refuses trailing text such as
  // "1/2". It does accept a minus sign, hence the test for a negative id, which also keeps `id %
  // 3` from going below zero.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (ec != std::errc() || end != digits.data() + digits.size() || id < 0) return std::nullopt;
  // Drawn once per process: every case of a test process starts a devserver
  // whose app asks for the same few icons. Any id is a picture, so only the
  // first ones asked for are kept.
  constexpr std::size_t kKeptIcons = 64;
  // Shared by all services of the process, so they have a mutex of their own. The key includes the
  // prize flag because the same id is drawn in two colours.
  static std::mutex drawnMutex;
  static std::map<std::pair<bool, int>, std::vector<std::uint8_t>> drawn;
  {
    std::lock_guard lock(drawnMutex);
    if (auto it = drawn.find({prize, id}); it != drawn.end()) return it->second;
  }
  constexpr int kSide = 90;
  // Five, six or seven tips by the id: 705 gives 5, 1 gives 6 and 704 gives 7.
  const int points = 5 + id % 3;
  std::vector<std::uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4, 0);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Four samples a pixel, for a smooth edge.
      int hits = 0;
      for (double sy : {0.25, 0.75})
        for (double sx : {0.25, 0.75}) hits += insideStar(x + sx, y + sy, kSide, points);
      // The colour is the same in every pixel and the alpha alone forms the star: 0 to 4 hits give
      // 0, 63, 127, 191 or 255.
      auto* p = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
      p[0] = fill[0];
      p[1] = fill[1];
      p[2] = fill[2];
      p[3] = static_cast<std::uint8_t>(hits * 255 / 4);
    }
  auto png = CaptchaImages::rgbaPNG(rgba, kSide, kSide);
  // The lock isn't held while drawing, so two requests may draw the same icon at once. emplace
  // keeps the first, and both are equal. Once 64 are kept, other icons are drawn anew on each
  // request.
  std::lock_guard lock(drawnMutex);
  if (drawn.size() < kKeptIcons) drawn.emplace(std::pair(prize, id), png);
  return png;
}

// Creates the service, registers it under the name that `of` looks up, and adds its routes. The
// service holds a plain pointer to the server, so the server must be alive whenever a method uses
// it.
std::shared_ptr<LuckyDrawService> LuckyDrawService::install(DevServer& server) {
  auto service = std::make_shared<LuckyDrawService>();
  service->server_ = &server;
  WebApiRegistry::put(server, "luckydraw", service);
  // The routes hold the service weakly: they don't keep it alive, and answer not found once it is
  // gone. Each locks the pointer for the length of its request.
  std::weak_ptr<LuckyDrawService> weak = service;
  // Wraps a member function as a route handler. The https check comes before the member is called,
  // so a refused request doesn't use up a scripted answer.
  auto route = [weak](json (LuckyDrawService::*answer)(const HttpRequest&)) {
    return [weak, answer](const HttpRequest& r) {
      auto self = weak.lock();
      if (!self) return HttpResponse::notFound();
      // The key travels in the query: the service speaks TLS only.
      if (r.service != "https") return HttpResponse::json(errorAnswer("error_https_only"), 403);
      return HttpResponse::json(((*self).*answer)(r));
    };
  };
  // Needs no service instance, as iconForPath is static; icons are served even after the service
  // is gone.
  server.router().get(std::string(kIconPath) + "*", [](const HttpRequest& r) {
    auto png = iconForPath(r.path);
    if (!png) return HttpResponse::notFound();
    return HttpResponse::text(std::string(png->begin(), png->end()), 200, "image/png");
  });
  server.router().get(kConfigPath, route(&LuckyDrawService::answerConfig));
  server.router().post(kConfigPath, route(&LuckyDrawService::answerSpin));
  server.router().get(kHistoryPath, route(&LuckyDrawService::answerHistory));
  server.router().get(kRoleInfoPath, [weak](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? HttpResponse::json(self->answerRoles(r)) : HttpResponse::notFound();
  });
  server.router().get(kRecentGamesPath, [weak](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? HttpResponse::json(self->answerRecentGames(r)) : HttpResponse::notFound();
  });
  server.router().get(kFriendsScoresPath, [weak](const HttpRequest& r) {
    auto self = weak.lock();
    return self ? HttpResponse::json(self->answerFriendsScores(r)) : HttpResponse::notFound();
  });
  return service;
}

std::shared_ptr<LuckyDrawService> LuckyDrawService::of(const DevServer& server) {
  return WebApiRegistry::of<LuckyDrawService>(server, "luckydraw");
}

// Adding a key again replaces its user and expiry. Without an expiry the key stays valid.
void LuckyDrawService::addSessionKey(const std::string& key, uint64_t uid, std::optional<int64_t> expiry) {
  std::lock_guard lock(mutex_);
  keys_[key] = {uid, expiry};
}

// Applies from the next spin on; a cooldown already running keeps its expiry.
void LuckyDrawService::setCooldownSeconds(int64_t seconds) {
  std::lock_guard lock(mutex_);
  cooldownSeconds_ = seconds;
}

// Wraps the value as {"error": value} for one request to the configuration, spin or history. A
// second call before that request replaces the first, as there is one slot shared with
// answerNextRequest.
void LuckyDrawService::failNextRequest(json value) {
  std::lock_guard lock(mutex_);
  nextAnswer_ = errorAnswer(std::move(value));
}

// The body is sent as given, with no wrapping, so a test can also send a malformed or successful
// answer.
void LuckyDrawService::answerNextRequest(json body) {
  std::lock_guard lock(mutex_);
  nextAnswer_ = std::move(body);
}

// Takes a string or a number, which the configuration then shows in that form. A spin must name
// the new version from then on.
void LuckyDrawService::setGameVersion(uint32_t gameID, json version) {
  std::lock_guard lock(mutex_);
  versions_[gameID] = std::move(version);
}

// An empty list is kept as such and answers with no games; only a user never set here gets the
// default two.
void LuckyDrawService::setRecentGames(uint64_t uid, std::vector<int64_t> gameIDs) {
  std::lock_guard lock(mutex_);
  recentGames_[uid] = std::move(gameIDs);
}

// Leaves each user's count of spins alone, so a seed set after some spins continues from that
// count rather than from the start of its sequence.
void LuckyDrawService::setSeed(uint64_t seed) {
  std::lock_guard lock(mutex_);
  seed_ = seed;
}

// Newest draw first, as answerSpin puts each at the front.
std::vector<json> LuckyDrawService::history(uint64_t uid, const std::string& region) const {
  std::lock_guard lock(mutex_);
  auto it = users_.find({uid, region});
  if (it == users_.end()) return {};
  return {it->second.draws.begin(), it->second.draws.end()};
}

// Needs mutex_ held. Keys added here come before the messenger's: one that has expired is refused
// outright, without asking the messenger. It is already expired in the second its expiry names.
std::optional<uint64_t> LuckyDrawService::userOfKey(const std::string& key) const {
  if (key.empty()) return std::nullopt;
  if (auto it = keys_.find(key); it != keys_.end()) {
    if (it->second.second && webApiNow() >= *it->second.second) return std::nullopt;
    return it->second.first;
  }
  if (server_) return server_->messenger().sessionKeyUser(key);
  return std::nullopt;
}

// The key alone isn't enough: `tid` must name the user the key belongs to, so one user's key can't
// act for another. Needs mutex_ held.
std::optional<uint64_t> LuckyDrawService::luckyDrawUser(
    const std::map<std::string, std::string>& params) const {
  auto sk = params.find("sk");
  auto tid = params.find("tid");
  if (sk == params.end() || tid == params.end()) return std::nullopt;
  auto user = userOfKey(sk->second);
  auto named = parseUid(tid->second);
  if (!user || !named || *user != *named) return std::nullopt;
  return user;
}

// Hands the waiting answer out once. Moving the value leaves the optional filled, so without the
// reset the next request would get a moved-from answer. Needs mutex_ held.
std::optional<json> LuckyDrawService::scripted() {
  if (!nextAnswer_) return std::nullopt;
  json out = std::move(*nextAnswer_);
  nextAnswer_.reset();
  return out;
}

// Builds the list anew on each call, so the icons' address and the set versions are current. It
// reads versions_ and must be called with mutex_ held; locking here would block its callers for
// good.
json LuckyDrawService::games(const std::string& region) const {
  // The icons below this server's own https address, which the app reaches.
  const std::string icons =
      server_ && server_->isRunning() ? server_->httpsBaseURL() + kIconPath : std::string(kIconBase);
  json list =
      region == "SG"
          ? json::array({portalGame(icons), puzzleNight(icons), starRacers(icons), filteredGame(icons)})
          : json::array({puzzleNight(icons), starRacers(icons)});
  for (auto& game : list) {
    // Both the configuration and the spin take their games from here, so a version set for a game
    // is shown and demanded alike.
    auto version = versions_.find(game.value("game_id", 0u));
    if (version != versions_.end()) game["version"] = version->second;
  }
  return list;
}

// Takes the lock itself, so callers must not hold it. "cooldown_expiry" is left out until the
// user's first spin in the region, and stays in the answer after it has passed.
json LuckyDrawService::configuration(uint64_t uid, const std::string& region) const {
  std::lock_guard lock(mutex_);
  json result = {{"settings", games(region)}, {"server_time", webApiNow()}};
  if (auto it = users_.find({uid, region}); it != users_.end() && it->second.cooldownExpiry)
    result["cooldown_expiry"] = *it->second.cooldownExpiry;
  return {{"result", result}};
}

json LuckyDrawService::answerConfig(const HttpRequest& r) {
  const auto params = paramsOf(r);
  // The uid is carried out of the block below because the lock must be released before
  // configuration takes it again.
  uint64_t uid = 0;
  {
    std::lock_guard lock(mutex_);
    // Looked at before the user, so a scripted answer reaches even a request without a valid key.
    if (auto answer = scripted()) return *answer;
    auto user = luckyDrawUser(params);
    if (!user) return errorAnswer(10);
    uid = *user;
  }
  auto region = params.find("region");
  return configuration(uid, region == params.end() ? std::string() : region->second);
}

json LuckyDrawService::answerSpin(const HttpRequest& r) {
  const auto params = paramsOf(r);
  // Held through the whole spin: the cooldown check and the update belong together, or two
  // requests at once could both pass the check.
  std::lock_guard lock(mutex_);
  if (auto answer = scripted()) return *answer;
  auto user = luckyDrawUser(params);
  if (!user) return errorAnswer(10);
  auto value = [&params](const char* name) {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
  };
  const std::string region = value("region");
  json game;
  for (const auto& candidate : games(region))
    if (candidate.value("code", "") == value("game") && !candidate.value("spin_filter", false))
      game = candidate;
  if (game.is_null()) return errorAnswer(21);
  const json& version = game["version"];
  // A string is taken without its quotes, where dump would keep them: "1" compares as 1, and the
  // number 3 as 3.
  const std::string current = version.is_string() ? version.get<std::string>() : version.dump();
  if (value("version") != current) return errorAnswer(25);
  // The portal's game 0 spins only on a server; Star Racers offers its
  // servers but takes a spin without one too (the native wheel has no
  // chooser). A server and role that are given must be one of the user's.
  const bool withServer = !value("server_id").empty() || !value("role_id").empty();
  if (game.value("allow_selection", false) && !withServer && game.value("game_id", 0u) == kPortalGameID)
    return errorAnswer(22);
  if (withServer && !hasRole(game.value("game_id", 0u), value("server_id"), value("role_id")))
    return errorAnswer(22);
  // Reached only after the request has been checked, so refused ones before this leave no entry.
  // Each region has its own cooldown and history.
  UserRegion& state = users_[{*user, region}];
  const int64_t now = webApiNow();
  if (state.cooldownExpiry && now < *state.cooldownExpiry) return errorAnswer(30);
  // The same seed gives every user the same sequence of categories.
  const auto& cats = game["prize_cats"];
  // Counted per user across regions, and only past the cooldown check, so a spin refused with 30
  // doesn't skip a category.
  uint64_t n = spins_[*user]++;
  // The sum picks the category, so seed 5 at a user's third spin (n = 2) matches seed 7 at the
  // first. The product wraps at 64 bits, and the high bits are used because the low ones repeat in
  // short cycles. A sum of 0 gives 167951807 after the shift: with Puzzle Night's six categories
  // that is index 5, "Night Theme".
  uint64_t mixed = (seed_ + n) * 6364136223846793005ULL + 1442695040888963407ULL;
  const json& cat = cats[(mixed >> 33) % cats.size()];
  const bool empty = isEmptyPrize(cat);
  // The same object goes into the history and the answer, so both show the same prize.
  json draw = {{"prize_cat_id", cat["id"]},
               {"disp_title", empty ? "Better luck next time" : "You won " + cat.value("name", "")},
               {"disp_note", game.value("name", "") + " lucky draw"},
               {"item",
                {{"name", cat.value("name", "")},
                 {"desc", cat.value("intro", "")},
                 {"icon_url", prizeIconURL(cat.value("icon_url", ""))},
                 {"is_null", empty}}}};
  state.draws.push_front(draw);
  // An empty prize starts the cooldown too. With 0 seconds the next spin is allowed at once, since
  // the check refuses only times before the expiry.
  state.cooldownExpiry = now + cooldownSeconds_;
  lastSpins_[*user] = {value("game"), value("server_id"), value("role_id")};
  return {{"result", {{"prize", draw}, {"cooldown_expiry", *state.cooldownExpiry}, {"server_time", now}}}};
}

// A user without spins in the region gets an empty list, not an error. A request without a region
// reads the entry of the empty region, where a spin without one is stored.
json LuckyDrawService::answerHistory(const HttpRequest& r) {
  const auto params = paramsOf(r);
  std::lock_guard lock(mutex_);
  if (auto answer = scripted()) return *answer;
  auto user = luckyDrawUser(params);
  if (!user) return errorAnswer(10);
  auto region = params.find("region");
  json list = json::array();
  if (auto it = users_.find({*user, region == params.end() ? std::string() : region->second});
      it != users_.end())
    for (const auto& draw : it->second.draws) list.push_back(draw);
  return {{"result", {{"history", list}}}};
}

// Puzzle Night and unknown games have no roles and give an empty array. answerRoles and the spin's
// check both read this list, so a role offered is a role accepted.
json LuckyDrawService::rolesOfGame(uint32_t gameID) {
  auto role = [](int server, const char* serverName, int id, const char* name) {
    return json{
        {"app_server_id", server}, {"app_server_name", serverName}, {"app_role_id", id}, {"name", name}};
  };
  if (gameID == kPortalGameID)
    return json::array({role(101, "Asia 1", 5001, "Moonblade"), role(102, "Europe 2", 5002, "Starweaver")});
  // Star Racers: two racers on one server and one on another.
  if (gameID == kDemoSecondGameID)
    return json::array({role(201, "Grand Prix 1", 6001, "Comet"), role(201, "Grand Prix 1", 6002, "Nova"),
                        role(202, "Rally 3", 6003, "Vortex")});
  return json::array();
}

bool LuckyDrawService::hasRole(uint32_t gameID, const std::string& serverID, const std::string& roleID) {
  // Server and role must stand in the same entry: 101 with 5001 passes, 102 with 5001 doesn't. The
  // comparison is of text, so "0101" isn't 101.
  for (const auto& role : rolesOfGame(gameID))
    if (std::to_string(role.value("app_server_id", 0)) == serverID &&
        std::to_string(role.value("app_role_id", 0)) == roleID)
      return true;
  return false;
}

// The user's latest successful spin in any region, or none before the first.
std::optional<LuckyDrawService::Spin> LuckyDrawService::lastSpin(uint64_t uid) const {
  std::lock_guard lock(mutex_);
  auto it = lastSpins_.find(uid);
  return it == lastSpins_.end() ? std::nullopt : std::optional<Spin>(it->second);
}

json LuckyDrawService::answerRoles(const HttpRequest& r) const {
  auto params = r.queryParams();
  std::lock_guard lock(mutex_);
  // A missing parameter reads as an empty string here, which userOfKey refuses.
  if (!userOfKey(params["session_key"])) return errorAnswer(10);
  const auto game = parseUid(params["app_id"]);
  // The range is checked before the cast, or 4294967296 would wrap to 0 and be taken for the
  // portal's game.
  const json roles = game && *game <= UINT32_MAX ? rolesOfGame(static_cast<uint32_t>(*game)) : json::array();
  if (roles.empty()) return {{"status", 0}};
  return {{"status", 0}, {"roles", roles}};
}

json LuckyDrawService::answerRecentGames(const HttpRequest& r) const {
  auto params = r.queryParams();
  // Copied under the lock, so the catalogue is asked after mutex_ is released.
  std::vector<int64_t> ids;
  {
    std::lock_guard lock(mutex_);
    auto user = userOfKey(params["session_key"]);
    if (!user) return {{"status", 1}, {"error", "error_session"}};
    auto it = recentGames_.find(*user);
    ids = it == recentGames_.end() ? std::vector<int64_t>{kDemoSecondGameID, kDemoGameID} : it->second;
  }
  // The app service's entries ("game_id", "icon", "name") of the games the
  // catalogue knows; the bare ids stay under "result.app_ids" as well.
  json games = json::array();
  auto catalog = server_ ? GameCatalog::of(*server_) : nullptr;
  for (int64_t id : ids) {
    // Ids outside 1 to UINT32_MAX, or unknown to the catalogue, get no entry in "games" but remain
    // in "app_ids". Without a catalogue "games" is empty.
    if (id <= 0 || id > UINT32_MAX || !catalog) continue;
    if (auto record = catalog->game(static_cast<uint32_t>(id)))
      games.push_back(
          {{"game_id", id}, {"icon", record->value("icon_url", "")}, {"name", record->value("name", "")}});
  }
  return {{"status", 0}, {"result", {{"app_ids", ids}}}, {"games", games}};
}

json LuckyDrawService::answerFriendsScores(const HttpRequest& r) const {
  auto params = r.queryParams();
  std::lock_guard lock(mutex_);
  // Only checks that the key is valid: the scores are the same for each user.
  if (!userOfKey(params["session_key"])) return {{"status", 1}, {"error", "error_session"}};
  // Compared as text with Puzzle Night's id; other games, or none named, get an empty list with
  // status 0.
  if (params["app_id"] != std::to_string(kDemoGameID)) return {{"status", 0}, {"scores", json::array()}};
  return {{"status", 0},
          {"scores",
           {{{"uid", kDemo2UID},
             {"nickname", demoUserName(kDemo2UID)},
             {"icon", "https://cdn.tolvan.test/avatars/demo2.png"},
             {"score", 4200}},
            {{"uid", 10004},
             {"nickname", demoUserName(10004)},
             {"icon", "https://cdn.tolvan.test/avatars/chidi.png"},
             {"score", 3100}}}}};
}

}  // namespace devserver
