/*
 * Turns JSON dictionaries into game records, merges later ones into a stored record, and works out
 * from a record how its game can be opened. The schemas tie JSON keys to fields; screenshot lists
 * and the update time bring their own readers and writers. The static factories map first and then
 * reject a zero id or an empty name. The merge uses the full record's factory as a gate before it
 * maps again onto a copy, so a failure at either step leaves the stored record as it was.
 */
#include "games/KWGameObject.h"

#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/PercentEncoding.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

// Screenshot addresses: each text percent-escaped (UTF-8) as it is read.
KWJSONProperty kwEscapedTexts(std::vector<std::string> KWGameObject::*member, std::string key) {
  return kwMember(
      member, std::move(key),
      [](const nlohmann::json* value, std::vector<std::string>& out) -> KWJSONReadError {
        // The texts gather in a local list, so one unreadable element fails the field and leaves
        // the target unchanged.
        std::vector<std::string> texts;
        auto e = kwjson::readArray(value, [&texts](const nlohmann::json* element) -> KWJSONReadError {
          std::string text;
          if (auto err = kwjson::readString(element, text)) return err;
          // A space becomes %20 while colons and slashes stay, so an address ending in "a b.png"
          // is stored with "a%20b.png".
          texts.push_back(platform::percentEncode(text, platform::CharacterSet::urlQueryAllowed()));
          return std::nullopt;
        });
        if (e) return e;
        out = std::move(texts);
        return std::nullopt;
      },
      [](const std::vector<std::string>& v, nlohmann::json& out) {
        out = v;
        return true;
      });
}

// The service's update time: the whole seconds of a number or numeric text.
KWJSONProperty kwWholeSeconds(std::optional<platform::WallTime> KWGameObject::*member, std::string key) {
  return kwMember(
      member, std::move(key),
      [](const nlohmann::json* value, std::optional<platform::WallTime>& out) -> KWJSONReadError {
        // Without a value the time is cleared, and that counts as a successful read.
        if (!value) {
          out.reset();
          return std::nullopt;
        }
        KWNumber n;
        if (auto e = kwjson::readNumber(value, n)) return e;
        double seconds = 0;
        kwjson::toReal(n, seconds);
        // This check must come before the cast, since converting NaN or a double beyond the
        // int64_t range is undefined behaviour.
        if (!std::isfinite(seconds) || std::fabs(seconds) > 1e12)
          return KWJSONAdaptor::transformerError("Could not convert number to date", "out of range", value);
        // The fraction is dropped towards zero: 1700000000.75 gives 1700000000, and -1.5 gives -1.
        out = platform::WallTime(std::chrono::seconds(static_cast<int64_t>(std::trunc(seconds))));
        return std::nullopt;
      },
      [](const std::optional<platform::WallTime>& v, nlohmann::json& out) {
        if (!v) return false;
        out = std::chrono::duration_cast<std::chrono::seconds>(v->time_since_epoch()).count();
        return true;
      });
}

// Both record types report a failed id or name check through this one error; the reason tells
// which check it was.
platform::Error invalidGame(std::string_view reason) {
  return KWJSONAdaptor::transformerError("Not a valid game object", reason, nullptr);
}

}  // namespace

// The stamps lastLiteUpdate and lastDetailUpdate appear in no schema, so JSON cannot set them and
// a merge carries the stored ones over.
KW_JSON_SCHEMA(KWGameLiteObject, kwProperty(&KWGameLiteObject::gameID, "app_id"),
               kwProperty(&KWGameLiteObject::iconURL, "icon_url"),
               kwProperty(&KWGameLiteObject::name, "name"))

KW_JSON_SCHEMA(
    KWGameObject, kwProperty(&KWGameObject::gameID, "app_id"), kwProperty(&KWGameObject::iconURL, "icon_url"),
    kwProperty(&KWGameObject::name, "name"), kwProperty(&KWGameObject::coverImageURL, "cover_image_url"),
    kwProperty(&KWGameObject::backgroundImageURL, "bg_image"),
    kwProperty(&KWGameObject::category, "category_name"),
    kwProperty(&KWGameObject::categoryID, "category_id"),
    kwProperty(&KWGameObject::clientType, "client_type"), kwProperty(&KWGameObject::details, "description"),
    kwProperty(&KWGameObject::flags, "flag"), kwProperty(&KWGameObject::guide, "guide"),
    kwProperty(&KWGameObject::homeURL, "detail_page_url"), kwProperty(&KWGameObject::logoURL, "logo_url"),
    kwProperty(&KWGameObject::packageSize, "package_size"),
    kwProperty(&KWGameObject::recommended, "recommended"), kwProperty(&KWGameObject::scheme, "scheme"),
    kwProperty(&KWGameObject::storeAppName, "store_app_name"),
    kwEscapedTexts(&KWGameObject::images, "images"), kwWholeSeconds(&KWGameObject::updateTime, "update_time"),
    kwProperty(&KWGameObject::version, "version"), kwProperty(&KWGameObject::testMode, "test_mode"),
    kwProperty(&KWGameObject::menuURL, "detail_info_url"), kwProperty(&KWGameObject::priority, "priority"),
    kwProperty(&KWGameObject::shortDescription, "short_description"))

