#pragma once
// The typed replies of the script bridge: "status" = "success" plus each
// action's own keys. The plain success and the error replies are texts the
// parser makes (KWDiscoverJSBridgeParser).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWDiscoverJSBridgeResponse {
  std::string status = "success";
};

struct KWDiscoverJSBridgeAvailableResponse : KWDiscoverJSBridgeResponse {
  std::string cmd;
  bool available = false;  // "compatible"
  KW_JSON_MODEL(KWDiscoverJSBridgeAvailableResponse)
};

struct KWDiscoverJSBridgeCheckFBInstalledResponse : KWDiscoverJSBridgeResponse {
  bool installed = false;  // "install"
  KW_JSON_MODEL(KWDiscoverJSBridgeCheckFBInstalledResponse)
};

struct KWDiscoverJSBridgeRecentGamesResponse : KWDiscoverJSBridgeResponse {
  std::vector<uint32_t> appIDs;  // "app_ids"
  KW_JSON_MODEL(KWDiscoverJSBridgeRecentGamesResponse)
};

struct KWDiscoverJSBridgeContactSelectResponse : KWDiscoverJSBridgeResponse {
  std::vector<uint64_t> selectedUids;  // "selected_uids"
  KW_JSON_MODEL(KWDiscoverJSBridgeContactSelectResponse)
};

struct KWDiscoverJSBridgeSelectUploadImagesResponse : KWDiscoverJSBridgeResponse {
  std::vector<std::string> imageURLs;  // "image_urls"
  KW_JSON_MODEL(KWDiscoverJSBridgeSelectUploadImagesResponse)
};

struct KWDiscoverJSBridgeCreateThreadResponse : KWDiscoverJSBridgeResponse {
  std::optional<uint64_t> threadID;  // "thread_id"
  KW_JSON_MODEL(KWDiscoverJSBridgeCreateThreadResponse)
};

struct KWDiscoverJSBridgeCreatePostResponse : KWDiscoverJSBridgeResponse {
  uint64_t postID = 0;  // "post_id"
  int64_t floor = 0;
  KW_JSON_MODEL(KWDiscoverJSBridgeCreatePostResponse)
};

struct KWDiscoverJSBridgeCheckBuddyResponse : KWDiscoverJSBridgeResponse {
  bool result = false;
  KW_JSON_MODEL(KWDiscoverJSBridgeCheckBuddyResponse)
};

// A key with nothing stored answers without "value".
struct KWJSBridgeCacheGetResponse : KWDiscoverJSBridgeResponse {
  std::string key;
  std::optional<nlohmann::json> value;
  KW_JSON_MODEL(KWJSBridgeCacheGetResponse)
};

struct KWJSBridgeCacheSetResponse : KWDiscoverJSBridgeResponse {
  std::string key;
  KW_JSON_MODEL(KWJSBridgeCacheSetResponse)
};

}  // namespace tolvan
