#pragma once
// The JSON answers of the lucky-draw host, as the web API maps them (one key
// path per property; a missing member leaves its property empty). Dates are
// seconds since 1970 given as a number or a text; whole numbers accept a
// number or a numeric text; booleans a JSON boolean or number. Plain records:
// the models (KWLuckyDrawConfigObject and its kin) are built from them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

// One prize category: one slice of the wheel.
struct KWWebLuckyDrawGameCategoryConfigResponseItem {
  int32_t catID = 0;       // "id"
  std::string name;        // "name"
  std::string intro;       // "intro"
  std::string iconURL;     // "icon_url"
  std::string bgColorHex;  // "bg_color": "RRGGBB", "#RRGGBB", "0xRRGGBB" or "RGB"
  KW_JSON_MODEL(KWWebLuckyDrawGameCategoryConfigResponseItem)
};

// One game of a region's configuration.
struct KWWebLuckyDrawGameConfigResponseItem {
  std::string code;        // "code": sent back as "game" with a spin
  int32_t gameID = 0;      // "game_id": the game's app id
  std::string name;        // "name"
  std::string note;        // "game_note"
  std::string versionStr;  // "version" (a number becomes its decimal text): sent back with a spin
  std::vector<KWWebLuckyDrawGameCategoryConfigResponseItem> prizeCategoryConfig;  // "prize_cats", wheel order
  bool isMobileGame = false;                                                      // "mobile_game"
  bool spinFilter = false;      // "spin_filter": kept out of the games offered
  bool hasMultiServer = false;  // "allow_selection": a server and role are picked before a spin
  KW_JSON_MODEL(KWWebLuckyDrawGameConfigResponseItem)
};

// The answer to the configuration request.
struct KWWebLuckyDrawConfigResponseItem {
  std::vector<KWWebLuckyDrawGameConfigResponseItem> gameSetting;  // "result.settings"
  std::optional<platform::WallTime> coolDown;                     // "result.cooldown_expiry"
  std::optional<platform::WallTime> serverTime;                   // "result.server_time"
  KW_JSON_MODEL(KWWebLuckyDrawConfigResponseItem)
};

struct KWWebLuckyDrawPrizeResponseItem {
  std::string name;     // "name"
  std::string desc;     // "desc"
  std::string iconURL;  // "icon_url"
  bool isNULL = false;  // "is_null": the empty prize
  KW_JSON_MODEL(KWWebLuckyDrawPrizeResponseItem)
};

// One draw and what it won.
struct KWWebLuckyDrawHistoryResponseItem {
  int32_t prizeCatID = 0;                                // "prize_cat_id": the category the wheel stopped on
  std::string title;                                     // "disp_title"
  std::string note;                                      // "disp_note"
  std::optional<KWWebLuckyDrawPrizeResponseItem> prize;  // "item"
  KW_JSON_MODEL(KWWebLuckyDrawHistoryResponseItem)
};

// The answer to a spin.
struct KWWebDoLuckyDrawResultResponseItem {
  std::optional<KWWebLuckyDrawHistoryResponseItem> history;  // "result.prize"
  std::optional<platform::WallTime> coolDown;                // "result.cooldown_expiry"
  std::optional<platform::WallTime> serverTime;              // "result.server_time"
  KW_JSON_MODEL(KWWebDoLuckyDrawResultResponseItem)
};

// The answer to the history request.
struct KWWebLuckyDrawHistoriesResponseItem {
  std::vector<KWWebLuckyDrawHistoryResponseItem> histories;  // "result.history", the server's order
  KW_JSON_MODEL(KWWebLuckyDrawHistoriesResponseItem)
};

}  // namespace tolvan
