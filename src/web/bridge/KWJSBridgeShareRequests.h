#pragma once
// The request models of the sharing, chat, contact, game and buddy actions.
// User ids are unsigned 64-bit: a value that does not fit fails the request
// rather than naming another user.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "web/bridge/KWDiscoverJSBridgeRequest.h"

namespace tolvan {

// The crop of "select_upload_images".
struct KWDiscoverJSBridgeImageSize {
  double width = 0;
  double height = 0;
  KW_JSON_MODEL(KWDiscoverJSBridgeImageSize)
};

struct KWDiscoverJSBridgeShareChatTextRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> text;  // "content"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeShareChatTextRequest, "share_chat_text")
};

struct KWDiscoverJSBridgeFBShareLinkRequest final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> linkURL;  // "link"
  std::optional<std::string> title;
  std::optional<std::string> desc;        // "description"
  std::optional<platform::URL> thumbURL;  // "thumb_url"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeFBShareLinkRequest, "share_fb_link")
};

struct KWDiscoverJSBridgeFBShareImageRequest final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> imageURL;  // "image_url"
  std::optional<std::string> caption;
  // Filled by the action once it has fetched `imageURL`; no JSON key.
  std::shared_ptr<const platform::ui::Image> image;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeFBShareImageRequest, "share_fb_image")
};

struct KWDiscoverJSBridgeScreenShotFBShareRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> position;  // "x1,y1,x2,y2"
  platform::ui::Rect rectFromPosition() const { return bridge_rectFromPosition(position.value_or("")); }
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeScreenShotFBShareRequest, "screenshot_facebook")
};

// "img_data": the page's picture addresses that may be loaded (data URLs and
// https, in the page's order); the pictures themselves are loaded off the
// main loop before the action runs (KWJSBridgeImageLoader) into `imageArr`.
struct KWDiscoverJSBridgeScreenShotShareRequest final : KWDiscoverJSBridgeRequest {
  uint32_t gameID = 0;  // "game_id"
  std::vector<std::string> imageSources;
  std::vector<std::shared_ptr<const platform::ui::Image>> imageArr;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeScreenShotShareRequest, "screenshot_share")
};

struct KWDiscoverJSBridgeRecentGamesRequest final : KWDiscoverJSBridgeRequest {
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeRecentGamesRequest, "user_recent_game_list")
};

struct KWDiscoverJSBridgeSendMessageRequest final : KWDiscoverJSBridgeRequest {
  uint64_t buddyUid = 0;  // "friend_uid"
  std::optional<std::string> text;
  std::optional<platform::URL> imageURL;          // "image_url"
  std::optional<std::string> screenshotPosition;  // "screenshot_position", "x1,y1,x2,y2"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeSendMessageRequest, "send_msg_to_friend")
};

struct KWDiscoverJSBridgeContactSelectRequest final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> limit;
  std::optional<nlohmann::json> initialUids;  // "initial_uids", an array
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeContactSelectRequest, "contact_select")
};

struct KWDiscoverJSBridgeImagesRequest final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> limit;
  std::optional<std::string> sessionKey;                // "session_key"
  std::optional<KWDiscoverJSBridgeImageSize> cropSize;  // "crop_size"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeImagesRequest, "select_upload_images")
};

struct KWDiscoverJSBridgeShareURLRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> gameID;      // "game_id", a text
  std::optional<platform::URL> shareURL;  // "share_url"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeShareURLRequest, "share_url")
};

struct KWDiscoverJSBridgeCheckBuddyRequest final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> uid;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeCheckBuddyRequest, "check_buddy")
};

struct KWDiscoverJSBridgeAddBuddyRequest final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> uid;
  std::optional<std::string> msg;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeAddBuddyRequest, "add_buddy")
};

}  // namespace tolvan
