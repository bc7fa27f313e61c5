// The pages the demo content links read as pages: each path its own words
// and a picture, the documents in the language asked for, the guide's
// chapters linked from its home, and an unknown page a page saying so.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/BannerFiles.h"
#include "devserver/ContentFiles.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoAppLinkChat.h"
#include "devserver/DemoGameAssist.h"
#include "devserver/DemoScriptUI.h"
#include "devserver/DemoSitePages.h"
#include "devserver/DevServer.h"
#include "devserver/GamePortals.h"
#include "devserver/HttpRouter.h"
#include "devserver/TestRequests.h"
#include "devserver/TournamentService.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/URL.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

// Each test gets a fresh server with the page and guide routes installed. Requests go straight to
// the router, so no port or connection is needed.
class DemoSitePagesTest : public platform::testing::PlatformTest {
 protected:
  // Not started: only these pages' routes.
  DemoSitePagesTest() {
    DemoSitePages::install(server_);
    DemoGameAssist::install(server_);
  }
  // The query is given without its question mark, in the form "region=MY&lang=ru". The host is the
  // same for every request here.
  HttpResponse get(const std::string& path, const std::string& query = "") {
    return server_.router().dispatch(testHttpsGet("forum-web.tolvan.test", path, query));
  }
  DevServer server_;
};

TEST_F(DemoSitePagesTest, EveryLinkedPageReadsAsAPageWithAPicture) {
  struct Case {
    const char* path;
    const char* query;
    const char* words;
    // True unless a case says otherwise; the terms, privacy and block policy pages are the ones
    // served without a picture.
    bool picture = true;
  };
  const Case cases[] = {
      {"/news/7/1", "", "Season of Lanterns begins"},
      {"/news/8/2", "region=MY", "Championship finals this Saturday in Malaysia"},
      {"/news/7", "", "Patch notes: smoother matches"},
      {"/news/finals", "", "Finals preview"},
      {"/promo", "", "Double crystals this week"},
      {"/terms", "", "These terms apply when you use Tolvan", false},
      {"/privacy", "lang=en", "We do not sell your data.", false},
      {"/block-policy", "", "You can block anyone who bothers you", false},
      {"/rules", "", "The forum is for everyone who plays"},
      {"/schedule", "", "Saturday: group stage"},
      {"/topic/701", "", "This week: show us your best play"},
      {"/guide/8", "pulltorefresh=1", "href=\"/guide/8/first-steps\""},
      {"/guide/8/tips", "", "Save your boost for the last straight"},
  };
  // The words are searched for in the raw HTML, so a case's text must be free of characters that
  // escaping changes, except where it looks for markup, as the guide's link does.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto page = get(c.path, c.query);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.headers.get("Content-Type").value_or(""), "text/html; charset=utf-8");
    EXPECT_NE(page.body.find(c.words), std::string::npos) << page.body.substr(0, 400);
    if (c.picture) EXPECT_NE(page.body.find("<img class=\"wide\""), std::string::npos) << "no picture";
    // The dark colours sit in the shared style, so finding them shows that the page was built with
    // the common look.
    EXPECT_NE(page.body.find("prefers-color-scheme: dark"), std::string::npos);
  }
  // The guide's home asks the app to close it through the bridge; no guide
  // page links the bridge's test pages.
  const auto guide = get("/guide/8");
  EXPECT_NE(guide.body.find("type: 'close_window'"), std::string::npos);
  EXPECT_EQ(guide.body.find("/guide/nav"), std::string::npos);
  EXPECT_EQ(guide.body.find("/discuss"), std::string::npos);
}

