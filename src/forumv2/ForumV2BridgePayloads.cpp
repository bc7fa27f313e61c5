/*
 * Turns the loose JSON of a web page into typed thread and post updates, and the app's results
 * into JSON text for the page. On the way in, pageObject replaces null and checks that the value
 * can be written as JSON, then fv2Decode fills a record; an fv2Decode that returns nothing has
 * succeeded, and one that returns a value has failed. On the way out, resultText encodes a record
 * and turns it into text. Functions keep no state between calls.
 */
#include "forumv2/ForumV2BridgePayloads.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2Error.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using nlohmann::json;

// Both keys are required: a post without attachments must send an empty list, not leave the key
// out.
KWJSONReadError fv2Decode(const json& v, JSBridgeForumV2PostPayload& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("content", out.content)
      .required("attachments", out.attachments)
      .finish();
}
void fv2Encode(const JSBridgeForumV2PostPayload& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("content", v.content).put("attachments", v.attachments);
}

// All five fields are required, and forumV2PostPayloadFromBridgeUpdate treats a failure here as no
// quote. A page that leaves out only the floor thus loses the whole quote.
KWJSONReadError fv2Decode(const json& v, JSBridgeForumV2ReferredPost& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("post_id", out.postID)
      .required("content", out.content)
      .required("uid", out.uid)
      .required("username", out.username)
      .required("floor", out.floor)
      .finish();
}
void fv2Encode(const JSBridgeForumV2ReferredPost& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("post_id", v.postID)
      .put("content", v.content)
      .put("uid", v.uid)
      .put("username", v.username)
      .put("floor", v.floor);
}

namespace {

// A page's dictionary as the bridge stored it: missing is an empty object.
// It must be writable as JSON text (texts in UTF-8) before it is read.
platform::Result<json> pageObject(const json& value) {
  // With null turned into an empty object, a missing payload fails later on its required keys, and
  // a missing quote simply doesn't decode.
  json object = value.is_null() ? json::object() : value;
  if (!fv2JSONText(object))
    return ForumV2Error::encodingFailed("the page's object is not valid JSON").toError();
  return object;
}

std::optional<uint64_t> unsignedID(const json& value) {
  uint64_t id = 0;
  // A returned error means the value is no unsigned 64-bit number: -3, "3" and 3.5 all give no id.
  if (value.is_null() || fv2Decode(value, id, DecodeContext())) return std::nullopt;
  return id;
}

}  // namespace

std::set<ForumV2AttachmentType> allowedAttachmentTypesForPayload(const ForumV2ThreadPayload& payload) {
  // One poll is enough, even beside pictures. An empty list gets the default set.
  if (std::any_of(payload.attachments.begin(), payload.attachments.end(), ForumV2AttachmentIsVote)) {
    return {ForumV2AttachmentType::vote};
  }
  return defaultAttachmentTypes();
}

platform::Result<ForumV2BridgeThreadUpdate> forumV2ThreadUpdateFromBridge(const json& forumID,
                                                                          const json& threadID,
                                                                          const json& payload) {
  // The order of the checks decides which error the page's request gets: unwritable text first,
  // then missing ids, then a payload that doesn't decode.
  auto object = pageObject(payload);
  if (!object.ok()) return object.error();
  auto forum = unsignedID(forumID);
  auto thread = unsignedID(threadID);
  // Tests whether an id was read, not its value, so an id of 0 passes.
  if (!forum || !thread) return KWErrorUtility::nilParamError();
  ForumV2BridgeThreadUpdate update;
  update.forumID = *forum;
  update.threadID = *thread;
  if (auto e = fv2Decode(object.value(), update.payload, DecodeContext())) return *e;
  // Must follow the decoding, since it looks for a poll among the decoded attachments.
  update.allowedAttachmentTypes = allowedAttachmentTypesForPayload(update.payload);
  return update;
}

