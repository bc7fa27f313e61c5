#pragma once
// What the app writes to the Forum V2 web API and what it answers to a
// write: thread, post, post-edit and reply payloads in the content format
// (ForumV2ContentTemplate.h), the deletion payload, the parameters records of
// the writes (ids and session key beside the payload) and the creation
// answers. The records check nothing: the editor enforces the limits
// (ForumV2ThreadConstants.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forumv2/ForumV2Attachment.h"
#include "forumv2/ForumV2Thread.h"

namespace tolvan {

// The content of a thread or a draft.
struct ForumV2ThreadPayload {
  std::string title;
  std::string content;
  ForumV2AttachmentList attachments;
  uint32_t categoryID = 0;
  // Title, content, category and attachment lists equal (a poll equals no
  // attachment, so only an unchanged copy of a list with a poll is equal).
  bool operator==(const ForumV2ThreadPayload&) const = default;
  KW_JSON_MODEL(ForumV2ThreadPayload)
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2ThreadPayload& out, const DecodeContext& cx);
void fv2Encode(const ForumV2ThreadPayload& v, nlohmann::json& out, const EncodeOptions& ex);

// The post being quoted, as the editor shows it; never coded.
struct ForumV2ReferredPost {
  std::string content;  // plain text
  ForumV2User user;
  int64_t floor = 0;
};

struct ForumV2PostPayload {
  std::string content;
  ForumV2AttachmentList attachments;
  uint64_t parentPostID = 0;                        // 0: quotes none
  std::optional<ForumV2ReferredPost> referredPost;  // not coded
  KW_JSON_MODEL(ForumV2PostPayload)
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2PostPayload& out, const DecodeContext& cx);
void fv2Encode(const ForumV2PostPayload& v, nlohmann::json& out, const EncodeOptions& ex);

// An edited post.
struct ForumV2PostUpdatePayload {
  std::string content;
  ForumV2AttachmentList attachments;
  KW_JSON_MODEL(ForumV2PostUpdatePayload)
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2PostUpdatePayload& out, const DecodeContext& cx);
void fv2Encode(const ForumV2PostUpdatePayload& v, nlohmann::json& out, const EncodeOptions& ex);

// A reply to a post.
struct ForumV2ReplyPayload {
  std::string content;
  ForumV2AttachmentList attachments;
  KW_JSON_MODEL(ForumV2ReplyPayload)
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2ReplyPayload& out, const DecodeContext& cx);
void fv2Encode(const ForumV2ReplyPayload& v, nlohmann::json& out, const EncodeOptions& ex);

enum class ForumV2DeleteReason { userDeleted, invalidDraft, threadCreatedFromDraft };
// "user_deleted", "invalid_draft", "thread_created_from_draft".
std::string_view rawValue(ForumV2DeleteReason reason);
std::optional<ForumV2DeleteReason> forumV2DeleteReasonFromRawValue(std::string_view text);
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2DeleteReason& out, const DecodeContext& cx);
void fv2Encode(ForumV2DeleteReason v, nlohmann::json& out, const EncodeOptions& ex);

// The body of every deletion: the owner is never notified.
struct ForumV2DeletePayload {
  ForumV2DeletePayload() = default;
  explicit ForumV2DeletePayload(ForumV2DeleteReason reason) : deleteReason(reason) {}
  bool notifyOwner = false;
  ForumV2DeleteReason deleteReason = ForumV2DeleteReason::userDeleted;
  KW_JSON_MODEL(ForumV2DeletePayload)
};
// Reads "delete_reason" only.
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2DeletePayload& out, const DecodeContext& cx);
void fv2Encode(const ForumV2DeletePayload& v, nlohmann::json& out, const EncodeOptions& ex);

// Parameters of the writes.
struct ForumV2ThreadCreateParams {
  ForumV2ThreadPayload payload;
  uint64_t forumID = 0;
  std::optional<std::string> sessionKey;
  KW_JSON_MODEL(ForumV2ThreadCreateParams)
};
struct ForumV2ThreadUpdateParams {
  ForumV2ThreadPayload payload;
  uint64_t forumID = 0;
  uint64_t threadID = 0;  // a thread's, or a draft's id
  std::optional<std::string> sessionKey;
  KW_JSON_MODEL(ForumV2ThreadUpdateParams)
};
struct ForumV2ThreadDeleteParams {
  uint64_t forumID = 0;
  uint64_t threadID = 0;
  std::string sessionKey;
  ForumV2DeletePayload payload;
  KW_JSON_MODEL(ForumV2ThreadDeleteParams)
};
struct ForumV2ThreadDetailParams {
  uint64_t forumID = 0;
  uint64_t threadID = 0;
  std::optional<std::string> sessionKey;
  KW_JSON_MODEL(ForumV2ThreadDetailParams)
};
struct ForumV2PostCreateParams {
  ForumV2PostPayload payload;
  uint64_t forumID = 0;
  uint64_t threadID = 0;
  std::string sessionKey;
  KW_JSON_MODEL(ForumV2PostCreateParams)
};
struct ForumV2PostUpdateParams {
  ForumV2PostUpdatePayload payload;
  uint64_t forumID = 0;
  uint64_t threadID = 0;
  uint64_t postID = 0;
  std::string sessionKey;
  KW_JSON_MODEL(ForumV2PostUpdateParams)
};
struct ForumV2ReplyCreateParams {
  std::string sessionKey;
  uint64_t postID = 0;
  uint64_t threadID = 0;
  uint64_t forumID = 0;
  ForumV2ReplyPayload payload;
  KW_JSON_MODEL(ForumV2ReplyCreateParams)
};
FORUMV2_CODING(ForumV2ThreadCreateParams)
FORUMV2_CODING(ForumV2ThreadUpdateParams)
FORUMV2_CODING(ForumV2ThreadDeleteParams)
FORUMV2_CODING(ForumV2ThreadDetailParams)
FORUMV2_CODING(ForumV2PostCreateParams)
FORUMV2_CODING(ForumV2PostUpdateParams)
FORUMV2_CODING(ForumV2ReplyCreateParams)

// Answers to creations.
struct ForumV2ThreadCreateResponse {
  uint64_t threadID = 0;  // the new thread's, or the new draft's id
  KW_JSON_MODEL(ForumV2ThreadCreateResponse)
};
struct ForumV2PostCreateResponse {
  uint64_t postID = 0;
  int64_t floor = 0;
  KW_JSON_MODEL(ForumV2PostCreateResponse)
};
struct ForumV2ReplyCreateResponse {
  uint64_t replyID = 0;
  KW_JSON_MODEL(ForumV2ReplyCreateResponse)
};
FORUMV2_CODING(ForumV2ThreadCreateResponse)
FORUMV2_CODING(ForumV2PostCreateResponse)
FORUMV2_CODING(ForumV2ReplyCreateResponse)

// The plain text of a post a web page handed over: its content (empty when
// missing) rendered with its attachments; attachments that are not all
// valid are taken as none.
std::string plainTextOfBridgePost(const std::optional<std::string>& content,
                                  const std::optional<std::vector<nlohmann::json>>& attachments);

}  // namespace tolvan