// Also covers the fallbacks: "zh-TW" must give the same words as "zh-Hant", while the unknown "xx"
// and an empty value must give English.
TEST_F(DemoSitePagesTest, TheDocumentsAndTheNewsComeInTheLanguageAskedForAndEnglishOtherwise) {
  struct Case {
    const char* path;
    const char* lang;
    const char* words;
  };
  // The lang column is pasted after "lang=", which is why one case can carry "&region=MY" along
  // with its language and reach the Malaysian text.
  const Case cases[] = {
      {"/news/7/1", "th", "ฤดูกาลแห่งโคมไฟเริ่มแล้ว"},
      {"/news/8/2", "ru&region=MY", "Финал чемпионата в Малайзии в эту субботу"},
      {"/news/8/3", "vi", "mọi màn của Star Racers"},
      {"/news/7", "id", "Catatan pembaruan: pertandingan lebih lancar"},
      {"/news/finals", "zh-Hans", "总决赛前瞻"},
      {"/promo", "ph", "Dobleng crystal ngayong linggo"},
      {"/topic/801", "zh-Hant", "本週主題"},
      {"/terms", "zh-Hant", "服務條款"},
      {"/terms", "zh-TW", "服務條款"},
      {"/privacy", "zh-Hans", "隐私政策"},
      {"/rules", "th", "กฎของฟอรัม"},
      {"/rules", "vi", "Nội quy diễn đàn"},
      {"/schedule", "id", "Jadwal Musim"},
      {"/block-policy", "ru", "Правила блокировки"},
      {"/terms", "ph", "Mga Tuntunin ng Serbisyo"},
      {"/terms", "xx", "Terms of Service"},
      {"/terms", "", "Terms of Service"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.lang);
    // The empty case sends "lang=" with no value. That differs from sending no parameter: it goes
    // through demoSiteLanguage instead of the early return in languageOf.
    const auto page = get(c.path, std::string("lang=") + c.lang);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find(c.words), std::string::npos);
  }
}

TEST_F(DemoSitePagesTest, AnUnknownPageIsAPageSayingSoNeverJSON) {
  // Each path fails in its own way: a game without news, an item past the fourth, item 0, a game
  // that is no number, one segment too many, an unknown forum, an unknown guide and an unknown
  // chapter.
  for (const char* path : {"/news/9/1", "/news/7/5", "/news/7/0", "/news/x", "/news/7/1/2", "/topic/999",
                           "/guide/9", "/guide/8/nothing"}) {
    SCOPED_TRACE(path);
    const auto page = get(path);
    EXPECT_EQ(page.status, 404);
    // The whole heading element is matched, so an article that merely mentions the words would not
    // pass. No language is sent, hence the English text.
    EXPECT_NE(page.body.find("<h1>Page not found</h1>"), std::string::npos) << page.body.substr(0, 200);
  }
  // The counterpart to the failures: an existing article does end with the link to more news, in
  // the language asked for.
  EXPECT_NE(get("/news/7/1", "lang=vi").body.find("Thêm tin về"), std::string::npos);
}

// Every language the app ships has every news text of its own: nothing of
// the English article is left on its page, and nothing unfilled.
TEST_F(DemoSitePagesTest, EveryShippedLanguageHasItsOwnNews) {
  // Reading the shipped list instead of a fixed one means that a language added to the app is
  // tested here without a change to this file.
  std::ifstream in(platform::resourcesDirectory() / "languages" / "langs.json");
  // With exceptions turned off, a missing or broken file gives a discarded value, which is not an
  // array, so the assertion below stops the test with a clear failure.
  const auto languages = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(languages.is_array());
  std::vector<std::pair<std::string, std::string>> pages = {
      {"/news/finals", ""}, {"/promo", ""}, {"/topic/101", ""}};
  // Two games, four items and two regions give 16 pages, which with the three above makes 19, each
  // fetched in every language.
  for (const char* game : {"7", "8"})
    for (const char* item : {"1", "2", "3", "4"})
      for (const char* region : {"SG", "MY"})
        pages.push_back({std::string("/news/") + game + "/" + item, region});
  for (const auto& [path, region] : pages) {
    const std::string query = region.empty() ? "" : "region=" + region;
    const auto english = get(path, query).body;
    // Takes the text between the end of the first such opening tag and the next "<". In
    // "<h1>Finals preview</h1>" the tag closes at 3, so the text starts at 4, the next "<" is at
    // 18, and the 14 characters between are "Finals preview". The tag must be on the page.
    const auto shownEnglish = [&english](const char* tag) {
      const auto at = english.find(std::string("<") + tag);
      const auto start = english.find('>', at) + 1;
      return english.substr(start, english.find('<', start) - start);
    };
    for (const auto& language : languages) {
      const std::string lang = language.value("lang", "");
      // English would be compared with itself and fail.
      if (lang == "en") continue;
      SCOPED_TRACE(path + " " + region + " " + lang);
      // The "&" is added just when a region comes first: "region=MY&lang=th", but "lang=th" alone.
      const auto page = get(path, query + (query.empty() ? "" : "&") + "lang=" + lang);
      EXPECT_EQ(page.status, 200);
      // The page names the language it was built for, so a code that fell back to English would
      // show "en" here and fail.
      EXPECT_NE(page.body.find("<html lang=\"" + lang + "\">"), std::string::npos);
      for (const char* tag : {"h1", "p class=\"lead\""})
        EXPECT_EQ(page.body.find(shownEnglish(tag)), std::string::npos) << tag << ": " << shownEnglish(tag);
      // The heading and lead comparison doesn't reach the closing words or the dates, so English
      // left over there is looked for by a sample phrase and a month name.
      EXPECT_EQ(page.body.find("See you in the game"), std::string::npos);
      EXPECT_EQ(page.body.find("December"), std::string::npos);
      // Names that the texts fill in must have been replaced; one still in braces would be shown
      // to the reader.
      for (const char* placeholder : {"{game}", "{where}", "{d}"})
        EXPECT_EQ(page.body.find(placeholder), std::string::npos) << placeholder;
    }
  }
}

