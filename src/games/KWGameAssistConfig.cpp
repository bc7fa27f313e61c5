/*
 * Turns the deployment's table of games into CDN addresses and fetches the file that belongs to a
 * game. A request looks the game up in the table, picks the live or development address and hands
 * it to the web service; without an address it ends in the nil-result error. Items map from and to
 * JSON through one schema, so both directions use the same keys.
 */
#include "games/KWGameAssistConfig.h"

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "platform/foundation/Configuration.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWWebServiceCore.h"

namespace tolvan {

KW_JSON_SCHEMA(KWGameAssistConfigItem, kwProperty(&KWGameAssistConfigItem::region, "region"),
               kwProperty(&KWGameAssistConfigItem::url, "url"),
               kwProperty(&KWGameAssistConfigItem::enable, "enable"))

platform::Result<KWGameAssistConfig> KWGameAssistConfig::fromJSON(const nlohmann::json& reply) {
  auto items = KWJSONAdaptor::modelsOfClass<KWGameAssistConfigItem>(reply);
  if (!items) return items.error();
  return KWGameAssistConfig{std::move(*items)};
}

nlohmann::json KWGameAssistConfig::toJSON() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& item : items) {
    nlohmann::json one;
    KWJSONAdaptor::JSONDictionaryFromModel(item, one);
    out.push_back(std::move(one));
  }
  return out;
}

std::map<std::string, KWGameAssistConfig::Files> KWGameAssistConfig::filesFromSetting(
    const nlohmann::json* setting) {
  std::map<std::string, Files> table;
  if (!setting || !setting->is_object()) return table;
  for (const auto& [identifier, entry] : setting->items()) {
    // Entries are judged one by one: a bad one is skipped and the others still get their files.
    if (identifier.empty() || !entry.is_object()) continue;
    const auto code = entry.find("code");
    if (code == entry.end() || !code->is_string() || code->get<std::string>().empty()) continue;
    const std::string name = code->get<std::string>();
    // A code names a file, never a path.
    if (name.find_first_of("/\\?#%") != std::string::npos || name == "." || name == "..") continue;
    // With {"code": "pn", "dev": true} the live path is /zub/game_assist/pn.json and the
    // development path /zub_dev/game_assist/pn.json.
    Files files;
    files.live = KWContentHost::urlForPath(KWContentHost::envPath(false, "game_assist/" + name + ".json"));
    const auto dev = entry.find("dev");
    // Only the JSON boolean true counts; with "true" or 1 the development address stays empty.
    if (dev != entry.end() && dev->is_boolean() && dev->get<bool>())
      files.dev = KWContentHost::urlForPath(KWContentHost::envPath(true, "game_assist/" + name + ".json"));
    table.emplace(identifier, std::move(files));
  }
  return table;
}

const std::map<std::string, KWGameAssistConfig::Files>& KWGameAssistConfig::gameAssistConfigURL() {
  // Built at the first call and kept for the life of the process, so the deployment's
  // configuration must be current before then; a later change is not seen.
  static const std::map<std::string, Files> table = [] {
    auto configuration = platform::Configuration::current();
    return filesFromSetting(configuration ? configuration->find("games.assistConfig") : nullptr);
  }();
  return table;
}

rx::Signal<KWGameAssistConfig> KWGameAssistConfig::requestGameAssistConfigWithGameIdentifier(
    KWWebServiceCore& service, const std::string& gameIdentifier, bool useDev) {
  const auto& table = gameAssistConfigURL();
  const auto entry = table.find(gameIdentifier);
  const std::optional<platform::URL>* url = nullptr;
  if (entry != table.end()) url = useDev ? &entry->second.dev : &entry->second.live;
  // Two kinds of absence meet here: a null pointer for a game not in the table, and an empty
  // optional for a game without the file asked for. The pointer has to be tested first.
  if (!url || !*url) return rx::Signal<KWGameAssistConfig>::error(KWErrorUtility::nilResultError());
  return service.requestGETModelArrWithURL<KWGameAssistConfigItem>(**url).map(
      [](const std::vector<KWGameAssistConfigItem>& items) { return KWGameAssistConfig{items}; });
}

}  // namespace tolvan
