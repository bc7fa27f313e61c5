/*
 * Binds the members of the page and host requests to the JSON keys a page sends. A KW_JSON_SCHEMA
 * entry lists pairs of member pointer and key, and a request without fields gets
 * KW_JSBRIDGE_EMPTY_SCHEMA instead. The header declares the members and their defaults, while the
 * key spelling is decided here, so a field added there also needs its pair in this list to be read
 * from the page.
 */
#include "web/bridge/KWJSBridgePageRequests.h"

#include "web/bridge/KWJSBridgeFields.h"

namespace tolvan {

// Keys are part of the contract with the pages and do not follow one style, so none can be derived
// from its member's name: redirectURL reads "zub_url", gameID reads "gameid", and hideBar reads
// "hide_bar" for a link but "hideBar" for a game. A page that sends "hide_bar" with
// "open_game_webview" therefore leaves hideBar unset. The login's "deeplink" goes through
// kwBridgeObject because it has to be an object, while the "value" of "cache_set" uses kwProperty
// and may be any JSON value.
KW_JSON_SCHEMA(KWDiscoverJSBridgeDownloadImageRequest,
               kwProperty(&KWDiscoverJSBridgeDownloadImageRequest::imageURL, "image_url"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeLaunchNativeRequest,
               kwProperty(&KWDiscoverJSBridgeLaunchNativeRequest::redirectURL, "zub_url"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeAvailableRequest,
               kwProperty(&KWDiscoverJSBridgeAvailableRequest::cmd, "cmd"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeLogRequest, kwProperty(&KWDiscoverJSBridgeLogRequest::log, "log"))
KW_JSBRIDGE_EMPTY_SCHEMA(KWDiscoverJSBridgeCloseWindowRequest)
KW_JSON_SCHEMA(KWDiscoverJSBridgeOpenURLRequest, kwProperty(&KWDiscoverJSBridgeOpenURLRequest::url, "url"),
               kwProperty(&KWDiscoverJSBridgeOpenURLRequest::hideBar, "hide_bar"))
KW_JSBRIDGE_EMPTY_SCHEMA(KWDiscoverJSBridgeCheckFBInstalledRequest)
KW_JSON_SCHEMA(KWDiscoverJSBridgeNavigateProfileRequest,
               kwProperty(&KWDiscoverJSBridgeNavigateProfileRequest::uid, "uid"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeAnalyticsLogRequest,
               kwProperty(&KWDiscoverJSBridgeAnalyticsLogRequest::cmd, "cmd"),
               kwProperty(&KWDiscoverJSBridgeAnalyticsLogRequest::desc, "desc"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeLoadingHudRequest,
               kwProperty(&KWDiscoverJSBridgeLoadingHudRequest::show, "show"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeDeeplinkRequest, kwProperty(&KWDiscoverJSBridgeDeeplinkRequest::url, "url"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeSetNavStateRequest,
               kwProperty(&KWDiscoverJSBridgeSetNavStateRequest::isHome, "is_home"),
               kwProperty(&KWDiscoverJSBridgeSetNavStateRequest::title, "title"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeShowLoginRequest,
               kwBridgeObject(&KWDiscoverJSBridgeShowLoginRequest::deeplinkParams, "deeplink"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeGameWebViewRequest,
               kwProperty(&KWDiscoverJSBridgeGameWebViewRequest::gameID, "gameid"),
               kwProperty(&KWDiscoverJSBridgeGameWebViewRequest::hideBar, "hideBar"),
               kwProperty(&KWDiscoverJSBridgeGameWebViewRequest::url, "url"))
KW_JSON_SCHEMA(KWDiscoverJSBridgePlayVideoRequest,
               kwProperty(&KWDiscoverJSBridgePlayVideoRequest::title, "title"),
               kwProperty(&KWDiscoverJSBridgePlayVideoRequest::srcType, "src_type"),
               kwProperty(&KWDiscoverJSBridgePlayVideoRequest::url, "url"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeTolvanTVRequest,
               kwProperty(&KWDiscoverJSBridgeTolvanTVRequest::channelID, "channel_id"))
KW_JSON_SCHEMA(KWJSBridgePullToRefresh, kwProperty(&KWJSBridgePullToRefresh::enable, "enable"))
KW_JSON_SCHEMA(KWJSBridgeCacheGetRequest, kwProperty(&KWJSBridgeCacheGetRequest::key, "key"),
               kwProperty(&KWJSBridgeCacheGetRequest::userSpecific, "user_specific"))
KW_JSON_SCHEMA(KWJSBridgeCacheSetRequest, kwProperty(&KWJSBridgeCacheSetRequest::key, "key"),
               kwProperty(&KWJSBridgeCacheSetRequest::userSpecific, "user_specific"),
               kwProperty(&KWJSBridgeCacheSetRequest::value, "value"))
KW_JSON_SCHEMA(KWJSBridgeEndLoading, kwProperty(&KWJSBridgeEndLoading::url, "url"))
KW_JSON_SCHEMA(KWJSBridgeOpenImageModal, kwProperty(&KWJSBridgeOpenImageModal::imageURL, "image_url"))
KW_JSON_SCHEMA(KWJSBridgeStartTracking, kwProperty(&KWJSBridgeStartTracking::trackingURL, "tracking_url"))
KW_JSON_SCHEMA(KWJSBridgeStopTracking, kwProperty(&KWJSBridgeStopTracking::trackingURL, "tracking_url"))

}  // namespace tolvan
