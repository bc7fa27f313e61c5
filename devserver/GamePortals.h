#pragma once
// The games' files on the content CDN: the SG content info
// ("/zub/game_info/SG.json", and the same under "/zub_dev/") naming Puzzle
// Night (7) and Star Racers (8) with a dark and a light portal each, and the
// portal configurations those portals name ("/zub/game_portal/<game>.<theme>.json":
// 7 with a "ForumV2" community tab behind a login, 8 with an older forum
// tab; every tab behind a login, so a guest is asked to sign in); and the
// VN content info ("/zub/game_info/VN.json"), whose one game is Puzzle
// Night with the same portals. Served through ContentFiles.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;

nlohmann::json demoContentInfo();
nlohmann::json demoVietnamContentInfo();
nlohmann::json demoPortalConfig(uint32_t gameID, const std::string& theme);
// Puts the files on the server's ContentFiles (installed before).
void installGamePortals(DevServer& server);

}  // namespace devserver
