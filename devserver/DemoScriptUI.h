#pragma once
// The script screens' demo data on the content CDN (through ContentFiles):
//  - portal news per game and region, "/zub/scriptui/news/<region>/<game>.json"
//    ({"news": [{"id", "title", "summary", "picture", "url"}]}) for Puzzle
//    Night (7) and Star Racers (8) in SG and MY, in English; the same in each
//    shipped language at "/zub/scriptui/news/<lang>/<region>/<game>.json",
//    worded as the items' own pages are (DemoSitePageTexts);
//  - the live home per region, "/zub/scriptui/live/<region>.json"
//    ({"channels": [{"channelID" from 1001, "name", "title", "thumbnail",
//    "viewers", "categoryID"}], "categories": [{"categoryID", "name"}]});
//  - the "WebService" tests' documents: "/zub/scriptui/test/nulls.json"
//    (nulls in objects and arrays); any other name answers 404.
// Pictures: "/scriptui/pictures/<n>.jpg", the n-th demo photograph
// (DemoPhotos, longer side 640), and the live thumbnails "/thumb/<id>.jpg";
// the documents name them by path on the CDN.

#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class DevServer;

nlohmann::json demoPortalNews(uint32_t gameID, const std::string& region);
// The news in a shipped language code ("en" as above).
nlohmann::json demoPortalNews(uint32_t gameID, const std::string& region, const std::string& lang);
nlohmann::json demoLiveHome(const std::string& region);
// After ContentFiles::install.
void installDemoScriptUI(DevServer& server);

}  // namespace devserver
