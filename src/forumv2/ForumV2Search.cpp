/*
 * Codes thread search requests and search tag lists as JSON. The search params nest a payload
 * holding the window and keyword, while the tag list params keep their three members flat. A tag
 * list decodes its tags through the overload for a single tag.
 */
#include "forumv2/ForumV2Search.h"

#include <nlohmann/json.hpp>

namespace tolvan {

using nlohmann::json;

// Search.

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadSearchPayload& out, const DecodeContext& cx) {
  // start, size and keyword must all be present, although the fields have defaults. No range is
  // checked here, so a size of 0 passes through.
  return ObjectReader(v, cx)
      .required("start", out.start)
      .required("size", out.size)
      .required("keyword", out.keyword)
      .finish();
}
void fv2Encode(const ForumV2ThreadSearchPayload& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("start", v.start).put("size", v.size).put("keyword", v.keyword);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadSearchPayload)

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadSearchParams& out, const DecodeContext& cx) {
  // The session key may be missing, so a search can be coded without one.
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .optional("session_key", out.sessionKey)
      .required("payload", out.payload)
      .finish();
}
void fv2Encode(const ForumV2ThreadSearchParams& v, json& out, const EncodeOptions& ex) {
  // With no session key, the object holds just forum_id and payload.
  ObjectWriter(out, ex)
      .put("forum_id", v.forumID)
      .putIf("session_key", v.sessionKey)
      .put("payload", v.payload);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadSearchParams)

// Tags.

KWJSONReadError fv2Decode(const json& v, ForumV2Tag& out, const DecodeContext& cx) {
  // A single tag has no FORUMV2_JSON_SCHEMA line, unlike the other records here; it is coded as an
  // element of ForumV2TagList.
  return ObjectReader(v, cx).required("name", out.name).required("display_id", out.displayID).finish();
}
void fv2Encode(const ForumV2Tag& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("name", v.name).put("display_id", v.displayID);
}

KWJSONReadError fv2Decode(const json& v, ForumV2TagList& out, const DecodeContext& cx) {
  // The field is tagArr but the JSON key is "tags". The key must be present, even for a list with
  // no tags.
  return ObjectReader(v, cx).required("type", out.type).required("tags", out.tagArr).finish();
}
void fv2Encode(const ForumV2TagList& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("type", v.type).put("tags", v.tagArr);
}
FORUMV2_JSON_SCHEMA(ForumV2TagList)

KWJSONReadError fv2Decode(const json& v, ForumV2SearchTagListParams& out, const DecodeContext& cx) {
  // Has no session key member, unlike the thread search.
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("type", out.type)
      .required("region", out.region)
      .finish();
}
void fv2Encode(const ForumV2SearchTagListParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("forum_id", v.forumID).put("type", v.type).put("region", v.region);
}
FORUMV2_JSON_SCHEMA(ForumV2SearchTagListParams)

}  // namespace tolvan
