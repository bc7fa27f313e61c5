#pragma once
// What the forum's web pages hand the app through the script bridge to edit
// a thread or a post, and the result texts the app hands back.
//
// Everything a page sends is read as data: decoded into the records below,
// never evaluated. Results go back as JSON text (UTF-8) made by the JSON
// encoder, so a value from the server or the user cannot break out of its
// string.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "forumv2/ForumV2Payloads.h"
#include "platform/foundation/Result.h"

namespace tolvan {

// The new content of a post.
struct JSBridgeForumV2PostPayload {
  std::string content;
  ForumV2AttachmentList attachments;
};
FORUMV2_CODING(JSBridgeForumV2PostPayload)

// The post that an edited post quotes.
struct JSBridgeForumV2ReferredPost {
  uint64_t postID = 0;
  std::string content;
  uint64_t uid = 0;
  std::string username;
  int64_t floor = 0;
};
FORUMV2_CODING(JSBridgeForumV2ReferredPost)

// A thread update a page asks for, checked and decoded.
struct ForumV2BridgeThreadUpdate {
  uint64_t forumID = 0;
  uint64_t threadID = 0;
  ForumV2ThreadPayload payload;
  std::set<ForumV2AttachmentType> allowedAttachmentTypes;
};
// `forumID` and `threadID` as the page sent them (null when missing),
// `payload` the page's object (null when missing: an empty object). Fails
// with the JSON error when the payload cannot be written, the client's
// nil-parameter error (7) without both ids as unsigned 64-bit numbers, and
// the decoding error when the payload is no thread payload.
platform::Result<ForumV2BridgeThreadUpdate> forumV2ThreadUpdateFromBridge(const nlohmann::json& forumID,
                                                                          const nlohmann::json& threadID,
                                                                          const nlohmann::json& payload);

// Only the vote type when the payload holds a poll, else the default set.
std::set<ForumV2AttachmentType> allowedAttachmentTypesForPayload(const ForumV2ThreadPayload& payload);

// A post update: the payload must decode (else its error); a quote that does
// not decode is no error, the post then quotes nothing.
platform::Result<ForumV2PostPayload> forumV2PostPayloadFromBridgeUpdate(const nlohmann::json& payload,
                                                                        const nlohmann::json& replyToPost);

// The reply composer's result: "success" with a reply id, else "failed".
struct CreateReplyResult {
  std::string status;
  uint64_t replyID = 0;
};
CreateReplyResult makeCreateReplyResult(const ForumV2ReplyCreateResponse& reply);
FORUMV2_CODING(CreateReplyResult)

// The post actions dialog's result.
enum class PostActions { disliked, createdPost, createdReply };
std::string_view rawValue(PostActions action);
struct PostActionsResult {
  std::string status = "success";
  PostActions type = PostActions::disliked;
  std::optional<bool> disliked;
  std::optional<ForumV2ReplyCreateResponse> reply;
  std::optional<ForumV2PostCreateResponse> post;
};
FORUMV2_CODING(PostActionsResult)

// The record's JSON text for the page; fails (ForumV2Error encodingFailed)
// when a text in it is not UTF-8.
platform::Result<std::string> bridgeResultText(const CreateReplyResult& result);
platform::Result<std::string> bridgeResultText(const PostActionsResult& result);

}  // namespace tolvan
