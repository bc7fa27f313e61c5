/*
 * Ties the fields of the share, chat, contact, game and buddy requests to their JSON keys. Several
 * keys differ from the member names, such as "content" for text and "friend_uid" for buddyUid, so
 * a member can be renamed freely while a changed key string alters what pages must send. The
 * pictures a request gains after parsing, image and imageArr, have no entry here. The same key can
 * also carry different types: "game_id" is a 32-bit number in the screenshot share and a text in
 * the URL share.
 */
#include "web/bridge/KWJSBridgeShareRequests.h"

#include "platform/ui/Image.h"
#include "web/bridge/KWJSBridgeFields.h"

namespace tolvan {

// This is the nested object under "crop_size" in KWDiscoverJSBridgeImagesRequest. The field there
// is optional, so a request without a crop stays distinct from one that asks for 0 by 0, which is
// also what a fresh size holds.
KW_JSON_SCHEMA(KWDiscoverJSBridgeImageSize, kwProperty(&KWDiscoverJSBridgeImageSize::width, "width"),
               kwProperty(&KWDiscoverJSBridgeImageSize::height, "height"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeShareChatTextRequest,
               kwProperty(&KWDiscoverJSBridgeShareChatTextRequest::text, "content"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeFBShareLinkRequest,
               kwProperty(&KWDiscoverJSBridgeFBShareLinkRequest::linkURL, "link"),
               kwProperty(&KWDiscoverJSBridgeFBShareLinkRequest::title, "title"),
               kwProperty(&KWDiscoverJSBridgeFBShareLinkRequest::desc, "description"),
               kwProperty(&KWDiscoverJSBridgeFBShareLinkRequest::thumbURL, "thumb_url"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeFBShareImageRequest,
               kwProperty(&KWDiscoverJSBridgeFBShareImageRequest::imageURL, "image_url"),
               kwProperty(&KWDiscoverJSBridgeFBShareImageRequest::caption, "caption"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeScreenShotFBShareRequest,
               kwProperty(&KWDiscoverJSBridgeScreenShotFBShareRequest::position, "position"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeScreenShotShareRequest,
               kwProperty(&KWDiscoverJSBridgeScreenShotShareRequest::gameID, "game_id"),
               kwBridgeImageSources(&KWDiscoverJSBridgeScreenShotShareRequest::imageSources, "img_data"))
KW_JSBRIDGE_EMPTY_SCHEMA(KWDiscoverJSBridgeRecentGamesRequest)
KW_JSON_SCHEMA(KWDiscoverJSBridgeSendMessageRequest,
               kwProperty(&KWDiscoverJSBridgeSendMessageRequest::buddyUid, "friend_uid"),
               kwProperty(&KWDiscoverJSBridgeSendMessageRequest::text, "text"),
               kwProperty(&KWDiscoverJSBridgeSendMessageRequest::imageURL, "image_url"),
               kwProperty(&KWDiscoverJSBridgeSendMessageRequest::screenshotPosition, "screenshot_position"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeContactSelectRequest,
               kwProperty(&KWDiscoverJSBridgeContactSelectRequest::limit, "limit"),
               kwBridgeArray(&KWDiscoverJSBridgeContactSelectRequest::initialUids, "initial_uids"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeImagesRequest, kwProperty(&KWDiscoverJSBridgeImagesRequest::limit, "limit"),
               kwProperty(&KWDiscoverJSBridgeImagesRequest::sessionKey, "session_key"),
               kwProperty(&KWDiscoverJSBridgeImagesRequest::cropSize, "crop_size"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeShareURLRequest,
               kwProperty(&KWDiscoverJSBridgeShareURLRequest::gameID, "game_id"),
               kwProperty(&KWDiscoverJSBridgeShareURLRequest::shareURL, "share_url"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeCheckBuddyRequest,
               kwProperty(&KWDiscoverJSBridgeCheckBuddyRequest::uid, "uid"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeAddBuddyRequest, kwProperty(&KWDiscoverJSBridgeAddBuddyRequest::uid, "uid"),
               kwProperty(&KWDiscoverJSBridgeAddBuddyRequest::msg, "msg"))

}  // namespace tolvan
