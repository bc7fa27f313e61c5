#pragma once
// The request models of the page and host actions: links, deep links,
// logging, the loading message, the page's bar and refresh, the video
// player, the live channel, the login and the page stores. Fields left
// absent by the page stay unset (none, 0 or false).

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/URL.h"
#include "web/bridge/KWDiscoverJSBridgeRequest.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWDiscoverJSBridgeDownloadImageRequest final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> imageURL;  // "image_url"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeDownloadImageRequest, "download_image")
};

struct KWDiscoverJSBridgeLaunchNativeRequest final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> redirectURL;  // "zub_url"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeLaunchNativeRequest, "launch_native")
};

struct KWDiscoverJSBridgeAvailableRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> cmd;  // the type key asked about
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeAvailableRequest, "compatibility_check")
};

// (On the phone a plain model beside the base; here one of the requests like every other.)
struct KWDiscoverJSBridgeLogRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> log;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeLogRequest, "debug_log")
};

struct KWDiscoverJSBridgeCloseWindowRequest final : KWDiscoverJSBridgeRequest {
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeCloseWindowRequest, "close_window")
};

struct KWDiscoverJSBridgeOpenURLRequest final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> url;
  std::optional<double> hideBar;  // "hide_bar", read as a flag
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeOpenURLRequest, "open_link")
};

struct KWDiscoverJSBridgeCheckFBInstalledRequest final : KWDiscoverJSBridgeRequest {
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeCheckFBInstalledRequest, "check_facebook")
};

struct KWDiscoverJSBridgeNavigateProfileRequest final : KWDiscoverJSBridgeRequest {
  uint64_t uid = 0;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeNavigateProfileRequest, "navigate_profile")
};

struct KWDiscoverJSBridgeAnalyticsLogRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> cmd;
  std::optional<std::string> desc;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeAnalyticsLogRequest, "analytics_log")
};

struct KWDiscoverJSBridgeLoadingHudRequest final : KWDiscoverJSBridgeRequest {
  bool show = false;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeLoadingHudRequest, "loading_hud")
};

struct KWDiscoverJSBridgeDeeplinkRequest final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> url;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeDeeplinkRequest, "open_deeplink")
};

struct KWDiscoverJSBridgeSetNavStateRequest final : KWDiscoverJSBridgeRequest {
  bool isHome = false;  // "is_home"
  std::optional<std::string> title;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeSetNavStateRequest, "set_nav_state")
};

struct KWDiscoverJSBridgeShowLoginRequest final : KWDiscoverJSBridgeRequest {
  std::optional<nlohmann::json> deeplinkParams;  // "deeplink", an object
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeShowLoginRequest, "show_login")
};

// Reads "gameid" and "hideBar", where "open_link" reads "hide_bar".
struct KWDiscoverJSBridgeGameWebViewRequest final : KWDiscoverJSBridgeRequest {
  std::optional<double> gameID;
  std::optional<double> hideBar;
  std::optional<platform::URL> url;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeGameWebViewRequest, "open_game_webview")
};

struct KWDiscoverJSBridgePlayVideoRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> title;
  std::optional<std::string> srcType;  // "src_type", a plain text here
  std::optional<platform::URL> url;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgePlayVideoRequest, "play_video")
};

struct KWDiscoverJSBridgeTolvanTVRequest final : KWDiscoverJSBridgeRequest {
  uint64_t channelID = 0;  // "channel_id"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeTolvanTVRequest, "tolvan_tv")
};

struct KWJSBridgePullToRefresh final : KWDiscoverJSBridgeRequest {
  bool enable = false;
  KW_JSBRIDGE_REQUEST(KWJSBridgePullToRefresh, "pull_to_refresh")
};

struct KWJSBridgeCacheGetRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> key;
  bool userSpecific = false;  // "user_specific"
  KW_JSBRIDGE_REQUEST(KWJSBridgeCacheGetRequest, "cache_get")
};

struct KWJSBridgeCacheSetRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> key;
  bool userSpecific = false;
  std::optional<nlohmann::json> value;  // any JSON value
  KW_JSBRIDGE_REQUEST(KWJSBridgeCacheSetRequest, "cache_set")
};

struct KWJSBridgeEndLoading final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> url;
  KW_JSBRIDGE_REQUEST(KWJSBridgeEndLoading, "end_loading")
};

struct KWJSBridgeOpenImageModal final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> imageURL;  // "image_url"
  KW_JSBRIDGE_REQUEST(KWJSBridgeOpenImageModal, "open_image_modal")
};

struct KWJSBridgeStartTracking final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> trackingURL;  // "tracking_url"
  KW_JSBRIDGE_REQUEST(KWJSBridgeStartTracking, "stats_tracking_start")
};

struct KWJSBridgeStopTracking final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> trackingURL;
  KW_JSBRIDGE_REQUEST(KWJSBridgeStopTracking, "stats_tracking_stop")
};

}  // namespace tolvan
