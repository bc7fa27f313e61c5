/*
 * Answers guide requests by splitting the path into a game and a chapter, then building the
 * matching page from a fixed table. A game without a chapter gets the home page, whose cards link
 * to the chapters, and each chapter links back home. The chapters are the same for both games; the
 * game's name and the home picture differ. An unknown game or chapter ends in one shared 404 page.
 * DemoSitePages supplies the surrounding page and the request's language.
 */
#include "devserver/DemoGuidePages.h"

#include <string>
#include <vector>

#include "devserver/DemoSitePages.h"
#include "devserver/HtmlText.h"
#include "devserver/HttpMessage.h"

namespace devserver {
namespace {

// The text fields point at string literals, so nothing here owns or frees them.
struct DemoGuideChapter {
  // Written into links unescaped and compared with the path, so it must be unique and hold just
  // characters that are plain in both an address and HTML.
  const char* slug;
  const char* title;
  const char* summary;
  int picture;
  std::vector<const char*> paragraphs;
};

// An empty result means the game has no guide, which the page turns into a 404. A new game
// therefore needs its name here before its guide opens.
std::string demoGuideGameName(const std::string& id) {
  if (id == "7") return "Puzzle Night";
  if (id == "8") return "Star Racers";
  return {};
}

// Built once, on the first call, and shared by later requests, so it must stay unchanged. Its
// order is the order of the cards on the home page.
const std::vector<DemoGuideChapter>& demoGuideChapters() {
  static const std::vector<DemoGuideChapter> chapters = {
      {"first-steps",
       "First steps",
       "Your first ten minutes: the controls, your garage and your first race.",
       12,
       {"Pick a starter car from the garage: each has its own grip and speed, and you can swap them between "
        "races.",
        "Steer with the left side of the screen and boost with the right. A full boost bar lasts about three "
        "seconds.",
        "Finish the three practice tracks to unlock the season's races and your first free gift."}},
      {"events",
       "This season's events",
       "The night circuit, the lantern trail and the weekend cups.",
       13,
       {"The night circuit opens every evening at eight: five races in a row with the lights down.",
        "The lantern trail runs all week. Each race you finish lights a lantern; seven open a chest.",
        "Weekend cups start on Saturday morning. Your best three results count for the ranking."}},
      {"tips",
       "Tips from the top players",
       "Boost late, brake early and learn one track at a time.",
       14,
       {"Save your boost for the last straight: most races are won in the final seconds.",
        "Brake before the bend, not in it; you keep more speed out of the corner.",
        "Learn one track at a time in practice mode before you race it in a cup."}}};
  return chapters;
}

// Looks for the bridge at the click, not at load, so a bridge that arrives late still works and in
// a plain browser the button does nothing. It must come after the button it looks up.
constexpr const char* kDemoGuideCloseScript = R"JS(
<script>
(function () {
  var button = document.getElementById('close');
  button.onclick = function () {
    if (window.KWWebViewBridge) window.KWWebViewBridge.send({type: 'close_window'});
  };
})();
</script>)JS";

std::string demoGuidePicture(int n) {
  return "<img class=\"wide\" alt=\"\" src=\"/scriptui/pictures/" + std::to_string(n) + ".jpg\">";
}

}  // namespace

HttpResponse DemoGuidePages::page(const HttpRequest& request) {
  const std::string lang = DemoSitePages::languageOf(request);
  // Relies on the route passing paths that begin with "/guide/"; a shorter path would make substr
  // throw.
  std::string rest = request.path.substr(std::string("/guide/").size());
  const auto slash = rest.find('/');
  // "/guide/7/events" gives game "7" and chapter "events". Without a slash npos takes the whole
  // rest as the game, and "/guide/7/" leaves the chapter empty, so both show the home page.
  const std::string gameID = rest.substr(0, slash);
  const std::string chapter = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
  const std::string game = demoGuideGameName(gameID);
  auto missing = [&] {
    return DemoSitePages::page("Page not found",
                               "<h1>Page not found</h1><p>This guide page does not exist.</p>", 404, lang);
  };
  // Past this check the id is "7" or "8", which is why it goes into the links below without
  // escaping.
  if (game.empty()) return missing();
  const std::string home = "/guide/" + gameID + "?pulltorefresh=1";
  if (chapter.empty()) {
    std::string body =
        "<h1>" + escapeHTML(game) +
        " guide</h1><p class=\"lead\">Everything you need for the new season, from your first race "
        "to the weekend cups.</p>" +
        demoGuidePicture(gameID == "8" ? 5 : 1);
    for (const auto& c : demoGuideChapters())
      body += "<a class=\"card\" href=\"/guide/" + gameID + "/" + c.slug + "\"><b>" + escapeHTML(c.title) +
              "</b><span>" + escapeHTML(c.summary) + "</span></a>";
    body +=
        "<p class=\"meta\">Pull down to refresh the guide.</p>"
        "<p><button id=\"close\" style=\"font-size:16px;padding:10px 18px;border-radius:18px;border:0;"
        "background:#1565c0;color:#fff\">Close the guide</button></p>" +
        std::string(kDemoGuideCloseScript);
    return DemoSitePages::page(game + " guide", body, 200, lang);
  }
  for (const auto& c : demoGuideChapters()) {
    // The whole rest of the path must equal the slug, so "events/more" matches no chapter and
    // falls through to the 404.
    if (chapter != c.slug) continue;
    std::string body = "<p class=\"meta\">" + escapeHTML(game) + " guide</p><h1>" + escapeHTML(c.title) +
                       "</h1><p class=\"lead\">" + escapeHTML(c.summary) + "</p>" +
                       demoGuidePicture(c.picture);
    for (const char* p : c.paragraphs) body += "<p>" + escapeHTML(p) + "</p>";
    body += "<p><a href=\"" + home + "\">All chapters of the " + escapeHTML(game) + " guide</a></p>";
    return DemoSitePages::page(c.title, body, 200, lang);
  }
  return missing();
}

}  // namespace devserver
