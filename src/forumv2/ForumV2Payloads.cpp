/*
 * Converts the Forum V2 write records and their answers to and from JSON with pairs of overloads:
 * fv2Decode pulls named members through ObjectReader and returns an empty error on success, and
 * fv2Encode puts the same members through ObjectWriter. A params record codes its payload as one
 * nested member, so the payload's own pair does that part. Delete reasons travel as text through
 * rawValue and its reverse lookup. The keys of a pair are spelled twice, so a key renamed in one
 * function must be renamed in the other. At the end, plainTextOfBridgePost decodes loose
 * attachments and renders them into text.
 */
#include "forumv2/ForumV2Payloads.h"

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2ContentTemplate.h"

namespace tolvan {

using nlohmann::json;

// The four members are required, so a missing category is an error even though the field defaults
// to 0. A category of 0 that is present decodes normally and is written back as 0.
KWJSONReadError fv2Decode(const json& v, ForumV2ThreadPayload& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("title", out.title)
      .required("content", out.content)
      .required("attachments", out.attachments)
      .required("category", out.categoryID)
      .finish();
}
void fv2Encode(const ForumV2ThreadPayload& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("title", v.title)
      .put("content", v.content)
      .put("attachments", v.attachments)
      .put("category", v.categoryID);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadPayload)

KWJSONReadError fv2Decode(const json& v, ForumV2PostPayload& out, const DecodeContext& cx) {
  // The quote is not in the JSON. Without this reset, an object used for a second decode would
  // keep the old quote beside the new parentPostID.
  out.referredPost.reset();
  // A post that quotes nothing must still say so with "parent_post_id":0; leaving the key out
  // fails the decode.
  return ObjectReader(v, cx)
      .required("content", out.content)
      .required("attachments", out.attachments)
      .required("parent_post_id", out.parentPostID)
      .finish();
}
void fv2Encode(const ForumV2PostPayload& v, json& out, const EncodeOptions& ex) {
  // Of the quote only its id goes out: a payload quoting post 77 writes "parent_post_id":77 and
  // nothing of the referredPost text, user or floor.
  ObjectWriter(out, ex)
      .put("content", v.content)
      .put("attachments", v.attachments)
      .put("parent_post_id", v.parentPostID);
}
FORUMV2_JSON_SCHEMA(ForumV2PostPayload)

namespace {
// Shared by the edit and reply payloads, whose JSON has the same two members. P only needs fields
// named content and attachments; a member that just one of the two records gains cannot be read
// here.
template <class P>
KWJSONReadError decodeContentAndAttachments(const json& v, P& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("content", out.content)
      .required("attachments", out.attachments)
      .finish();
}
// Counterpart of the decoder above: it must write both keys, since that decoder requires both.
template <class P>
void encodeContentAndAttachments(const P& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("content", v.content).put("attachments", v.attachments);
}
}  // namespace

// An edit has no "parent_post_id", so its JSON cannot change which post is quoted.
KWJSONReadError fv2Decode(const json& v, ForumV2PostUpdatePayload& out, const DecodeContext& cx) {
  return decodeContentAndAttachments(v, out, cx);
}
void fv2Encode(const ForumV2PostUpdatePayload& v, json& out, const EncodeOptions& ex) {
  encodeContentAndAttachments(v, out, ex);
}
FORUMV2_JSON_SCHEMA(ForumV2PostUpdatePayload)

KWJSONReadError fv2Decode(const json& v, ForumV2ReplyPayload& out, const DecodeContext& cx) {
  return decodeContentAndAttachments(v, out, cx);
}
void fv2Encode(const ForumV2ReplyPayload& v, json& out, const EncodeOptions& ex) {
  encodeContentAndAttachments(v, out, ex);
}
FORUMV2_JSON_SCHEMA(ForumV2ReplyPayload)

std::string_view rawValue(ForumV2DeleteReason reason) {
  switch (reason) {
    case ForumV2DeleteReason::userDeleted:
      return "user_deleted";
    case ForumV2DeleteReason::invalidDraft:
      return "invalid_draft";
    case ForumV2DeleteReason::threadCreatedFromDraft:
      return "thread_created_from_draft";
  }
  // Reached only by a value outside the three enumerators. The switch has no default, so a
  // compiler can warn when a new enumerator lacks its case.
  return "";
}

std::optional<ForumV2DeleteReason> forumV2DeleteReasonFromRawValue(std::string_view text) {
  // The reverse lookup tries each reason listed here against rawValue, so the texts are spelled in
  // one place only. A new reason must be added to this list by hand, or it would encode but not
  // decode. The match is exact: "user_deleted" is found, "USER_DELETED" gives nullopt.
  for (auto r : {ForumV2DeleteReason::userDeleted, ForumV2DeleteReason::invalidDraft,
                 ForumV2DeleteReason::threadCreatedFromDraft}) {
    if (rawValue(r) == text) return r;
  }
  return std::nullopt;
}

// Fails in two ways: a value that does not decode as a string returns that error unchanged, and a
// string that names no reason returns dataCorrupted. In both cases out keeps its former value.
KWJSONReadError fv2Decode(const json& v, ForumV2DeleteReason& out, const DecodeContext& cx) {
  std::string text;
  if (auto e = fv2Decode(v, text, cx)) return e;
  auto reason = forumV2DeleteReasonFromRawValue(text);
  if (!reason) return cx.error(ForumV2DecodingErrorCode::dataCorrupted, "unknown delete reason");
  out = *reason;
  return std::nullopt;
}
void fv2Encode(ForumV2DeleteReason v, json& out, const EncodeOptions&) {
  out = std::string(rawValue(v));
}

KWJSONReadError fv2Decode(const json& v, ForumV2DeletePayload& out, const DecodeContext& cx) {
  // Set before reading, so it holds even if the read fails. The "notify_owner" member is not
  // consulted: input with true there still decodes to false.
  out.notifyOwner = false;
  return ObjectReader(v, cx).required("delete_reason", out.deleteReason).finish();
}
void fv2Encode(const ForumV2DeletePayload& v, json& out, const EncodeOptions& ex) {
  // Writes notifyOwner as the record holds it; the usual false comes from the member's default and
  // from the decoder, not from this function.
  ObjectWriter(out, ex).put("notify_owner", v.notifyOwner).put("delete_reason", v.deleteReason);
}
FORUMV2_JSON_SCHEMA(ForumV2DeletePayload)

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadCreateParams& out, const DecodeContext& cx) {
  // Creation can be decoded without a session key, while forum_id and the payload must be there.
  return ObjectReader(v, cx)
      .required("payload", out.payload)
      .required("forum_id", out.forumID)
      .optional("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2ThreadCreateParams& v, json& out, const EncodeOptions& ex) {
  // putIf leaves "session_key" out when the optional is empty, so a record decoded without the key
  // encodes without it, not with a null.
  ObjectWriter(out, ex)
      .put("payload", v.payload)
      .put("forum_id", v.forumID)
      .putIf("session_key", v.sessionKey);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadCreateParams)

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadUpdateParams& out, const DecodeContext& cx) {
  // Differs from creation by the required thread_id, which may also be a draft's id; the session
  // key stays optional.
  return ObjectReader(v, cx)
      .required("payload", out.payload)
      .required("forum_id", out.forumID)
      .required("thread_id", out.threadID)
      .optional("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2ThreadUpdateParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("payload", v.payload)
      .put("forum_id", v.forumID)
      .put("thread_id", v.threadID)
      .putIf("session_key", v.sessionKey);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadUpdateParams)

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadDeleteParams& out, const DecodeContext& cx) {
  // Unlike creating, updating or fetching a thread, deleting one requires the session key, which
  // is why the field is a plain string and is written with put.
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("thread_id", out.threadID)
      .required("session_key", out.sessionKey)
      .required("payload", out.payload)
      .finish();
}
void fv2Encode(const ForumV2ThreadDeleteParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("forum_id", v.forumID)
      .put("thread_id", v.threadID)
      .put("session_key", v.sessionKey)
      .put("payload", v.payload);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadDeleteParams)

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadDetailParams& out, const DecodeContext& cx) {
  // Carries no payload, only the ids and an optional session key. A null "session_key" is accepted
  // just like a missing one.
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("thread_id", out.threadID)
      .optional("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2ThreadDetailParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("forum_id", v.forumID)
      .put("thread_id", v.threadID)
      .putIf("session_key", v.sessionKey);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadDetailParams)

KWJSONReadError fv2Decode(const json& v, ForumV2PostCreateParams& out, const DecodeContext& cx) {
  // The quoted post's id sits inside the payload, not beside forum_id and thread_id. The session
  // key is required here.
  return ObjectReader(v, cx)
      .required("payload", out.payload)
      .required("forum_id", out.forumID)
      .required("thread_id", out.threadID)
      .required("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2PostCreateParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("payload", v.payload)
      .put("forum_id", v.forumID)
      .put("thread_id", v.threadID)
      .put("session_key", v.sessionKey);
}
FORUMV2_JSON_SCHEMA(ForumV2PostCreateParams)

KWJSONReadError fv2Decode(const json& v, ForumV2PostUpdateParams& out, const DecodeContext& cx) {
  // Takes the three ids forum, thread and post, since an edit must name an existing post, where
  // creation stops at the thread.
  return ObjectReader(v, cx)
      .required("payload", out.payload)
      .required("forum_id", out.forumID)
      .required("thread_id", out.threadID)
      .required("post_id", out.postID)
      .required("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2PostUpdateParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("payload", v.payload)
      .put("forum_id", v.forumID)
      .put("thread_id", v.threadID)
      .put("post_id", v.postID)
      .put("session_key", v.sessionKey);
}
FORUMV2_JSON_SCHEMA(ForumV2PostUpdateParams)

KWJSONReadError fv2Decode(const json& v, ForumV2ReplyCreateParams& out, const DecodeContext& cx) {
  // The post being answered is named by post_id beside the payload, so the reply payload itself
  // needs no parent id.
  return ObjectReader(v, cx)
      .required("session_key", out.sessionKey)
      .required("post_id", out.postID)
      .required("thread_id", out.threadID)
      .required("forum_id", out.forumID)
      .required("payload", out.payload)
      .finish();
}
void fv2Encode(const ForumV2ReplyCreateParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("session_key", v.sessionKey)
      .put("post_id", v.postID)
      .put("thread_id", v.threadID)
      .put("forum_id", v.forumID)
      .put("payload", v.payload);
}
FORUMV2_JSON_SCHEMA(ForumV2ReplyCreateParams)

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadCreateResponse& out, const DecodeContext& cx) {
  // The id is unsigned 64-bit, so values up to 18446744073709551615 survive the trip both ways.
  return ObjectReader(v, cx).required("thread_id", out.threadID).finish();
}
void fv2Encode(const ForumV2ThreadCreateResponse& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("thread_id", v.threadID);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadCreateResponse)

KWJSONReadError fv2Decode(const json& v, ForumV2PostCreateResponse& out, const DecodeContext& cx) {
  // Both members are required: an answer with a post_id but no floor is an error. The floor is
  // signed, so -1 decodes as it stands.
  return ObjectReader(v, cx).required("post_id", out.postID).required("floor", out.floor).finish();
}
void fv2Encode(const ForumV2PostCreateResponse& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("post_id", v.postID).put("floor", v.floor);
}
FORUMV2_JSON_SCHEMA(ForumV2PostCreateResponse)

KWJSONReadError fv2Decode(const json& v, ForumV2ReplyCreateResponse& out, const DecodeContext& cx) {
  // Unlike the answer for a post, this one has no floor.
  return ObjectReader(v, cx).required("reply_id", out.replyID).finish();
}
void fv2Encode(const ForumV2ReplyCreateResponse& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("reply_id", v.replyID);
}
FORUMV2_JSON_SCHEMA(ForumV2ReplyCreateResponse)

std::string plainTextOfBridgePost(const std::optional<std::string>& content,
                                  const std::optional<std::vector<json>>& attachments) {
  // Stays empty unless every attachment decodes, so missing and invalid attachments end up
  // rendered the same way.
  ForumV2AttachmentList list;
  if (attachments) {
    std::vector<ForumV2Attachment> decoded;
    bool allValid = true;
    DecodeContext cx;
    // Stops at the first failure, since one bad attachment already decides the outcome. The index
    // goes into the context so that each element is decoded under its own position.
    for (size_t i = 0; i < attachments->size() && allValid; ++i) {
      ForumV2Attachment a;
      // A true result is an error here, because an empty KWJSONReadError means success.
      if (fv2Decode((*attachments)[i], a, cx.element(i))) {
        allValid = false;
      } else {
        decoded.push_back(std::move(a));
      }
    }
    // All or nothing, because the content refers to attachments by position. If only a bad element
    // 0 were dropped, the old element 1 would move up and {{0}} would show the wrong attachment.
    if (allValid) list = ForumV2AttachmentList(std::move(decoded));
  }
  return renderContentTemplatePlainText(content.value_or(""), list);
}

}  // namespace tolvan
