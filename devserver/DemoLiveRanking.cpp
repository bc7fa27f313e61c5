#include "devserver/DemoLiveRanking.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/LiveApi.h"

namespace devserver {
namespace {

struct Gift {
  std::uint64_t uid;
  const char* username;
  const char* nickname;
  bool hasFace;  // one of demoAvatarFaces()
  std::uint32_t crystals;
};

nlohmann::json rankingList(const std::vector<Gift>& gifts) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& g : gifts) {
    nlohmann::json entry{
        {"uid", g.uid}, {"username", g.username}, {"nickname", g.nickname}, {"crystals", g.crystals}};
    // The avatar CDN's shipped host, which the app's host table points here.
    if (g.hasFace) entry["avatar_url"] = "https://avatar.tolvan.test/" + std::to_string(g.uid) + ".png";
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace

nlohmann::json demoGiftRanking(std::uint64_t viewerUID) {
  constexpr std::uint64_t kAino = 10002, kChidi = 10004, kDagny = 10005, kFarida = 10007;
  constexpr std::uint64_t kLina = LiveApi::kDemoGifterUID;
  return {{"gift_ranking_weekly", rankingList({{kAino, "demo2", "Aino", true, 1240},
                                               {kDagny, "dagny", "Dagny", true, 860},
                                               {kLina, "lina", "Lina", false, 300},
                                               {viewerUID, "demo", "Demo", false, 120},
                                               {kChidi, "chidi", "Chidi", true, 40}})},
          {"gift_ranking_lifetime", rankingList({{kFarida, "farida", "Farida", true, 15800},
                                                 {kAino, "demo2", "Aino", true, 9400},
                                                 {kChidi, "chidi", "Chidi", true, 2750},
                                                 {kDagny, "dagny", "Dagny", true, 1320},
                                                 {viewerUID, "demo", "Demo", false, 900},
                                                 {kLina, "lina", "Lina", false, 610}})}};
}

}  // namespace devserver