KW_JSON_SCHEMA(KWUserGameRankObject, kwProperty(&KWUserGameRankObject::avatarURL, "icon"),
               kwProperty(&KWUserGameRankObject::nickname, "nickname"),
               kwProperty(&KWUserGameRankObject::score, "score"),
               kwProperty(&KWUserGameRankObject::userID, "uid"))

platform::Result<KWGameLiteObject> KWGameLiteObject::gameObjectWithJSONDictionary(
    const nlohmann::json& json) {
  auto mapped = KWJSONAdaptor::modelOfClass<KWGameLiteObject>(json);
  if (!mapped) return mapped;
  // An absent app_id leaves the default 0, so this catches a missing id as well as an explicit
  // zero.
  if (mapped->gameID == 0) return invalidGame("Expected app_id");
  if (mapped->name.empty()) return invalidGame("Expected game name");
  return mapped;
}

void KWGameLiteObject::updateLiteGameObjectInfo(const KWGameObject& game) {
  gameID = game.gameID;
  iconURL = game.iconURL;
  name = game.name;
  lastLiteUpdate = game.lastLiteUpdate;
}

void KWGameLiteObject::updateLiteGameObjectInfo(const KWGameLiteObject& lite) {
  *this = lite;
}

platform::Result<KWGameObject> KWGameObject::gameObjectWithJSONDictionary(const nlohmann::json& json) {
  auto mapped = KWJSONAdaptor::modelOfClass<KWGameObject>(json);
  if (!mapped) return mapped;
  if (mapped->gameID == 0) return invalidGame("Expected app_id");
  if (mapped->name.empty()) return invalidGame("Expected game name");
  return mapped;
}

std::optional<platform::Error> KWGameObject::updatedGameObjectWithJSONDictionary(const nlohmann::json& json) {
  // The dictionary has to be a valid record by itself: one with a new description but no app_id or
  // name is refused, even though the stored record has both. The record mapped here serves as the
  // check and is then dropped.
  auto mapped = gameObjectWithJSONDictionary(json);
  if (!mapped) return mapped.error();
  // Mapping onto a copy touches only the keys the dictionary holds.
  KWGameObject merged = *this;
  if (auto e = KWJSONAdaptor::modelFromJSONDictionary(json, jsonSchema(), &merged)) return e;
  *this = std::move(merged);
  return std::nullopt;
}

// Changes just the four fields that both types share; the description, links and detail stamp keep
// their values.
void KWGameObject::updateLiteGameObjectInfo(const KWGameLiteObject& lite) {
  gameID = lite.gameID;
  iconURL = lite.iconURL;
  name = lite.name;
  lastLiteUpdate = lite.lastLiteUpdate;
}

KWGameLiteObject KWGameObject::lite() const {
  KWGameLiteObject out;
  out.updateLiteGameObjectInfo(*this);
  return out;
}

bool kwIsAppOwnScheme(const std::string& scheme) {
  std::string lower;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, and a plain char can be negative for non-ASCII bytes.
  for (char c : scheme) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == "zub" || lower == "tolvan" || lower == "tolvankw";
}

int KWGameObject::portalType(bool hasPortalConfiguration) const {
  if (hasPortalConfiguration) return 0;
  if (menuURL && kwIsAppOwnScheme(menuURL->scheme())) return 2;
  // The prefix test accepts http and https alike. A menu link with another scheme, such as ftp,
  // falls through: 3 when there is a detail page, 4 when there is none.
  if (menuURL && !menuURL->absoluteString().empty() && menuURL->scheme().rfind("http", 0) == 0) return 1;
  if (homeURL) return 3;
  return 4;
}

nlohmann::json KWGameObject::RCTJSON() const {
  // The id is written even when it is 0, while an unset icon or an empty name leaves its key out.
  nlohmann::json out = {{"gameID", gameID}};
  if (iconURL) out["iconURL"] = iconURL->absoluteString();
  if (!name.empty()) out["name"] = name;
  return out;
}

std::string KWGameObject::urlScheme() const {
  std::string out;
  for (char c : scheme) {
    if (c == ':') break;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace tolvan
