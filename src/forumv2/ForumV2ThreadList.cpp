/*
 * Maps thread lists, their queries, topics, stickies and special users to and from JSON, and
 * converts stickies and topics to the older forum's types. Decoders chain field reads on an
 * ObjectReader and return what finish() gives, where nullopt means success; encoders write the
 * same keys through an ObjectWriter. The two enumerations go through decodeRaw, which takes its
 * range check from the public raw-value functions. A key renamed in a decoder must be renamed in
 * its encoder as well, or a written record no longer reads back.
 */
#include "forumv2/ForumV2ThreadList.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2ContentTemplate.h"

namespace tolvan {

using nlohmann::json;

namespace {
// Reads the plain integer first and returns an error from that read as it is, then lets make
// decide which integers are members. out is assigned only on success. A sort_by of 5 reads as an
// integer, make gives nullopt, and the caller gets dataCorrupted with out untouched.
template <class E>
KWJSONReadError decodeRaw(const json& v, E& out, const DecodeContext& cx, std::optional<E> (*make)(int64_t)) {
  int64_t raw = 0;
  if (auto e = fv2Decode(v, raw, cx)) return e;
  auto value = make(raw);
  if (!value) return cx.error(ForumV2DecodingErrorCode::dataCorrupted, "value outside the enumeration");
  out = *value;
  return std::nullopt;
}
}  // namespace

std::optional<ForumV2SortBy> forumV2SortByFromRawValue(int64_t value) {
  // The cast relies on the enumerators running from 0 to 4 without a gap. A new order needs this
  // upper bound raised too, or its value is refused on reading.
  if (value < 0 || value > 4) return std::nullopt;
  return static_cast<ForumV2SortBy>(value);
}
KWJSONReadError fv2Decode(const json& v, ForumV2SortBy& out, const DecodeContext& cx) {
  return decodeRaw(v, out, cx, forumV2SortByFromRawValue);
}
void fv2Encode(ForumV2SortBy v, json& out, const EncodeOptions&) {
  out = static_cast<int64_t>(v);
}

std::optional<ForumV2Filter> forumV2FilterFromRawValue(int64_t value) {
  // The enumeration has the single value 2, so 0 and 1 are errors and not another way to say "no
  // filter". No filter is an unset optional in the params.
  if (value != 2) return std::nullopt;
  return ForumV2Filter::favorite;
}
KWJSONReadError fv2Decode(const json& v, ForumV2Filter& out, const DecodeContext& cx) {
  return decodeRaw(v, out, cx, forumV2FilterFromRawValue);
}
void fv2Encode(ForumV2Filter v, json& out, const EncodeOptions&) {
  out = static_cast<int64_t>(v);
}

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadListParams& out, const DecodeContext& cx) {
  // The three paging keys must be present. An optional key may be missing, but one that is present
  // with an unknown value, such as a filter of 1, fails the whole query.
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("offset", out.offset)
      .required("limit", out.limit)
      .optional("session_key", out.sessionKey)
      .optional("sort_by", out.orderBy)
      .optional("author_uid", out.authorID)
      .optional("filter", out.filter)
      .optional("category", out.categoryID)
      .finish();
}
void fv2Encode(const ForumV2ThreadListParams& v, json& out, const EncodeOptions& ex) {
  // putIf writes nothing for an unset optional, so the query carries just the keys the caller
  // chose and no nulls.
  ObjectWriter(out, ex)
      .put("forum_id", v.forumID)
      .put("offset", v.offset)
      .put("limit", v.limit)
      .putIf("session_key", v.sessionKey)
      .putIf("sort_by", v.orderBy)
      .putIf("author_uid", v.authorID)
      .putIf("filter", v.filter)
      .putIf("category", v.categoryID);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadListParams)

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadList& out, const DecodeContext& cx) {
  // The leniency covers the elements, not the list: an unreadable thread is dropped, while a
  // threads key that is missing, null or an object fails the page. next_offset stays required
  // because paging depends on it.
  return ObjectReader(v, cx)
      .lenientList("threads", out.threads)
      .required("next_offset", out.nextOffset)
      .optional("author_thread_count", out.threadCount)
      .finish();
}
void fv2Encode(const ForumV2ThreadList& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("threads", v.threads)
      .put("next_offset", v.nextOffset)
      .putIf("author_thread_count", v.threadCount);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadList)

