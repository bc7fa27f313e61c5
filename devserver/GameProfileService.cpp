/*
 * Answers game profile requests from a map keyed by user id, which starts as a copy of the demo
 * profiles. A request passes the service check, then takes a scripted answer if one waits, and
 * only then has its query checked and looked up. The map and the scripted answer share one mutex,
 * which the route handler and both setters take.
 */
#include "devserver/GameProfileService.h"

#include <cstdlib>

#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"
#include "devserver/WebApiSupport.h"

namespace devserver {

using nlohmann::json;

json GameProfileService::demoProfile(uint64_t uid, const std::string& name, int tagSeed) {
  // All figures follow from the tag, so a test can work them out: tag 2 gives level 5, 36 posts,
  // 53 likes and reputation 207.
  auto stats = [&](int tag, uint64_t forum) {
    return json{{"level", 3 + tag},
                {"posts", 12 * (tag + 1)},
                {"forum_id", forum},
                {"tag_id", tag},
                {"recommended_count", tag},
                {"favorited_count", 2 * tag},
                {"threads", 4 + tag},
                {"follower_count", 10 * tag},
                {"liked_count", 25 * tag + 3},
                {"reputation", 100 * tag + 7}};
  };
  // Only this game has a "redirect_url". Its figures are strings except for "win_rate", which is a
  // number.
  json puzzle = {{"game", "Puzzle Night"},
                 {"game_id", 7},
                 {"forum_stats", stats(tagSeed % 5, 101)},
                 {"game_stats",
                  {{"name", name + "#7"},
                   {"redirect_url", "https://puzzlenight.tolvan.test/record/" + std::to_string(uid)},
                   {"level", "42"},
                   {"rank", "Gold"},
                   {"num_match", "318"},
                   {"win_rate", 53.25}}}};
  // The tag is one further on than Puzzle Night's, so a user's two games never share one: seed 4
  // gives 4 and 0.
  json racers = {{"game", "Star Racers"},
                 {"game_id", 8},
                 {"forum_stats", stats((tagSeed + 1) % 5, 102)},
                 {"game_stats", {{"name", name + "_racer"}, {"kill_cnt", "12"}, {"mvp_cnt", "3"}}}};
  return {{"user_profile",
           {{"username", name},
            {"nickname", name},
            {"avatar", "https://avatar.tolvan.test/" + std::to_string(uid) + ".png"}}},
          {"game_profiles", json::array({puzzle, racers})}};
}

std::shared_ptr<GameProfileService> GameProfileService::install(DevServer& server) {
  // The demo world: tag ids 0 to 4 over its users. Made once per process:
  // every devserver a test starts serves them, each from its own copy.
  static const std::map<uint64_t, json> demoProfiles = [] {
    std::map<uint64_t, json> profiles;
    // Five users with seeds 0 to 4 make each tag occur once in each game.
    int seed = 0;
    for (uint64_t uid : {kDemoUID, kDemo2UID, uint64_t{10004}, uint64_t{10005}, kDemoForumAdminUID})
      profiles[uid] = demoProfile(uid, demoUserName(uid), seed++);
    return profiles;
  }();
  auto service = std::make_shared<GameProfileService>();
  WebApiRegistry::put(server, "gameProfile", service);
  service->profiles_ = demoProfiles;
  // The handler holds a weak pointer, so the route does not keep the service alive; once the
  // service is gone the path answers not found.
  std::weak_ptr<GameProfileService> weak = service;
  server.router().get(kPath, [weak](const HttpRequest& r) {
    auto self = weak.lock();
    if (!self) return HttpResponse::notFound();
    // Comes before the scripted answer, so a request on another service does not use that answer
    // up.
    if (r.service != "https") return HttpResponse::json({{"error", "error_https_only"}}, 403);
    std::lock_guard lock(self->mutex_);
    if (self->next_) {
      // Copies the pair before the reset destroys it. A scripted answer serves one request and
      // skips the checks on uid and native.
      auto [status, body] = *self->next_;
      self->next_.reset();
      return HttpResponse::json(body, status);
    }
    auto params = r.queryParams();
    const std::string uid = params["uid"];
    // At most 19 digits pass, and the largest such number, 9999999999999999999, fits into 64 bits,
    // so the conversion below cannot overflow. Signs, spaces and an empty uid are refused too.
    const bool number =
        !uid.empty() && uid.size() < 20 && uid.find_first_not_of("0123456789") == std::string::npos;
    auto it = number ? self->profiles_.find(std::strtoull(uid.c_str(), nullptr, 10)) : self->profiles_.end();
    // A malformed uid, an unknown user and a "native" other than "1" all get the same answer.
    if (it == self->profiles_.end() || params["native"] != "1")
      return HttpResponse::json({{"error", "error_server"}}, 500);
    // The lock is still held here, so a setter cannot change the profile while the answer is made
    // from it.
    return HttpResponse::json(it->second);
  });
  return service;
}

std::shared_ptr<GameProfileService> GameProfileService::of(const DevServer& server) {
  return WebApiRegistry::of<GameProfileService>(server, "gameProfile");
}

void GameProfileService::setProfile(uint64_t uid, json profile) {
  std::lock_guard lock(mutex_);
  // Replaces the user's whole profile, a demo one included; nothing is merged.
  profiles_[uid] = std::move(profile);
}

void GameProfileService::answerNext(int status, json body) {
  std::lock_guard lock(mutex_);
  // One answer waits at a time: a second call before the next request replaces the first.
  next_ = {status, std::move(body)};
}

}  // namespace devserver
