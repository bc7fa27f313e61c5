/*
 * Builds the fixed weekly and all-time gift lists of the demo channel. demoGiftRanking holds the
 * figures and places the viewer among them, and rankingList turns each row into the JSON entry,
 * looking its names up by uid.
 */
#include "devserver/DemoLiveRanking.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DemoAccount.h"
#include "devserver/LiveApi.h"

namespace devserver {
namespace {

struct Gift {
  std::uint64_t uid;
  bool hasFace;  // one of demoAvatarFaces()
  std::uint32_t crystals;
};

// The sign-in name of a demo person (the viewer may be anyone).
std::string usernameOf(std::uint64_t uid) {
  // A uid outside the demo people gets a made name, so 42 becomes "user42".
  for (const auto& person : demoPeople())
    if (person.uid == uid) return person.username;
  return "user" + std::to_string(uid);
}

nlohmann::json rankingList(const std::vector<Gift>& gifts) {
  // Starting from array() makes an empty list come out as [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& g : gifts) {
    // Without a face the entry has no "avatar_url" key at all, not an empty one.
    nlohmann::json entry{{"uid", g.uid},
                         {"username", usernameOf(g.uid)},
                         {"nickname", demoUserName(g.uid)},
                         {"crystals", g.crystals}};
    // The avatar CDN's shipped host, which the app's host table points here.
    if (g.hasFace) entry["avatar_url"] = "https://avatar.tolvan.test/" + std::to_string(g.uid) + ".png";
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace

// The rows are sent in the order written here, since nothing sorts them: keep the crystals
// descending. Nobody's weekly sum exceeds their all-time one (the viewer has 120 of 900), which
// new figures should respect.
nlohmann::json demoGiftRanking(std::uint64_t viewerUID) {
  constexpr std::uint64_t kAino = 10002, kChidi = 10004, kDagny = 10005, kFarida = 10007;
  constexpr std::uint64_t kLina = LiveApi::kDemoGifterUID;
  return {{"gift_ranking_weekly", rankingList({{kAino, true, 1240},
                                               {kDagny, true, 860},
                                               {kLina, false, 300},
                                               {viewerUID, false, 120},
                                               {kChidi, true, 40}})},
          {"gift_ranking_lifetime", rankingList({{kFarida, true, 15800},
                                                 {kAino, true, 9400},
                                                 {kChidi, true, 2750},
                                                 {kDagny, true, 1320},
                                                 {viewerUID, false, 900},
                                                 {kLina, false, 610}})}};
}

}  // namespace devserver