KWJSONReadError fv2Decode(const json& v, ForumV2TopicPrams& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .optional("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2TopicPrams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("forum_id", v.forumID).putIf("session_key", v.sessionKey);
}
FORUMV2_JSON_SCHEMA(ForumV2TopicPrams)

KWJSONReadError fv2Decode(const json& v, ForumV2TopicComment& out, const DecodeContext& cx) {
  // The attachments are read strictly, so one of an unknown type fails the comment and, through
  // post_list, the whole topic.
  return ObjectReader(v, cx)
      .required("username", out.userName)
      .required("content", out.content)
      .required("attachments", out.attachments)
      .finish();
}
void fv2Encode(const ForumV2TopicComment& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("username", v.userName)
      .put("content", v.content)
      .put("attachments", v.attachments);
}

KWJSONReadError fv2Decode(const json& v, ForumV2Topic& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .requiredURL("link_url", out.linkURL)
      .requiredURL("image_url", out.imageURL)
      .required("title", out.title)
      .required("post_count", out.postCount)
      .required("post_list", out.posts)
      .finish();
}
void fv2Encode(const ForumV2Topic& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("link_url", v.linkURL)
      .put("image_url", v.imageURL)
      .put("title", v.title)
      .put("post_count", v.postCount)
      .put("post_list", v.posts);
}
FORUMV2_JSON_SCHEMA(ForumV2Topic)

KWJSONReadError fv2Decode(const json& v, ForumV2Sticky& out, const DecodeContext& cx) {
  // requiredURL refuses an empty link. As the sticky list is read with required and not
  // lenientList, one such sticky fails the entire list.
  return ObjectReader(v, cx).requiredURL("link_url", out.url).required("title", out.title).finish();
}
void fv2Encode(const ForumV2Sticky& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("link_url", v.url).put("title", v.title);
}

KWJSONReadError fv2Decode(const json& v, ForumV2StickyList& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("sticky_threads", out.stickyThreads).finish();
}
void fv2Encode(const ForumV2StickyList& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("sticky_threads", v.stickyThreads);
}
FORUMV2_JSON_SCHEMA(ForumV2StickyList)

KWJSONReadError fv2Decode(const json& v, ForumV2SpecialUser& out, const DecodeContext& cx) {
  // The IDs are unsigned 64-bit values, and a single negative one fails the list; none are
  // skipped.
  return ObjectReader(v, cx).required("uids", out.userIDs).finish();
}
void fv2Encode(const ForumV2SpecialUser& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("uids", v.userIDs);
}
FORUMV2_JSON_SCHEMA(ForumV2SpecialUser)

KWForumSticky kwForumStickyFromForumV2Sticky(const ForumV2Sticky& sticky) {
  KWForumSticky out;
  out.url = sticky.url;
  out.title = sticky.title;
  return out;
}

KWForumTopic kwForumTopicFromForumV2Topic(const ForumV2Topic& topic) {
  // commentCount is taken from postCount and not from the number of posts carried, so the two can
  // differ: a topic may state 3 comments and bring along 2. The posts keep their order.
  KWForumTopic out;
  out.linkURL = topic.linkURL;
  out.imageURL = topic.imageURL;
  out.title = topic.title;
  // The older card counts in 32 bits: a count beyond it shows as the largest
  // it can hold, a negative one as none, rather than wrapping.
  out.commentCount =
      static_cast<uint32_t>(std::clamp<int64_t>(topic.postCount, 0, std::numeric_limits<uint32_t>::max()));
  for (const auto& post : topic.posts) {
    KWForumTopicComment comment;
    comment.username = post.userName;
    // The renderer needs the attachments next to the content to turn marks into words, giving text
    // such as "[Image] look". The words come from the phrase lookup in force at this moment, so
    // the result is fixed in that language.
    comment.content = renderContentTemplatePlainText(post.content, post.attachments);
    out.commentArr.push_back(std::move(comment));
  }
  return out;
}

}  // namespace tolvan
