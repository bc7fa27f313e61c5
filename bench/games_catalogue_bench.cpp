// Mapping an "app/all" reply of 500 games through the game requests' reader
// (the shape check of every entry, the checked mapping of 24 keys per record
// with its URL, number and date transformers and the validation, the merge
// into stored records for half of them, the ordered set) beside nlohmann/json
// reading the same fields by hand into plain structs (no checks beyond the
// types): the ratio is what the checked reading costs over a bare read.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "games/KWGameWebService.h"
#include "platform/foundation/BoundedJSON.h"

namespace {

using nlohmann::json;

// Makes one game entry whose values follow from the id alone, used both for the reply and for the
// records stored beforehand. Id 9, for example, gives recommended true, category_id "0", flag 1
// and store_app_name "900009". Note that category_id and store_app_name are numbers written as
// strings, while app_id and priority are JSON numbers.
json gameEntry(uint32_t id) {
  const std::string n = std::to_string(id);
  return {{"app_id", id},
          {"name", "Game " + n},
          {"icon_url", "https://cdn.tolvan.test/games/" + n + ".png"},
          {"client_type", 1},
          {"recommended", id % 3 == 0},
          {"cover_image_url", "https://cdn.tolvan.test/covers/" + n + ".png"},
          {"bg_image", "https://cdn.tolvan.test/bg/" + n + ".png"},
          {"category_name", "Puzzle"},
          {"category_id", std::to_string(id % 9)},
          {"description", "The long description of game " + n + ", with a few sentences of text."},
          {"flag", id % 8},
          {"guide", "How to play game " + n},
          {"detail_page_url", "https://games.tolvan.test/" + n},
          {"logo_url", "https://cdn.tolvan.test/logos/" + n + ".png"},
          {"package_size", 123456789},
          {"scheme", "game" + n + "://"},
          {"store_app_name", std::to_string(900000 + id)},
          {"images", json::array({"https://cdn.tolvan.test/s/" + n + "/1.png",
                                  "https://cdn.tolvan.test/s/" + n + "/2.png"})},
          {"update_time", 1700000000 + id},
          {"version", 3},
          {"test_mode", false},
          {"detail_info_url", "https://games.tolvan.test/" + n + "/menu"},
          {"priority", id},
          {"short_description", "Game " + n + " in a line."}};
}

// Ids run from 1 to count without repeats, which the benchmark's check relies on when it expects
// exactly count games back.
std::string replyText(int count) {
  json apps = json::array();
  for (int i = 1; i <= count; ++i) apps.push_back(gameEntry(static_cast<uint32_t>(i)));
  return json{{"status", 0}, {"apps", apps}}.dump();
}

// The hand-read record keeps category_id as an integer although the reply has it as text, and
// package_size and version as doubles although the reply has them as integers. A package size of
// 123456789 fits a double exactly.
struct PlainGame {
  uint32_t id = 0;
  int32_t clientType = 0;
  bool recommended = false, testMode = false;
  int64_t categoryID = 0, flags = 0, priority = 0, updateTime = 0;
  double packageSize = 0, version = 0;
  std::string name, icon, cover, bg, category, details, guide, home, logo, scheme, store, menu, shortText;
  std::vector<std::string> images;
};

// Reads only "apps" and ignores "status". Apart from category_id the fields are taken by type
// alone, and a missing key or wrong type throws, so a key removed from gameEntry must be removed
// here too.
std::vector<PlainGame> readByHand(const std::string& text) {
  json reply = json::parse(text);
  std::vector<PlainGame> out;
  for (const auto& a : reply.at("apps")) {
    PlainGame g;
    g.id = a.at("app_id").get<uint32_t>();
    g.name = a.at("name").get<std::string>();
    g.icon = a.at("icon_url").get<std::string>();
    g.clientType = a.at("client_type").get<int32_t>();
    g.recommended = a.at("recommended").get<bool>();
    g.cover = a.at("cover_image_url").get<std::string>();
    g.bg = a.at("bg_image").get<std::string>();
    g.category = a.at("category_name").get<std::string>();
    // The only field converted from text to a number: "4" becomes 4. std::stoll throws when the
    // string does not start with a number, which gameEntry's id % 9 rules out.
    g.categoryID = std::stoll(a.at("category_id").get<std::string>());
    g.details = a.at("description").get<std::string>();
    g.flags = a.at("flag").get<int64_t>();
    g.guide = a.at("guide").get<std::string>();
    g.home = a.at("detail_page_url").get<std::string>();
    g.logo = a.at("logo_url").get<std::string>();
    g.packageSize = a.at("package_size").get<double>();
    g.scheme = a.at("scheme").get<std::string>();
    g.store = a.at("store_app_name").get<std::string>();
    for (const auto& i : a.at("images")) g.images.push_back(i.get<std::string>());
    g.updateTime = a.at("update_time").get<int64_t>();
    g.version = a.at("version").get<double>();
    g.testMode = a.at("test_mode").get<bool>();
    g.menu = a.at("detail_info_url").get<std::string>();
    g.priority = a.at("priority").get<int64_t>();
    g.shortText = a.at("short_description").get<std::string>();
    // Moving the record hands its strings and image list to the vector instead of copying them, so
    // the limit is not charged for a second copy.
    out.push_back(std::move(g));
  }
  return out;
}

void BM_GameCatalogue500(benchmark::State& state) {
  const int count = bench::sized(500, 20);
  // The text is built before the timing starts, and both sides parse this same string in every
  // pass.
  const std::string text = replyText(count);
  // Half the games are stored already: their entries merge into the records.
  std::map<uint32_t, std::shared_ptr<tolvan::KWGameObject>> stored;
  // Steps over the odd ids: with 500 games, 1, 3 and so on up to 499 are stored, 250 in all, and
  // the even ids have no record.
  for (int i = 1; i <= count; i += 2) {
    auto game = tolvan::KWGameObject::gameObjectWithJSONDictionary(gameEntry(static_cast<uint32_t>(i)));
    // The records are made once and shared by every pass, so later passes meet the same objects
    // again. They come from the same gameEntry values as the reply, so the stored and incoming
    // data agree from the start.
    stored[static_cast<uint32_t>(i)] = std::make_shared<tolvan::KWGameObject>(std::move(*game));
  }
  // Uses find rather than the map's operator[], which would insert an empty pointer for each
  // unknown id and change the map while it is being measured. A null result stands for a game that
  // is not stored. The map is captured by reference and so must outlive the lambda.
  auto lookup = [&stored](uint32_t id) -> std::shared_ptr<tolvan::KWGameObject> {
    auto it = stored.find(id);
    return it == stored.end() ? nullptr : it->second;
  };
  bench::runPaired(
      state,
      [&] {
        auto parsed = platform::parseBoundedJSON(text);
        // If the parse yields nothing, a null json goes to the reader in its place, and the check
        // below decides whether the pass counts.
        auto list = tolvan::KWGameWebService::gameListFromReply(parsed ? *parsed : json(), lookup);
        // The list is tested before its second member is read, so an empty result is reported as
        // an error and not dereferenced. A full run has to give 500 games, stored and new ones
        // together.
        if (!list || list->second.size() != static_cast<size_t>(count)) state.SkipWithError("games lost");
        benchmark::DoNotOptimize(list);
      },
      [&] { benchmark::DoNotOptimize(readByHand(text)); }, "games_ms", "nlohmann_by_hand_ms");
}
BENCHMARK(BM_GameCatalogue500)->Unit(benchmark::kMillisecond);

}  // namespace
