/*
 * Registers the web routes a game's assistant, guide and pictures are served from, and hands the
 * assistant's configuration to the content files. The assistant page is built from the request's
 * path and query alone, while guide requests go on to DemoGuidePages, except the bridge's test
 * page. Covers and icons share one drawing function and one cache, which the route handlers own
 * together. Everything is set up by a single install call, and the handlers then run on each
 * request, so they look up the catalogue afresh.
 */
#include "devserver/DemoGameAssist.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "devserver/ContentFiles.h"
#include "devserver/DemoGuidePages.h"
#include "devserver/DemoPhotos.h"
#include "devserver/DevServer.h"
#include "devserver/Faults.h"
#include "devserver/GameCatalog.h"
#include "devserver/GameCoverPictures.h"
#include "devserver/HtmlText.h"
#include "devserver/HttpRouter.h"

namespace devserver {
namespace {

// Wraps a body in the common document and style. Title and body go in as they are, so a caller
// escapes whatever comes from a request before passing it.
HttpResponse page(const std::string& title, const std::string& body) {
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
      title +
      "</title><style>body{font-family:sans-serif;margin:16px;background:#10141c;color:#eef}"
      "h1{font-size:22px}p,li{font-size:16px;line-height:1.5}a{color:#7fb2ff}"
      ".ok{color:#7bd88f}.no{color:#ff8a80}button{font-size:16px;padding:8px 16px}</style>"
      "</head><body>" +
      body + "</body></html>";
  return HttpResponse::text(std::move(html), 200, "text/html; charset=utf-8");
}

// A path without a slash comes back whole, and one that ends in a slash gives an empty string.
std::string lastSegment(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns markup, so its result goes into the body without escaping.
std::string came(bool yes) {
  return yes ? "<span class=\"ok\">received</span>" : "<span class=\"no\">missing</span>";
}

// An id without a name of its own still gets one: "12" becomes "Game 12". The id comes straight
// from the path, so the result has to be escaped before it is shown.
std::string gameName(const std::string& id) {
  if (id == "7") return "Puzzle Night";
  if (id == "8") return "Star Racers";
  return "Game " + id;
}

// One entry per region, the second switched off. The game id ends the address's path because the
// assistant route reads the last segment: "/game_assist/7?lang=th" shows Puzzle Night with the
// language "th".
nlohmann::json assistFile(const std::string& game) {
  return nlohmann::json::array(
      {{{"region", "SG"}, {"url", "https://www.tolvan.test/game_assist/" + game}, {"enable", true}},
       {{"region", "TH"},
        {"url", "https://www.tolvan.test/game_assist/" + game + "?lang=th"},
        {"enable", false}}});
}

// The bridge may be there before or after this script runs, so the work starts at once or on the
// bridge's ready event. In the first case the button is looked up immediately, which is why the
// script has to follow the button in the body.
constexpr const char* kNavScript = R"JS(
<script>
(function () {
  function ready(f) {
    if (window.KWWebViewBridge) return f();
    document.addEventListener('KWWebViewBridgeReady', f);
  }
  ready(function () {
    var bridge = window.KWWebViewBridge;
    bridge.send({type: 'set_nav_state', title: 'Guide Home', isHome: true});
    document.getElementById('close').onclick = function () { bridge.send({type: 'close_window'}); };
  });
})();
</script>)JS";

// The game pictures drawn so far, by what they show.
struct DemoGameAssistDrawn {
  // Held for the whole lookup and drawing, so two requests for the same new picture draw it once;
  // requests for other pictures wait meanwhile.
  std::mutex mutex;
  std::map<std::string, std::string> pngs;
};

// A game's cover card or icon from its photograph and its catalogue name;
// none for a game the catalogue does not hold.
HttpResponse demoGameAssistPicture(const DevServer& server, DemoGameAssistDrawn& drawn, uint32_t gameID,
                                   bool cover) {
  // The catalogue itself may be absent; that ends in the same 404 as an unknown game.
  auto catalog = GameCatalog::of(server);
  auto record = catalog ? catalog->game(gameID) : std::nullopt;
  if (!record) return HttpResponse::notFound();
  const std::string name = record->value("name", "");
  // The name is part of the key, so a renamed game misses the cache and is drawn again. With the
  // name "Puzzle Night", game 7's icon is kept as "icon:7:Puzzle Night"; the entry under an
  // earlier name stays in the map.
  const std::string key = (cover ? "cover:" : "icon:") + std::to_string(gameID) + ":" + name;
  std::lock_guard lock(drawn.mutex);
  auto it = drawn.pngs.find(key);
  if (it == drawn.pngs.end()) {
    const auto& photos = DemoPhotos::shared();
    // The two demo games have fixed photographs, chosen by name; other games get one picked by
    // their id, so a game's cover and icon show the same photograph.
    const auto& picture = gameID == kDemoGameID         ? photos.named("LadyBird").picture
                          : gameID == kDemoSecondGameID ? photos.named("GreenMeadow").picture
                                                        : photos.at(gameID).picture;
    const auto rgb = DemoPhotos::rgbOf(picture);
    const auto png = cover ? GameCoverPictures::cover(rgb, picture.width, picture.height, name)
                           : GameCoverPictures::icon(rgb, picture.width, picture.height, name);
    // The string is used as a byte buffer and built from a range, because PNG data contains zero
    // bytes that would cut short a C string.
    it = drawn.pngs.emplace(key, std::string(png.begin(), png.end())).first;
  }
  return HttpResponse::text(it->second, 200, "image/png");
}

}  // namespace

std::string DemoGameAssist::guidePath(unsigned gameID) {
  return "/guide/" + std::to_string(gameID) + "?pulltorefresh=1";
}

void DemoGameAssist::install(DevServer& server) {
  auto& router = server.router();
  router.get("/game_assist/*", [](const HttpRequest& request) {
    const auto query = request.queryParams();
    // A parameter that was not sent reads as an empty string, so the page shows an empty field
    // instead of failing.
    auto value = [&](const char* name) {
      auto it = query.find(name);
      return it == query.end() ? std::string() : it->second;
    };
    const std::string game = gameName(lastSegment(request.path));
    std::string body = "<h1>" + escapeHTML(game) + " assistant</h1>" + "<p>Language: <span id=\"lang\">" +
                       escapeHTML(value("lang")) + "</span></p>" + "<p>Full screen: <span id=\"hb\">" +
                       escapeHTML(value("hb")) + "</span></p>" +
                       "<p>Player: " + came(query.count("zubsn") != 0) + "</p>" +
                       "<p>Session key: " + came(query.count("sk") != 0) + "</p>";
    return page(kAssistTitle, body);
  });

  // The guides a person reads; "/guide/nav" stays the bridge's test page,
  // which no guide links.
  router.get("/guide/*", [](const HttpRequest& request) {
    // Tested on the last segment before the guide pages see the request, so a chapter with the
    // slug "nav" could not be reached.
    if (lastSegment(request.path) == "nav")
      return page(kGuideTitle,
                  "<h1>Guide home</h1><p>This page tells the app where it stands.</p>"
                  "<button id=\"close\">Close</button>" +
                      std::string(kNavScript));
    return DemoGuidePages::page(request);
  });
  // Without this fault the path would fall to the guide route, which answers an unknown game with
  // a 404 page, and that still loads.
  server.faults().set("GET", "/guide/broken", Fault::dropped());

  // The demo games' cover cards and icons: a photograph of the demo's image
  // set under the game's name as the catalogue has it (asked at each
  // request, so a renamed game's pictures follow).
  auto drawn = std::make_shared<DemoGameAssistDrawn>();
  // The handlers hold the cache through a shared pointer, since they outlive this call, but the
  // server by reference, so it must live as long as its routes.
  for (uint32_t gameID : {kDemoGameID, kDemoSecondGameID})
    router.get("/zub/game_cover/" + std::to_string(gameID) + ".png",
               [&server, gameID, drawn](const HttpRequest&) {
                 return demoGameAssistPicture(server, *drawn, gameID, true);
               });
  router.get("/games/*", [&server, drawn](const HttpRequest& request) {
    // "/games/<id>.png", the catalogue's icon address.
    const std::string name = lastSegment(request.path);
    // The name is cut at its first dot, so "7.png" gives "7" while "7.x.png" is refused.
    const auto dot = name.find('.');
    const std::string digits = name.substr(0, dot);
    // The missing dot is tested first because substr would throw on npos. At most nine digits
    // keeps the number within 999999999, which fits 32 bits, so the conversion below cannot
    // overflow.
    if (dot == std::string::npos || name.substr(dot) != ".png" || digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return HttpResponse::notFound();
    return demoGameAssistPicture(server, *drawn, static_cast<uint32_t>(std::stoul(digits)), false);
  });

  // Without content files the configuration is skipped and the routes above still work. Puzzle
  // Night's file goes into both folders, the other two into the live one alone.
  if (auto files = ContentFiles::of(server)) {
    for (const char* folder : {"/zub/", "/zub_dev/"})
      files->setFixedFile(std::string(folder) + "game_assist/pn.json", [] { return assistFile("7"); });
    files->setFixedFile("/zub/game_assist/sr.json", [] { return assistFile("8"); });
    files->setFixedFile("/zub/game_assist/cc.json", [] {
      return nlohmann::json{{"items", nlohmann::json::array()}};
    });
  }
}

}  // namespace devserver
