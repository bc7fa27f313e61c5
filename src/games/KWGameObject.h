#pragma once
// The full record of one game as the app-info service describes it: what
// the app shows of a game (name, icon) and how it opens the game's own app
// (client type 1 and its URL scheme). Shared and immutable once stored; a
// newer record replaces it.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWGameObject {
  uint32_t gameID = 0;
  std::optional<platform::URL> iconURL;
  std::string name;
  // 1: a game app of its own, opened through `scheme`.
  int32_t clientType = 0;
  // The game app's URL prefix, scheme and separator ("puzzlenight://").
  std::string scheme;
  std::string storeAppName;
  bool testMode = false;
  // When the game manager stored the record (not mapped).
  std::optional<platform::WallTime> lastDetailUpdate;
  KW_JSON_MODEL(KWGameObject)

  // The keys every full record carries (the service's promise; a reply
  // without one of them is malformed).
  static const char* const kRequiredKeys[5];
  // Mapped and validated: an id other than 0 and a name ("Not a valid game
  // object", "Expected app_id" / "Expected game name").
  static platform::Result<KWGameObject> gameObjectWithJSONDictionary(const nlohmann::json& json);
  // The URL scheme alone ("puzzlenight" of "puzzlenight://"), lower case;
  // empty when the record names none.
  std::string urlScheme() const;
};

}  // namespace tolvan
