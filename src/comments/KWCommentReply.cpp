/*
 * Reads replies from service JSON and from archives, and supplies the "@name" tag shown before the
 * text of a reply to another reply. The template refers to the tag by key and the scopes hold the
 * user behind that key, so the two have to agree. Both depend on `taggedName`: while it is empty,
 * neither adds a tag.
 */
#include "comments/KWCommentReply.h"

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {

using nlohmann::json;

std::optional<std::string> KWCommentReply::fullContentTemplate() const {
  // Without a template the plain message serves as one. With "Ann" tagged and the message "hi",
  // the result is "{{userTag}} hi".
  const std::string own = contentTemplate ? *contentTemplate : message;
  if (taggedName.empty()) return own;
  return "{{" + std::string(kUserTagKey) + "}} " + own;
}

const KWCommentScopes& KWCommentReply::scopes() {
  // An entry already stored under the key is left alone, so a `taggedName` changed after the first
  // read does not alter the tag.
  if (!taggedName.empty() && !scopes_.count(kUserTagKey)) {
    // Added to a copy and stored, so the tag is built once.
    KWCommentScopes withTag = scopes_;
    withTag[kUserTagKey] =
        std::make_shared<KWCommentTemplateUser>(kUserTagKey, "user", taggedUserID, "@" + taggedName);
    scopes_ = std::move(withTag);
  }
  return scopes_;
}

platform::Result<KWCommentReplyPtr> KWCommentReply::fromJSON(const json& object) {
  auto reply = std::make_shared<KWCommentReply>();
  // The shared content is read first, and its error ends the parse before the tag is looked at.
  if (auto e = kwReadCommentContent(object, *reply)) return *e;
  if (auto extra = object.find("extra_data"); extra != object.end() && extra->is_object()) {
    // A missing or null name leaves the reply untagged; a value of another type fails the whole
    // reply.
    if (auto n = extra->find("parent_username"); n != extra->end() && !n->is_null()) {
      if (!n->is_string()) return kwCommentMappingError("extra_data.parent_username");
      reply->taggedName = n->get<std::string>();
    }
    if (const json* uid = jsonMember(*extra, "parent_uid"); uid && !uid->is_null()) {
      auto v = jsonUInt64OrText(*uid);
      if (!v) return kwCommentMappingError("extra_data.parent_uid");
      reply->taggedUserID = *v;
    }
  }
  return reply;
}

platform::Result<std::vector<KWCommentReplyPtr>> KWCommentReply::arrayFromJSON(const json& value) {
  std::vector<KWCommentReplyPtr> out;
  // Null counts as an empty list, while any other value that is not an array is an error.
  if (value.is_null()) return out;
  if (!value.is_array()) return kwCommentMappingError("(reply list)");
  out.reserve(value.size());
  for (const auto& element : value) {
    auto reply = fromJSON(element);
    // One unreadable reply fails the whole list, and those already read are discarded.
    if (!reply) return reply.error();
    out.push_back(std::move(*reply));
  }
  return out;
}

json KWCommentReply::archive() const {
  json out = json::object();
  kwArchiveCommentContent(*this, out);
  out["taggedName"] = taggedName;
  out["taggedUserID"] = taggedUserID;
  out["parentCommentID"] = parentCommentID;
  return out;
}

KWCommentReplyPtr KWCommentReply::unarchive(const json& a) {
  auto reply = std::make_shared<KWCommentReply>();
  // Only the shared content decides whether the archive reads; a tag or parent field that is
  // missing or of the wrong type keeps its default.
  if (!kwUnarchiveCommentContent(a, *reply)) return nullptr;
  if (auto n = a.find("taggedName"); n != a.end() && n->is_string())
    reply->taggedName = n->get<std::string>();
  if (auto v = jsonIntegerAt<uint64_t>(a, "taggedUserID")) reply->taggedUserID = *v;
  if (auto v = jsonIntegerAt<uint64_t>(a, "parentCommentID")) reply->parentCommentID = *v;
  return reply;
}

}  // namespace tolvan
