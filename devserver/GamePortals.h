#pragma once
// The games' files on the content CDN: the SG content info
// ("/zub/game_info/SG.json", and the same under "/zub_dev/") naming Puzzle
// Night (7) and Star Racers (8) with a dark and a light portal each, and the
// portal configurations those portals name ("/zub/game_portal/<game>.<theme>.json":
// 7 with a "ForumV2" community tab behind a login, 8 with an older forum
// tab; every tab behind a login, so a guest is asked to sign in); and the
// VN content info ("/zub/game_info/VN.json"), whose one game is Puzzle
// Night with the same portals; and the other regions a person can choose
// (demoRegionContentInfo): PH names both games, MY, TW, TH and ID Puzzle
// Night alone, each as the catalogue the app ships for that region.
// Served through ContentFiles.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;

nlohmann::json demoContentInfo();
nlohmann::json demoVietnamContentInfo();
// The content info of any region the region screen offers (SG and VN as
// above); an empty game list for another code.
nlohmann::json demoRegionContentInfo(const std::string& region);
nlohmann::json demoPortalConfig(uint32_t gameID, const std::string& theme);
// Puts the files on the server's ContentFiles (installed before).
void installGamePortals(DevServer& server);

}  // namespace devserver
