/*
 * Maps sticky links, the topic card with its comments, and the homepage wrapper between JSON
 * replies and keyed archives. The schemas bind members to the reply's keys, while each encode and
 * decode pair shares archive keys of its own, so changing a reply key leaves stored data readable.
 * The wrapper holds the card and the card holds the comments, and both formats nest in that order.
 */
#include "forum/KWForumTopic.h"

#include <nlohmann/json.hpp>

#include "forum/KWForumArchiving.h"
#include "forum/KWForumJSONBinders.h"

namespace tolvan {

KW_JSON_SCHEMA(KWForumSticky, kwForumURLText(&KWForumSticky::url, "link_url"),
               kwProperty(&KWForumSticky::title, "title"))

void KWForumSticky::encodeWithCoder(platform::KeyedArchiver& coder) const {
  // Absent members leave no key behind, so an absent text and an empty one stay different in the
  // archive.
  if (url) coder.encodeString(*url, "url");
  if (title) coder.encodeString(*title, "title");
}

KWForumSticky KWForumSticky::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  // The braces fill the members in the order the struct declares them. Both are optional strings,
  // so a swap would compile unnoticed.
  return {coder.decodeString("url"), coder.decodeString("title")};
}

// The dotted key reaches into the nested "extra_data" object; the archive stores the text flat
// under "content".
KW_JSON_SCHEMA(KWForumTopicComment, kwProperty(&KWForumTopicComment::username, "username"),
               kwProperty(&KWForumTopicComment::content, "extra_data.content"))

void KWForumTopicComment::encodeWithCoder(platform::KeyedArchiver& coder) const {
  if (username) coder.encodeString(*username, "username");
  if (content) coder.encodeString(*content, "content");
}

KWForumTopicComment KWForumTopicComment::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  return {coder.decodeString("username"), coder.decodeString("content")};
}

KW_JSON_SCHEMA(KWForumTopic, kwForumURLText(&KWForumTopic::linkURL, "link_url"),
               kwForumURLText(&KWForumTopic::imageURL, "image_url"),
               kwProperty(&KWForumTopic::title, "title"),
               kwProperty(&KWForumTopic::commentCount, "comment_count"),
               kwProperty(&KWForumTopic::commentArr, "comment_list"))

void KWForumTopic::encodeWithCoder(platform::KeyedArchiver& coder) const {
  if (linkURL) coder.encodeString(*linkURL, "linkURL");
  if (imageURL) coder.encodeString(*imageURL, "imageURL");
  if (title) coder.encodeString(*title, "title");
  coder.encodeUInt64(commentCount, "commentCount");
  kwForumEncodeList(coder, commentArr, "commentArr");
}

KWForumTopic KWForumTopic::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  KWForumTopic t;
  t.linkURL = coder.decodeString("linkURL");
  t.imageURL = coder.decodeString("imageURL");
  t.title = coder.decodeString("title");
  const uint64_t count = coder.decodeUInt64("commentCount");
  // The count is archived in 64 bits but held in 32. Without this check 4294967296 would be cut to
  // 0 by the cast below. Decoding runs on to the end, and the failure is carried by the coder, not
  // by the returned topic.
  if (count > UINT32_MAX)
    coder.failWithError(platform::Error(platform::kCocoaErrorDomain, platform::kCoderReadCorruptError));
  t.commentCount = static_cast<uint32_t>(count);
  t.commentArr = kwForumDecodeList<KWForumTopicComment>(coder, "commentArr")
                     .value_or(std::vector<KWForumTopicComment>{});
  return t;
}

namespace {

// Clearing first means that an empty or failed read leaves no earlier topic behind. A missing
// value and an empty object both mean no topic and no error. The card is read into a local and
// moved over after success, so a half-read card is never stored.
KWJSONReadError readTopic(const nlohmann::json* value, KWForumHomepageTopic& h) {
  h.topic.reset();
  if (!value || (value->is_object() && value->empty())) return std::nullopt;
  KWForumTopic topic;
  if (auto e = kwjson::readModel(value, KWForumTopic::jsonSchema(), &topic)) return e;
  h.topic = std::move(topic);
  return std::nullopt;
}

// Without a topic it returns false and leaves out untouched, so no empty object is made.
bool writeTopic(const KWForumHomepageTopic& h, nlohmann::json& out) {
  if (!h.topic) return false;
  kwjson::writeModel(KWForumTopic::jsonSchema(), &*h.topic, out);
  return true;
}

}  // namespace

KW_JSON_SCHEMA(KWForumHomepageTopic, kwForumCustom<KWForumHomepageTopic>("topic", readTopic, writeTopic))

void KWForumHomepageTopic::encodeWithCoder(platform::KeyedArchiver& coder) const {
  if (topic) kwForumEncode(coder, *topic, "topic");
}

KWForumHomepageTopic KWForumHomepageTopic::decodeWithCoder(platform::KeyedUnarchiver& coder) {
  return {kwForumDecode<KWForumTopic>(coder, "topic")};
}

}  // namespace tolvan
