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
               kwProperty(&KWGameCCMSGame::tournamentBanner, "tournamentBanner"),
               kwProperty(&KWGameCCMSGame::portals, "portals"))

KW_JSON_SCHEMA(KWGameCCMSInfo, kwProperty(&KWGameCCMSInfo::games, "games"))

bool KWGameCCMSPortal::isForThisClient() const {
  return !clientType || *clientType == "iOS" || *clientType == "All";
}

platform::Result<KWGameCCMSInfo> KWGameCCMSInfo::fromJSON(const nlohmann::json& document) {
  return KWJSONAdaptor::modelOfClass<KWGameCCMSInfo>(document);
}

nlohmann::json KWGameCCMSInfo::toJSON() const {
  nlohmann::json out;
  KWJSONAdaptor::JSONDictionaryFromModel(*this, out);
  return out;
}

const KWGameCCMSGame* KWGameCCMSInfo::gameForID(uint32_t gameID) const {
  for (const auto& game : games)
    if (game.gameID == gameID) return &game;
  return nullptr;
}

void KWGameCCMSInfoArchive::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeJSON(info_.toJSON(), "info");
}

void KWGameCCMSInfoArchive::registerClass() {
  static const bool registered = [] {
    platform::registerArchivableClass(kClassName, [](platform::KeyedUnarchiver& coder) {
      auto doc = coder.decodeJSON("info");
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
