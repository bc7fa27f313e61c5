/*
 * Builds the JSON files that describe the demo games and registers them with the server's content
 * files. A region's content info lists games, each entry links to portal configurations by URL,
 * and those configurations hold the tabs and colours. The links and the registered paths both come
 * from one path helper, which keeps them in step. The builders hold no state and depend on their
 * arguments alone.
 */
#include "devserver/GamePortals.h"

#include "devserver/ContentFiles.h"
#include "devserver/DemoGameAssist.h"
#include "devserver/GameCatalog.h"

namespace devserver {
namespace {

using nlohmann::json;

constexpr const char* kCDN = "https://cdn.tolvan.test";

// Used for the links in a content info and for the registration below; a change here moves both
// together.
std::string portalPath(uint32_t gameID, const std::string& theme) {
  return "/zub/game_portal/" + std::to_string(gameID) + "." + theme + ".json";
}

// The light portal is named twice, as the detail configuration and as the portal for client type
// "All". The dark theme has separate entries for iOS and Android.
json portalEntry(uint32_t gameID) {
  return {{"gameID", gameID},
          {"detailConfigURL", std::string(kCDN) + portalPath(gameID, "light")},
          {"netErrorImage", std::string(kCDN) + "/zub/game_images/net_error.png"},
          {"loginImage", std::string(kCDN) + "/zub/game_images/login.png"},
          {"emptyImage", std::string(kCDN) + "/zub/game_images/empty.png"},
          {"portals",
           {{{"theme", "dark"},
             {"clientType", "iOS"},
             {"configURL", std::string(kCDN) + portalPath(gameID, "dark")}},
            {{"theme", "light"},
             {"clientType", "All"},
             {"configURL", std::string(kCDN) + portalPath(gameID, "light")}},
            {{"theme", "dark"},
             {"clientType", "Android"},
             {"configURL", std::string(kCDN) + "/zub/android.json"}}}}};
}

}  // namespace

json demoContentInfo() {
  return {{"games", {portalEntry(kDemoGameID), portalEntry(kDemoSecondGameID)}}};
}

json demoVietnamContentInfo() {
  return {{"games", {portalEntry(kDemoGameID)}}};
}

// SG and PH get both games, and the five regions of the next test get Puzzle Night alone. Any
// other region gets an empty list, so "games" is an array in every case.
json demoRegionContentInfo(const std::string& region) {
  if (region == "SG" || region == "PH") return demoContentInfo();
  if (region == "MY" || region == "TW" || region == "VN" || region == "TH" || region == "ID")
    return demoVietnamContentInfo();
  return {{"games", json::array()}};
}

json demoPortalConfig(uint32_t gameID, const std::string& theme) {
  // Any theme but "dark" takes the light colours, yet the theme's text goes unchanged into the
  // lucky draw picture's URL.
  const bool dark = theme == "dark";
  // Bar and text swap the same two colours between the themes, which keeps the contrast equal.
  const std::string bar = dark ? "#1B1E2B" : "#FFFFFF";
  const std::string text = dark ? "#FFFFFF" : "#1B1E2B";
  // Star Racers' home is open to guests: the login screen offers the guest
  // entry, and a guest whose landing game it is gets its portal. Each tab is
  // one of the app's hosted screens; Puzzle Night has them all, Star Racers
  // the older forum, its lucky draw (a game on servers) in place of the
  // tournaments, and its guide.
  json home = {{"name", "Home"}, {"type", "Home"}, {"requireLogin", gameID == kDemoGameID}};
  json videos = {{"name", "Videos"}, {"type", "Videos"}, {"requireLogin", true}};
  // Only the older "Forum" type carries a "forum" block, with the forum's id and a list colour
  // that follows the theme's bar.
  json community = gameID == kDemoGameID
                       ? json{{"name", "Community"}, {"type", "ForumV2"}, {"requireLogin", true}}
                       : json{{"name", "Forum"},
                              {"type", "Forum"},
                              {"requireLogin", true},
                              {"forum", {{"forumID", 101}, {"gameID", gameID}, {"listItemBgColor", bar}}}};
  json tournaments = {{"name", "Tournaments"}, {"type", "Tournaments"}, {"requireLogin", true}};
  json me = {{"name", "Me"}, {"type", "Me"}, {"requireLogin", true}};
  // Star Racers' guide: the publisher's page in the script's web view.
  json guide = {{"name", "Guide"},
                {"type", "Guide"},
                {"requireLogin", true},
                {"url", "https://www.tolvan.test" + DemoGameAssist::guidePath(gameID)}};
  json luckyDraw = {{"name", "Lucky Draw"}, {"type", "LuckyDraw"}, {"requireLogin", true}};
  // The braces make a JSON array because the elements are objects; nlohmann builds an object only
  // from pairs that start with a string. Home has to stay first in both lists, since "landingTab"
  // below points at index 0.
  json tabs = gameID == kDemoGameID ? json{home, videos, community, tournaments, luckyDraw, me}
                                    : json{home, videos, community, luckyDraw, guide, me};
  // Every id other than the first demo game's is titled and laid out as Star Racers.
  return {{"title", gameID == kDemoGameID ? "Puzzle Night" : "Star Racers"},
          {"navBar", {{"bgColor", bar}, {"fgColor", text}, {"backButtonColor", text}}},
          {"tabBar", {{"bgColor", bar}, {"nameColor", "#8A8FA3"}, {"nameColorSelected", "#FF7A00"}}},
          {"tabs", tabs},
          {"more", {{"name", "More"}, {"bgColor", bar}, {"nameColor", text}, {"items", json::array()}}},
          {"landingTab", {{"index", 0}}},
          {"luckydraw",
           {{"bgImageUrl", std::string(kCDN) + "/zub/game_images/luckydraw_" + theme + ".png"},
            {"fontColor", text}}}};
}

void installGamePortals(DevServer& server) {
  auto files = ContentFiles::of(server);
  // Without content files on the server nothing is registered and the caller is not told, so they
  // must be installed before this runs.
  if (!files) return;
  for (const char* prefix : {"/zub/", "/zub_dev/"})
    files->setFixedFile(std::string(prefix) + "game_info/SG.json", demoContentInfo);
  for (const char* prefix : {"/zub/", "/zub_dev/"})
    files->setFixedFile(std::string(prefix) + "game_info/VN.json", demoVietnamContentInfo);
  // SG and VN are registered above, so this loop leaves them out. Five regions under two prefixes
  // make ten files.
  for (const char* region : {"MY", "TW", "TH", "ID", "PH"})
    for (const char* prefix : {"/zub/", "/zub_dev/"})
      files->setFixedFile(std::string(prefix) + "game_info/" + region + ".json",
                          [region] { return demoRegionContentInfo(region); });
  // Two games in two themes make four files. They stand under "/zub/" alone, because that is where
  // every portal link points, including those in the "/zub_dev/" content infos. The lambdas copy
  // the loop values, so they do not depend on the loop's variables.
  for (uint32_t game : {kDemoGameID, kDemoSecondGameID})
    for (const char* theme : {"dark", "light"})
      files->setFixedFile(portalPath(game, theme), [game, theme] { return demoPortalConfig(game, theme); });
}

}  // namespace devserver