platform::Result<ForumV2PostPayload> forumV2PostPayloadFromBridgeUpdate(const json& payload,
                                                                        const json& replyToPost) {
  auto object = pageObject(payload);
  if (!object.ok()) return object.error();
  JSBridgeForumV2PostPayload post;
  if (auto e = fv2Decode(object.value(), post, DecodeContext())) return *e;
  auto quoteObject = pageObject(replyToPost);
  // A quote that cannot be written as JSON, such as one with broken UTF-8, does fail the update.
  // Only a writable quote that doesn't decode is passed over.
  if (!quoteObject.ok()) return quoteObject.error();

  ForumV2PostPayload out;
  out.content = std::move(post.content);
  out.attachments = std::move(post.attachments);
  JSBridgeForumV2ReferredPost quote;
  // True when the quote decoded. The parent id and the quoted post are set together here or not at
  // all; otherwise the parent id stays at its default.
  if (!fv2Decode(quoteObject.value(), quote, DecodeContext())) {
    out.parentPostID = quote.postID;
    out.referredPost = ForumV2ReferredPost{
        quote.content, ForumV2UserInit(quote.uid, quote.username, std::nullopt), quote.floor};
  }
  return out;
}

CreateReplyResult makeCreateReplyResult(const ForumV2ReplyCreateResponse& reply) {
  // A reply id of 0 stands for failure: 15 gives "success" and 0 gives "failed", with the 0 still
  // sent as reply_id.
  return CreateReplyResult{reply.replyID != 0 ? "success" : "failed", reply.replyID};
}

KWJSONReadError fv2Decode(const json& v, CreateReplyResult& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("status", out.status).required("reply_id", out.replyID).finish();
}
void fv2Encode(const CreateReplyResult& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("status", v.status).put("reply_id", v.replyID);
}

// These texts are what the page sees, and the decoder below matches against them. A new action
// needs a case here and a place in the decoder's list, or it can be written but not read back.
std::string_view rawValue(PostActions action) {
  switch (action) {
    case PostActions::disliked:
      return "disliked";
    case PostActions::createdPost:
      return "created_post";
    case PostActions::createdReply:
      return "created_reply";
  }
  return "";
}

KWJSONReadError fv2Decode(const json& v, PostActionsResult& out, const DecodeContext& cx) {
  ObjectReader reader(v, cx);
  std::string type;
  reader.required("status", out.status).required("type", type);
  reader.optional("disliked", out.disliked).optional("reply", out.reply).optional("post", out.post);
  // Comes before the match, so that a missing type is reported as such; the empty text would
  // otherwise end as an unknown action.
  if (auto e = reader.finish()) return e;
  for (auto a : {PostActions::disliked, PostActions::createdPost, PostActions::createdReply}) {
    if (rawValue(a) == type) {
      out.type = a;
      return std::nullopt;
    }
  }
  // The error is placed at the "type" key and not at the object around it.
  return cx.child("type").error(ForumV2DecodingErrorCode::dataCorrupted, "unknown post action");
}
// The three optional parts are written only when set, so their keys are absent and not null.
void fv2Encode(const PostActionsResult& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("status", v.status)
      .put("type", std::string(rawValue(v.type)))
      .putIf("disliked", v.disliked)
      .putIf("reply", v.reply)
      .putIf("post", v.post);
}

namespace {
// Shared by both result records; the argument's type picks the fv2Encode overload.
template <class R>
platform::Result<std::string> resultText(const R& result) {
  json out;
  fv2Encode(result, out, EncodeOptions{});
  // The UTF-8 check happens here, when the text is made. Quotes and backslashes in values are
  // escaped in the same step.
  auto text = fv2JSONText(out);
  if (!text) return ForumV2Error::encodingFailed("the result is not valid UTF-8").toError();
  return *text;
}
}  // namespace

platform::Result<std::string> bridgeResultText(const CreateReplyResult& result) {
  return resultText(result);
}
platform::Result<std::string> bridgeResultText(const PostActionsResult& result) {
  return resultText(result);
}

}  // namespace tolvan
