/*
 * Codes post reactions and their request and answer records as JSON. A reaction travels as text:
 * encoding takes it from rawValue, and decoding searches the enumerators for the one with that
 * text. The payload wraps the reaction, and the params record nests the payload beside the session
 * key and ids.
 */
#include "forumv2/ForumV2Reactions.h"

#include <nlohmann/json.hpp>

namespace tolvan {

using nlohmann::json;

// Reactions.

std::string_view rawValue(EmotionalAction action) {
  switch (action) {
    case EmotionalAction::like:
      return "like";
    case EmotionalAction::dislike:
      return "dislike";
    case EmotionalAction::favorite:
      return "favorite";
  }
  return "";
}

std::optional<EmotionalAction> emotionalActionFromRawValue(std::string_view text) {
  // A new reaction must be added here as well as in rawValue, or its text would be written but
  // refused on reading.
  for (auto a : {EmotionalAction::like, EmotionalAction::dislike, EmotionalAction::favorite}) {
    if (rawValue(a) == text) return a;
  }
  return std::nullopt;
}

// Returns the string decoder's error for a value that is not text, and dataCorrupted for unknown
// text such as "Like". out is assigned only on success.
KWJSONReadError fv2Decode(const json& v, EmotionalAction& out, const DecodeContext& cx) {
  std::string text;
  if (auto e = fv2Decode(v, text, cx)) return e;
  auto action = emotionalActionFromRawValue(text);
  if (!action) return cx.error(ForumV2DecodingErrorCode::dataCorrupted, "unknown reaction");
  out = *action;
  return std::nullopt;
}
void fv2Encode(EmotionalAction v, json& out, const EncodeOptions&) {
  out = std::string(rawValue(v));
}

KWJSONReadError fv2Decode(const json& v, EmotionalActionsPayload& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("action_type", out.actionType).finish();
}
void fv2Encode(const EmotionalActionsPayload& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("action_type", v.actionType);
}
FORUMV2_JSON_SCHEMA(EmotionalActionsPayload)

KWJSONReadError fv2Decode(const json& v, ForumV2EmotionalActionsParams& out, const DecodeContext& cx) {
  // All five members are required; there is no reaction without a session key.
  return ObjectReader(v, cx)
      .required("session_key", out.sessionKey)
      .required("forum_id", out.forumID)
      .required("thread_id", out.threadID)
      .required("post_id", out.postID)
      .required("payload", out.payload)
      .finish();
}
void fv2Encode(const ForumV2EmotionalActionsParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("session_key", v.sessionKey)
      .put("forum_id", v.forumID)
      .put("thread_id", v.threadID)
      .put("post_id", v.postID)
      .put("payload", v.payload);
}
FORUMV2_JSON_SCHEMA(ForumV2EmotionalActionsParams)

KWJSONReadError fv2Decode(const json& v, ForumV2EmotionalActionsResponse& out, const DecodeContext& cx) {
  // The status is kept as free text and not compared with known values.
  return ObjectReader(v, cx).required("status", out.status).finish();
}
void fv2Encode(const ForumV2EmotionalActionsResponse& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("status", v.status);
}
FORUMV2_JSON_SCHEMA(ForumV2EmotionalActionsResponse)

}  // namespace tolvan
