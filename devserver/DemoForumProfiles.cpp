/*
 * Fills up to three stores with the same demo people: game profiles as JSON, names and follow data
 * in the newer forum, and one messenger user in the directory. Each store is optional, and its
 * block is skipped when the server has no such service or the directory is null, so the services
 * must be on the server before this call. The profile JSON is built from the inside out:
 * forumStats makes the counters, gameProfile wraps them with a game, and profileOf adds the
 * person's name and avatar.
 */
#include "devserver/DemoForumProfiles.h"

#include <string>

#include <nlohmann/json.hpp>

#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/ForumV2Api.h"
#include "devserver/GameProfileService.h"
#include "devserver/UserDirectory.h"

namespace devserver {
namespace {

using nlohmann::json;

// Derives the counters from the tag and a seed, so that profiles differ without a table of
// numbers. For tag 3 and seed 0 that gives level 5, 36 posts, 98 likes and a reputation of 375.
json forumStats(int tag, uint64_t forumID, int seed) {
  return {{"level", 2 + tag + seed},
          {"posts", 9 * (tag + 1) + seed},
          {"forum_id", forumID},
          {"tag_id", tag},
          {"recommended_count", tag},
          {"favorited_count", 2 * tag + seed},
          {"threads", 9},
          {"follower_count", 4 + seed},
          {"liked_count", 31 * tag + 5},
          {"reputation", 120 * tag + 15 + seed}};
}

// A null `gameStats` leaves the "game_stats" key out altogether instead of writing a null, so the
// entry then carries forum stats alone.
json gameProfile(const char* game, uint32_t gameID, json stats, json gameStats) {
  json entry = {{"game", game}, {"game_id", gameID}, {"forum_stats", std::move(stats)}};
  if (!gameStats.is_null()) entry["game_stats"] = std::move(gameStats);
  return entry;
}

// The forum knows a person by one name, the one every other screen shows
// (the sign-in name is the messenger's business).
json profileOf(uint64_t uid, json games) {
  return {{"user_profile",
           {{"username", demoUserName(uid)},
            {"nickname", demoUserName(uid)},
            {"avatar", "https://avatar.tolvan.test/" + std::to_string(uid) + ".png"}}},
          {"game_profiles", std::move(games)}};
}

}  // namespace

void addDemoForumProfiles(DevServer& server, UserDirectory* directory) {
  // In the game records the win rate is a JSON number, while levels, ranks and match counts are
  // strings; keep the types when adding entries.
  if (auto profiles = GameProfileService::of(server)) {
    // The demo account: a veteran in game 7 with a full game record; in game
    // 8 an older entry and the newer one that counts.
    profiles->setProfile(
        kDemoUID,
        profileOf(kDemoUID,
                  json::array({gameProfile("Puzzle Night", 7, forumStats(3, 701, 0),
                                           {{"name", "DemoPuzzler"},
                                            {"redirect_url", "https://puzzlenight.tolvan.test/record/10001"},
                                            {"level", "42"},
                                            {"rank", "Gold"},
                                            {"num_match", "318"},
                                            {"skill_level", "Expert"},
                                            {"win_rate", 53.25},
                                            {"mvp_cnt", "27"},
                                            {"kill_cnt", "1204"},
                                            {"assist_cnt", "877"}}),
                               gameProfile("Star Racers", 8, forumStats(1, 801, 1), {{"name", "old_racer"}}),
                               gameProfile("Star Racers", 8, forumStats(0, 801, 2),
                                           {{"name", "DemoRacer"}, {"level", "17"}, {"win_rate", 50}})})));
    // The nullptr of the second entry becomes a null json, so game 8 shows no game record for this
    // user.
    profiles->setProfile(
        kDemo2UID,
        profileOf(kDemo2UID,
                  json::array({gameProfile("Puzzle Night", 7, forumStats(4, 701, 3),
                                           {{"name", "AinoP"}, {"rank", "Diamond"}, {"win_rate", 61.7}}),
                               gameProfile("Star Racers", 8, forumStats(2, 801, 1), nullptr)})));
    // json::array keeps "game_profiles" a list even with this single entry.
    profiles->setProfile(
        kDemoStrangerUID,
        profileOf(kDemoStrangerUID,
                  json::array({gameProfile("Puzzle Night", 7, forumStats(2, 701, 1),
                                           {{"name", "FaridaPlays"}, {"num_match", "41"}})})));
    profiles->setProfile(
        kDemoForumAdminUID,
        profileOf(kDemoForumAdminUID,
                  json::array({gameProfile("Puzzle Night", 7, forumStats(4, 701, 5), nullptr),
                               gameProfile("Star Racers", 8, forumStats(4, 801, 5), nullptr)})));
  }
  if (auto forum = ForumV2Api::of(server)) {
    forum->setUserName(kDemoForumAdminUID, demoUserName(kDemoForumAdminUID));
    forum->setFollowees(kDemoUID, {kDemo2UID, 10004, kDemoStrangerUID});
    // The first element names the pair type and the bare braces after it take theirs from it. The
    // counts are set by hand and don't come from the follow list above: the admin gets 120 though
    // nobody is made to follow them here.
    for (const auto& [uid, count] : {std::pair<uint64_t, uint64_t>{kDemoUID, 6},
                                     {kDemo2UID, 14},
                                     {10004, 9},
                                     {10005, 3},
                                     {kDemoStrangerUID, 2},
                                     {kDemoForumAdminUID, 120}})
      forum->setFollowerCount(uid, count);
  }
  if (directory) {
    // Uses the same uid and display name as the forum entry, so the admin is one person in the
    // forum and in the messenger.
    directory->setUser({.uid = kDemoForumAdminUID,
                        .username = "forumadmin",
                        .nickname = demoUserName(kDemoForumAdminUID),
                        .email = "forumadmin@tolvan.test",
                        .signature = "Keeping the forum tidy"});
    directory->setRefusesStrangers(kDemoForumAdminUID);
  }
}

}  // namespace devserver
