/*
 * Defines how each typed reply of the script bridge is written as JSON. Every reply class gets a
 * schema that pairs its fields with the key names the page reads, and the "status" entry comes
 * from one shared helper. The parser's stringFromResponse turns a filled reply into text with
 * these names.
 */
#include "web/bridge/KWDiscoverJSBridgeResponse.h"

namespace tolvan {
namespace {

// Every typed reply carries the base's "status".
template <class R>
KWJSONProperty statusOf() {
  // Both template arguments are spelled out because &R::status has the type of a pointer to a
  // member of the base class. Left to deduction, the property would belong to the base and not to
  // R.
  return kwProperty<R, std::string>(&R::status, "status");
}

}  // namespace

// Each schema names statusOf itself, so a new reply class has to do the same. Key names can differ
// from field names, as with available and "compatible"; pages depend on the key, so a field can be
// renamed freely but its key can't.
KW_JSON_SCHEMA(KWDiscoverJSBridgeAvailableResponse, statusOf<KWDiscoverJSBridgeAvailableResponse>(),
               kwProperty(&KWDiscoverJSBridgeAvailableResponse::cmd, "cmd"),
               kwProperty(&KWDiscoverJSBridgeAvailableResponse::available, "compatible"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeCheckFBInstalledResponse,
               statusOf<KWDiscoverJSBridgeCheckFBInstalledResponse>(),
               kwProperty(&KWDiscoverJSBridgeCheckFBInstalledResponse::installed, "install"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeRecentGamesResponse, statusOf<KWDiscoverJSBridgeRecentGamesResponse>(),
               kwProperty(&KWDiscoverJSBridgeRecentGamesResponse::appIDs, "app_ids"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeContactSelectResponse, statusOf<KWDiscoverJSBridgeContactSelectResponse>(),
               kwProperty(&KWDiscoverJSBridgeContactSelectResponse::selectedUids, "selected_uids"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeSelectUploadImagesResponse,
               statusOf<KWDiscoverJSBridgeSelectUploadImagesResponse>(),
               kwProperty(&KWDiscoverJSBridgeSelectUploadImagesResponse::imageURLs, "image_urls"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeCreateThreadResponse, statusOf<KWDiscoverJSBridgeCreateThreadResponse>(),
               kwProperty(&KWDiscoverJSBridgeCreateThreadResponse::threadID, "thread_id"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeCreatePostResponse, statusOf<KWDiscoverJSBridgeCreatePostResponse>(),
               kwProperty(&KWDiscoverJSBridgeCreatePostResponse::postID, "post_id"),
               kwProperty(&KWDiscoverJSBridgeCreatePostResponse::floor, "floor"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeCheckBuddyResponse, statusOf<KWDiscoverJSBridgeCheckBuddyResponse>(),
               kwProperty(&KWDiscoverJSBridgeCheckBuddyResponse::result, "result"))
KW_JSON_SCHEMA(KWJSBridgeCacheGetResponse, statusOf<KWJSBridgeCacheGetResponse>(),
               kwProperty(&KWJSBridgeCacheGetResponse::key, "key"),
               kwProperty(&KWJSBridgeCacheGetResponse::value, "value"))
KW_JSON_SCHEMA(KWJSBridgeCacheSetResponse, statusOf<KWJSBridgeCacheSetResponse>(),
               kwProperty(&KWJSBridgeCacheSetResponse::key, "key"))

}  // namespace tolvan
