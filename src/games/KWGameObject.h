#pragma once
// The records through which the app knows a game, as the app-info service
// describes them: the short record (`KWGameLiteObject`: id, name, icon) and
// the full one (`KWGameObject`), the friends' score record and the two id
// lists the game manager keeps (the region's catalogue, the user's recent
// games). The game manager hands out shared records; a newer reply merges
// into the stored one.
//
// Mapping: URLs from texts (trimmed; no URL fails the record), numbers from
// numbers or numeric texts ("" is 0; an id outside the unsigned 32-bit range
// fails the record, never wrapping), texts from texts or numbers. A record
// without an id or a name is no record ("Not a valid game object").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWGameObject;

struct KWGameLiteObject {
  uint32_t gameID = 0;  // "app_id"; 0 is never a game
  std::optional<platform::URL> iconURL;
  std::string name;
  // When the game manager last stored it (not mapped).
  std::optional<platform::WallTime> lastLiteUpdate;
  KW_JSON_MODEL(KWGameLiteObject)
  bool operator==(const KWGameLiteObject&) const = default;

  static constexpr const char* kRequiredKeys[3] = {"app_id", "icon_url", "name"};
  static platform::Result<KWGameLiteObject> gameObjectWithJSONDictionary(const nlohmann::json& json);
  // Copies id, icon, name and lastLiteUpdate (empty values too).
  void updateLiteGameObjectInfo(const KWGameObject& game);
  void updateLiteGameObjectInfo(const KWGameLiteObject& lite);
};

struct KWGameCCMSGame;

struct KWGameObject {
  uint32_t gameID = 0;
  std::optional<platform::URL> iconURL;
  std::string name;
  std::optional<platform::WallTime> lastLiteUpdate;

  std::optional<platform::URL> coverImageURL;       // "cover_image_url"
  std::optional<platform::URL> backgroundImageURL;  // "bg_image"
  std::string category;                             // "category_name"
  std::optional<int64_t> categoryID;                // "category_id"
  // 1: a game app of its own, opened through `scheme` or installed from the
  // App Store; anything else is never opened or installed.
  int32_t clientType = 0;
  std::string details;           // "description"
  std::optional<int64_t> flags;  // "flag": bit 0 recommended, 1 new, 2 hot
  std::string guide;
  std::optional<platform::URL> homeURL;  // "detail_page_url"
  std::optional<platform::URL> logoURL;
  std::optional<double> packageSize;
  bool recommended = false;
  // The game app's URL prefix, scheme and separator ("puzzlenight://").
  std::string scheme;
  std::string storeAppName;                      // the App Store id, decimal
  std::vector<std::string> images;               // percent-escaped screenshot addresses
  std::optional<platform::WallTime> updateTime;  // whole seconds since 1970
  std::optional<double> version;
  bool testMode = false;                 // no install or open button
  std::optional<platform::URL> menuURL;  // "detail_info_url": decides the portal type
  int64_t priority = 0;
  std::string shortDescription;
  // When the game manager stored the full record (not mapped).
  std::optional<platform::WallTime> lastDetailUpdate;
  KW_JSON_MODEL(KWGameObject)
  bool operator==(const KWGameObject&) const = default;

  // The keys every full record carries (a reply without one is malformed).
  static constexpr const char* kRequiredKeys[5] = {"app_id", "client_type", "icon_url", "name",
                                                   "recommended"};
  static platform::Result<KWGameObject> gameObjectWithJSONDictionary(const nlohmann::json& json);
  // Merges a partial record: the fields whose keys the dictionary holds take
  // the mapped values; the others keep theirs. A dictionary that does not map
  // changes nothing and answers its error.
  std::optional<platform::Error> updatedGameObjectWithJSONDictionary(const nlohmann::json& json);
  void updateLiteGameObjectInfo(const KWGameLiteObject& lite);
  KWGameLiteObject lite() const;

  bool isRecommended() const { return flags && (*flags & 1); }
  bool isNew() const { return flags && (*flags & 2); }
  bool isHot() const { return flags && (*flags & 4); }
  // The portal type from what decides it beyond the record: 0 the game has a
  // native portal (a configuration address), 2 its menu link is a link into
  // this app, 1 a web page, 3 only a detail page, 4 nothing to open.
  int portalType(bool hasPortalConfiguration) const;
  // What the script runtime receives: "gameID", "iconURL" and "name".
  nlohmann::json RCTJSON() const;
  // The URL scheme alone ("puzzlenight" of "puzzlenight://"), lower case;
  // empty when the record names none.
  std::string urlScheme() const;
};

// The app's own URL schemes: a menu link with one of them opens inside the app.
bool kwIsAppOwnScheme(const std::string& scheme);

// The region's catalogue and the user's recent games: ids in the service's
// order and when the list was stored (none: never fetched).
struct KWGameListObject {
  std::optional<platform::WallTime> updateTime;
  std::vector<uint32_t> gameIDs;
  bool operator==(const KWGameListObject&) const = default;
};
using KWUserGameListObject = KWGameListObject;

// One friend's score in one game.
struct KWUserGameRankObject {
  std::optional<platform::URL> avatarURL;  // "icon"
  std::string nickname;
  std::optional<double> score;
  std::optional<uint64_t> userID;  // "uid"
  KW_JSON_MODEL(KWUserGameRankObject)
  bool operator==(const KWUserGameRankObject&) const = default;
};

}  // namespace tolvan
