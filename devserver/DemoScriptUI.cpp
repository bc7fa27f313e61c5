/*
 * Serves demo data as JSON files: news per game and region, a live home page per region, and the
 * pictures of the news. The files are registered as functions that build their content, and the
 * picture paths inside the news lead to a route that answers from the shared demo photographs.
 * Setup hangs on the server's ContentFiles: without them neither the files nor the route are
 * installed.
 */
#include "devserver/DemoScriptUI.h"

#include <iterator>

#include "devserver/ContentFiles.h"
#include "devserver/DemoPhotos.h"
#include "devserver/DemoSitePageTexts.h"
#include "devserver/DevServer.h"
#include "devserver/LiveApi.h"

namespace devserver {

namespace {

// Paths on the CDN: the script puts them under the CDN address the app knows.
std::string demoScriptUIPicture(int n) {
  return "/scriptui/pictures/" + std::to_string(n) + ".jpg";
}

}  // namespace

// Game 8 is Star Racers with pictures 4 to 7; any other id counts as Puzzle Night with 0 to 3.
// Likewise any region but MY is called Singapore. Item ids come from the game, so game 8 has 801
// to 804.
nlohmann::json demoPortalNews(uint32_t gameID, const std::string& region) {
  const bool racers = gameID == 8;
  const std::string game = racers ? "Star Racers" : "Puzzle Night";
  const std::string where = region == "MY" ? "Malaysia" : "Singapore";
  const int base = racers ? 4 : 0;
  nlohmann::json news = nlohmann::json::array();
  const char* titles[][2] = {
      {"Season of Lanterns begins", "New boards, a lantern trail and double rewards all week."},
      {"Championship finals this Saturday", "The best teams of the region meet on the main stage."},
      {"Patch notes: smoother matches", "Faster loading, fairer matchmaking and a new practice mode."},
      {"Community spotlight", "Fan art and clips from the players of the region."}};
  for (int i = 0; i < 4; ++i) {
    news.push_back(
        {{"id", gameID * 100 + i + 1},
         {"title", std::string(titles[i][0]) + (i == 1 ? " in " + where : std::string())},
         {"summary", std::string(titles[i][1])},
         {"picture", demoScriptUIPicture(base + i)},
         {"url", "https://www.tolvan.test/news/" + std::to_string(gameID) + "/" + std::to_string(i + 1)}});
  }
  return {{"game", game}, {"region", region}, {"news", news}};
}

nlohmann::json demoPortalNews(uint32_t gameID, const std::string& region, const std::string& lang) {
  auto news = demoPortalNews(gameID, region);
  if (lang == "en") return news;
  // The items in the words of their own pages in the language.
  const auto articles = demoNewsArticles(gameID, region, lang);
  auto& items = news["news"];
  // Items and articles are matched by position, so both lists must keep the same order; an item
  // without an article keeps its English text.
  for (size_t i = 0; i < items.size() && i < articles.size(); ++i) {
    items[i]["title"] = articles[i].title;
    items[i]["summary"] = articles[i].summary;
  }
  return news;
}

nlohmann::json demoLiveHome(const std::string& region) {
  // The live site's demo channels that stream now, with the names, titles
  // and viewers their own pages show (one source: LiveApi::demoChannels).
  nlohmann::json channels = nlohmann::json::array();
  const int categories[] = {1, 2, 3, 2, 1};
  for (const auto& channel : LiveApi::demoChannels()) {
    if (!channel.value("is_streaming", false)) continue;
    const uint64_t id = channel["channel_id"].get<uint64_t>();
    // `channels.size()` is read before the entry is added, so the first channel takes
    // categories[0].
    channels.push_back({{"channelID", id},
                        {"name", channel["name"]},
                        {"title", channel["description"]},
                        {"thumbnail", "/thumb/" + std::to_string(id) + ".jpg"},
                        {"viewers", channel["number_viewer"]},
                        {"categoryID", categories[channels.size()]}});
    // Stopping at five keeps that index within `categories`.
    if (channels.size() == std::size(categories)) break;
  }
  return {{"region", region},
          {"channels", channels},
          {"categories",
           {{{"categoryID", 1}, {"name", "Battle Arena"}},
            {{"categoryID", 2}, {"name", "Puzzles"}},
            {{"categoryID", 3}, {"name", "Racing"}}}}};
}

void installDemoScriptUI(DevServer& server) {
  auto files = ContentFiles::of(server);
  if (!files) return;
  for (const char* region : {"SG", "MY"}) {
    for (uint32_t game : {7u, 8u}) {
      const std::string file = std::string(region) + "/" + std::to_string(game) + ".json";
      // The functions capture `region` and `lang` as pointers to string literals, so they stay
      // valid after the loops end. For MY and game 8 the paths are /zub/scriptui/news/MY/8.json
      // and, with th, /zub/scriptui/news/th/MY/8.json.
      files->setFixedFile("/zub/scriptui/news/" + file,
                          [game, region] { return demoPortalNews(game, region); });
      for (const char* lang : {"en", "zh-Hant", "zh-Hans", "th", "vi", "id", "ru", "ph"})
        files->setFixedFile("/zub/scriptui/news/" + std::string(lang) + "/" + file,
                            [game, region, lang] { return demoPortalNews(game, region, lang); });
    }
    files->setFixedFile("/zub/scriptui/live/" + std::string(region) + ".json",
                        [region] { return demoLiveHome(region); });
  }
  // Nulls in three places: an object member, a list element and a member of an object inside the
  // list.
  files->setFixedFile("/zub/scriptui/test/nulls.json", [] {
    return nlohmann::json{
        {"kept", 1}, {"dropped", nullptr}, {"list", {1, nullptr, {{"inner", nullptr}, {"x", 2}}}}};
  });
  server.router().get("/scriptui/pictures/*", [](const HttpRequest& r) {
    const auto name = r.path.substr(std::string("/scriptui/pictures/").size());
    const auto dot = name.find('.');
    size_t n = 0;
    try {
      // Without a dot the whole name is parsed. "abc" throws and gives a 404; "-1" wraps to a huge
      // number, which the limit below turns away.
      n = static_cast<size_t>(std::stoul(name.substr(0, dot)));
    } catch (...) {
      return HttpResponse::notFound();
    }
    if (n > 64) return HttpResponse::notFound();
    // at() counts round, so a number beyond the photographs still gets a picture: with 12 of them,
    // 13 gives the one at index 1.
    return HttpResponse::text(DemoPhotos::shared().at(n).picture.jpeg, 200, "image/jpeg");
  });
}

}  // namespace devserver