// What a person taps in `make run` (the portal's news, the pop-up banner,
// the live-match carousel's link, Aino's and Emeka's links, the guide tab)
// opens one of these pages, with every service of the server in place: none
// is an error, JSON or one of the bridge's test pages.
class DemoSitePagesLinksTest : public platform::testing::PlatformTest {};

// Gathers links from the same sources the app reads, then asks the router for each one as the app
// would.
TEST_F(DemoSitePagesLinksTest, TheDemoContentsLinksOpenPagesAPersonReads) {
  DevServer server;
  server.start();
  auto files = ContentFiles::of(server);
  ASSERT_TRUE(files);
  // The banner files must be published before the pop-up file is read back below.
  BannerFiles::publish(*files, "https://127.0.0.1:4443");
  std::vector<std::string> links = {kDemoChatNewsURL, kDemoAppLinkPage};
  for (uint32_t game : {7u, 8u}) {
    const auto news = demoPortalNews(game, "SG");
    for (const auto& item : news["news"]) links.push_back(item["url"]);
    const auto portal = demoPortalConfig(game, "light");
    for (const auto& tab : portal["tabs"])
      if (tab.contains("url")) links.push_back(tab["url"]);
  }
  const auto popups =
      nlohmann::json::parse(files->body("/zub/ad_banner/popup_banner_sg.json").value_or("{}"));
  // A missing file reads as "{}" and adds no links here, so it is the count below that guards
  // against sources that have gone empty.
  for (const auto& popup : popups.value("popup", nlohmann::json::array())) links.push_back(popup["link"]);
  const auto matches = TournamentService::liveMatchesFile();
  for (const auto& match : matches["matches"])
    if (match.contains("linkURL")) links.push_back(match["linkURL"]);
  // Without a minimum, the loop would pass with nothing to check.
  EXPECT_GE(links.size(), 13u);
  for (const auto& link : links) {
    SCOPED_TRACE(link);
    auto url = platform::URL::parse(link);
    ASSERT_TRUE(url);
    // Built by hand because each link brings its own host, path and query; the target is joined
    // again with "?" only when there is a query.
    HttpRequest request;
    request.service = "https";
    request.method = "GET";
    request.path = url->path();
    request.query = url->query().value_or("");
    request.target = request.query.empty() ? request.path : request.path + "?" + request.query;
    request.headers.set("Host", url->host());
    const auto page = server.router().dispatch(request);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.headers.get("Content-Type").value_or(""), "text/html; charset=utf-8");
    // A bridge test page can also answer 200 as HTML, so status and type alone would not tell it
    // from a page meant for readers. These phrases mark the test pages and a JSON error.
    for (const char* test : {"Sign-on cookie", "This page tells the app", "Loads:", "\"error\""})
      EXPECT_EQ(page.body.find(test), std::string::npos) << test;
  }
}

}  // namespace
}  // namespace devserver
