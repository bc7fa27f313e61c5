/*
 * Maps a region's content info between JSON and models without losing the game keys the schema
 * does not know. Reading sets such keys aside as JSON text beside the mapped game, and writing
 * puts them back into the same game's object. The archive stores that written form, so the extra
 * keys survive the cache as well.
 */
#include "games/KWGameCCMSInfo.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

KW_JSON_SCHEMA(KWGameCCMSPortal, kwProperty(&KWGameCCMSPortal::theme, "theme"),
               kwProperty(&KWGameCCMSPortal::clientType, "clientType"),
               kwProperty(&KWGameCCMSPortal::configURL, "configURL"))

KW_JSON_SCHEMA(KWGameCCMSGame, kwProperty(&KWGameCCMSGame::gameID, "gameID"),
               kwProperty(&KWGameCCMSGame::detailConfigURL, "detailConfigURL"),
               kwProperty(&KWGameCCMSGame::detailConfigURLV2, "detailConfigURLV2"),
               kwProperty(&KWGameCCMSGame::netErrorImage, "netErrorImage"),
               kwProperty(&KWGameCCMSGame::loginImage, "loginImage"),
               kwProperty(&KWGameCCMSGame::upgradeImage, "upgradeImage"),
               kwProperty(&KWGameCCMSGame::emptyImage, "emptyImage"),
               kwProperty(&KWGameCCMSGame::portals, "portals"))

KW_JSON_SCHEMA(KWGameCCMSInfo, kwProperty(&KWGameCCMSInfo::games, "games"))

namespace {

// Takes the names from the schema, so a property added there is no longer set aside as an extra
// field. Only the first key of each property is compared.
bool gameCCMSInfoMapsKey(const std::string& key) {
  for (const auto& property : KWGameCCMSGame::jsonSchema().properties())
    if (!property.keys.empty() && property.keys.front() == key) return true;
  return false;
}

}  // namespace

bool KWGameCCMSPortal::isForThisClient() const {
  // The comparison is exact: "ios" or "all" would not count as ours.
  return !clientType || *clientType == "iOS" || *clientType == "All";
}

platform::Result<KWGameCCMSInfo> KWGameCCMSInfo::fromJSON(const nlohmann::json& document) {
  auto info = KWJSONAdaptor::modelOfClass<KWGameCCMSInfo>(document);
  if (!info) return info;
  // The games array mapped element by element (one that does not map fails
  // the whole info), so the n-th game is the n-th element.
  auto games = document.is_object() ? document.find("games") : document.end();
  // The loop pairs games and elements by index, which is only right while both lists have the same
  // length; otherwise the info goes back without extra fields.
  if (games == document.end() || !games->is_array() || games->size() != info->games.size()) return info;
  for (size_t i = 0; i < info->games.size(); ++i) {
    const auto& element = (*games)[i];
    if (!element.is_object()) continue;
    for (const auto& [key, value] : element.items())
      if (!gameCCMSInfoMapsKey(key)) info->games[i].otherFields[key] = value.dump();
  }
  return info;
}

nlohmann::json KWGameCCMSInfo::toJSON() const {
  nlohmann::json out;
  KWJSONAdaptor::JSONDictionaryFromModel(*this, out);
  auto games = out.find("games");
  if (games == out.end() || !games->is_array() || games->size() != this->games.size()) return out;
  for (size_t i = 0; i < this->games.size(); ++i)
    for (const auto& [key, text] : this->games[i].otherFields) {
      // Parses without exceptions: text that is not JSON gives a discarded value and is left out.
      auto value = nlohmann::json::parse(text, nullptr, false);
      // A key the model has already written wins over the text set aside.
      if (!value.is_discarded() && !(*games)[i].contains(key)) (*games)[i][key] = std::move(value);
    }
  return out;
}

const KWGameCCMSGame* KWGameCCMSInfo::gameForID(uint32_t gameID) const {
  // With a repeated id the first game wins. The pointer leads into this info's own list and is
  // valid only while that list lives unchanged.
  for (const auto& game : games)
    if (game.gameID == gameID) return &game;
  return nullptr;
}

void KWGameCCMSInfoArchive::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeJSON(info_.toJSON(), "info");
}

void KWGameCCMSInfoArchive::registerClass() {
  // A static local is initialised once even when several threads arrive together, so repeated
  // calls register nothing twice.
  static const bool registered = [] {
    platform::registerArchivableClass(kClassName, [](platform::KeyedUnarchiver& coder) {
      auto doc = coder.decodeJSON("info");
      // The empty info only fills the result when nothing was stored. The test of doc below
      // rejects it, so a missing "info" gives no entry and not an empty one.
      auto info = doc ? KWGameCCMSInfo::fromJSON(*doc) : platform::Result<KWGameCCMSInfo>(KWGameCCMSInfo{});
      // A stored info that no longer maps is no entry.
      return doc && info ? std::make_shared<KWGameCCMSInfoArchive>(std::move(*info))
                         : std::shared_ptr<KWGameCCMSInfoArchive>();
    });
    return true;
  }();
  (void)registered;
}

}  // namespace tolvan
