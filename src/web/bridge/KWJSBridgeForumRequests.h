/*
 * Holds what a page sends with each forum, comment, floating player and alert action. A request
 * adds typed fields to the shared base, and KW_JSBRIDGE_REQUEST ties the struct to the action's
 * text key. The comment requests carry the thread as text under "object_id", while the forum_v2
 * ones that name a thread carry it as a number. An optional field keeps a missing value apart from
 * a zero or an empty text; a plain integer or bool starts at 0 or false, so its reader cannot tell
 * the two apart.
 */
#pragma once
// The request models of the forum, comment, video and alert actions. Forum,
// thread and post ids are unsigned 64-bit; a value that does not fit, or a
// fraction, fails the request.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forum/KWForumThread.h"
#include "forum/KWForumUser.h"
#include "platform/foundation/URL.h"
#include "web/bridge/KWDiscoverJSBridgeRequest.h"
#include "web/bridge/KWJSBridgePost.h"

namespace tolvan {

struct KWDiscoverJSBridgeShowCommentsRequest final : KWDiscoverJSBridgeRequest {
  // Kept as text, so the unsigned 64-bit range check that guards forumID does not apply to it;
  // code that needs a number has to convert it and handle the failure.
  std::optional<std::string> threadID;    // "object_id"
  std::optional<platform::URL> shareURL;  // "share_url"
  std::optional<uint64_t> forumID;        // "forum_id"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeShowCommentsRequest, "show_comments")
};

// Has no fields of its own: the type key alone carries the whole meaning.
struct KWDiscoverJSBridgeHideCommentsRequest final : KWDiscoverJSBridgeRequest {
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeHideCommentsRequest, "hide_comments")
};

struct KWDiscoverJSBridgeEnterCommentListRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> threadID;  // "object_id"
  std::optional<uint64_t> forumID;
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeEnterCommentListRequest, "enter_comment_list")
};

struct KWDiscoverJSBridgeEnterCommentReplyListRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> threadID;  // "object_id"
  // Not optional, unlike threadID: a page that omits the comment id and one that sends 0 both give
  // 0 here.
  uint64_t commentID = 0;               // "comment_id"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeEnterCommentReplyListRequest, "enter_comment_reply_list")
};

struct KWDiscoverJSBridgeForumCreateThreadRequest final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> forumID;
  std::optional<std::string> sessionKey;  // "session_key"
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeForumCreateThreadRequest, "forum_create_thread")
};

struct KWDiscoverJSBridgeForumUpdateThreadRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> sessionKey;
  std::optional<KWForumThread> thread;  // built by the thread's own mapping
  KW_JSBRIDGE_REQUEST(KWDiscoverJSBridgeForumUpdateThreadRequest, "forum_update_thread")
};

struct KWJSBridgeCommentReplyComment final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> threadID;  // "object_id"
  uint64_t commentID = 0;
  std::optional<std::string> username;
  KW_JSBRIDGE_REQUEST(KWJSBridgeCommentReplyComment, "comment_reply_comment")
};

// The page to open and the address to share are separate fields, and either may be set without the
// other.
struct KWJSBridgeOpenWebviewWithCommentList final : KWDiscoverJSBridgeRequest {
  std::optional<platform::URL> url;
  std::optional<std::string> threadID;  // "object_id"
  std::optional<platform::URL> shareURL;
  std::optional<uint64_t> forumID;
  KW_JSBRIDGE_REQUEST(KWJSBridgeOpenWebviewWithCommentList, "open_webview_with_comment_list")
};

struct KWJSBridgeOpenPIPPlayerComments final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> commentObjectID;  // "comment_object_id"
  std::optional<platform::URL> videoURL;       // "video_url"
  platform::ui::Rect triggerRect;              // "trigger_rect", in the page's coordinates
  // Numeric here, while the "play_video" request keeps its "src_type" as text. "youtube" gives 1
  // and "tolvan" gives 2; an unlisted name gives 0, the same as leaving the key out.
  uint32_t srcType = 0;                        // "src_type": 1 "youtube", 2 "tolvan", else 0
  std::optional<uint64_t> forumID;
  KW_JSBRIDGE_REQUEST(KWJSBridgeOpenPIPPlayerComments, "open_pip_player_comments")
};

struct KWJSBridgeAlertRequest final : KWDiscoverJSBridgeRequest {
  std::optional<std::string> message;
  // Empty when the page names no buttons, so code that picks one by index must check the size
  // first.
  std::vector<KWJSBridgeButton> buttons;  // in the page's order
  KW_JSBRIDGE_REQUEST(KWJSBridgeAlertRequest, "show_alert")
};

struct KWJSBridgeForumV2CreateThread final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> forumID;
  KW_JSBRIDGE_REQUEST(KWJSBridgeForumV2CreateThread, "forum_v2_create_thread")
};

// KWJSBridgeForumV2Editing declares this type ahead as a struct and takes it by const reference,
// so a rename or a change of namespace has to be made there too.
struct KWJSBridgeForumV2UpdateThread final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> forumID;
  std::optional<uint64_t> threadID;  // "thread_id"
  // Stays raw JSON rather than a typed model, so its shape must be checked before members are
  // read: nlohmann throws when at() is used on a value that is not an object.
  std::optional<nlohmann::json> payload;
  KW_JSBRIDGE_REQUEST(KWJSBridgeForumV2UpdateThread, "forum_v2_update_thread")
};

struct KWJSBridgeForumV2CreatePost final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> forumID;
  std::optional<uint64_t> threadID;
  KW_JSBRIDGE_REQUEST(KWJSBridgeForumV2CreatePost, "forum_v2_create_post")
};

struct KWJSBridgeForumV2UpdatePost final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> forumID;
  std::optional<uint64_t> threadID;
  std::optional<uint64_t> postID;  // "post_id"
  std::optional<nlohmann::json> payload;
  // Raw JSON here, while "forum_v2_create_reply" maps the post it replies to into a
  // KWJSBridgePost.
  std::optional<nlohmann::json> replyToPost;  // "reply_to_post"
  KW_JSBRIDGE_REQUEST(KWJSBridgeForumV2UpdatePost, "forum_v2_update_post")
};

// Handed to KWJSBridgeForumV2Replies, whose signal sends the JSON text that answers the page; the
// post is optional, so its presence must be checked before it is dereferenced.
struct KWJSBridgeForumV2PostActionAlert final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> forumID;
  std::optional<uint64_t> threadID;
  std::optional<KWJSBridgePost> post;
  KW_JSBRIDGE_REQUEST(KWJSBridgeForumV2PostActionAlert, "forum_v2_post_action_alert")
};

struct KWJSBridgeForumV2ShowAuthorOnly final : KWDiscoverJSBridgeRequest {
  bool show = false;
  // A number rather than a bool, so an absent state, 0 and other values all stay distinct.
  std::optional<double> selected;  // the toggle's state, passed on unchanged
  KW_JSBRIDGE_REQUEST(KWJSBridgeForumV2ShowAuthorOnly, "forum_v2_author_only")
};

struct KWJSBridgeForumV2CreateReply final : KWDiscoverJSBridgeRequest {
  std::optional<uint64_t> forumID;
  std::optional<uint64_t> threadID;
  std::optional<KWJSBridgePost> post;  // "reply_to"
  KW_JSBRIDGE_REQUEST(KWJSBridgeForumV2CreateReply, "forum_v2_create_reply")
};

struct KWJSBridgeForumV2UserThreadList final : KWDiscoverJSBridgeRequest {
  // Plain here, where the other forum_v2 requests with a forum id hold an optional: a missing id
  // has to be tested as 0, not with has_value().
  uint64_t forumID = 0;
  std::optional<KWForumUser> user;
  KW_JSBRIDGE_REQUEST(KWJSBridgeForumV2UserThreadList, "forum_v2_user_threadlist")
};

struct KWJSBridgeForumV2UserForumProfile final : KWDiscoverJSBridgeRequest {
  uint64_t userID = 0;  // "uid"
  KW_JSBRIDGE_REQUEST(KWJSBridgeForumV2UserForumProfile, "forum_v2_user_profile")
};

}  // namespace tolvan
