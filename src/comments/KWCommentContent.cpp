/*
 * Maps the fields that comments and replies share from the service's JSON, and to and from the
 * archive. The small readers follow one contract: an absent key leaves the field as it was and
 * succeeds, and a value of the wrong kind returns false. `kwReadCommentContent` turns that false
 * into an error naming the key path, while `kwUnarchiveCommentContent` just passes it on. Both
 * write into the target as they go, so after a failure it is partly filled and should be dropped,
 * as `KWComment`'s readers do.
 */
#include "comments/KWCommentContent.h"

#include <charconv>
#include <cmath>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using nlohmann::json;

// Compares the dynamic type as well as the id, so a comment and a reply that both have id 5 are
// different. Two nulls are the same; one null never matches an object.
bool sameComment(const KWCommentContent* a, const KWCommentContent* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return typeid(*a) == typeid(*b) && a->commentID == b->commentID;
}

// Takes seconds since the epoch, as a number or as text, fractions included.
std::optional<platform::WallTime> kwCommentTimeFromJSON(const json& value) {
  double seconds = 0;
  if (value.is_number()) {
    seconds = value.get<double>();
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    // The whole text must be the number: "12.5" reads, while "12.5s", " 12" and an empty text do
    // not. Words such as "inf" do parse here, and the finite check below turns them away.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // A time no calendar holds is not a time: about ±292 years around 1970 fit.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 9.0e9) return std::nullopt;
  // 1.5 seconds become 1500000 microseconds. At the limit, 9.0e9 seconds are 9.0e15 microseconds,
  // and even in nanoseconds 9.0e18 stays below the 64-bit maximum of about 9.22e18, so neither the
  // rounding nor the cast overflows.
  auto micros = std::chrono::microseconds(static_cast<int64_t>(std::llround(seconds * 1e6)));
  return platform::WallTime(std::chrono::duration_cast<platform::WallTime::duration>(micros));
}

// The reverse of `kwCommentTimeFromJSON`; the archive stores times in this form and reads them
// back through that function.
double kwCommentSecondsOf(platform::WallTime time) {
  return std::chrono::duration<double>(time.time_since_epoch()).count();
}

platform::Error kwCommentMappingError(const std::string& keyPath) {
  json info = {{"NSLocalizedDescription", "comment JSON: bad value at " + keyPath}};
  return KWErrorUtility::deserializingErrorWithInfo(&info);
}

// Goes through the plain number reader, whereas `readCount` below also takes a number written as
// text. An absent or null count leaves `out` alone.
bool kwReadCommentCount(const json& object, const char* key, uint64_t& out) {
  const json* v = jsonMember(object, key);
  if (!v || v->is_null()) return true;
  auto n = jsonUInt64(*v);
  if (!n) return false;
  out = *n;
  return true;
}

namespace {

// A member that is absent or null leaves the field; a wrong kind fails.
bool readText(const json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool readCount(const json& object, const char* key, uint64_t& out) {
  const json* v = jsonMember(object, key);
  if (!v || v->is_null()) return true;
  auto n = jsonUInt64OrText(*v);
  if (!n) return false;
  out = *n;
  return true;
}

// Takes a boolean or an integer: 0 is false and any other integer, negative ones included, is
// true.
bool readFlag(const json& object, const char* key, bool& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (it->is_boolean()) {
    out = it->get<bool>();
    return true;
  }
  auto n = jsonInt64(*it);
  if (!n) return false;
  out = *n != 0;
  return true;
}

// Here null is not treated as absent: it is no time, so it fails the read. Only a missing key
// keeps the old value.
bool readTime(const json& object, const char* key, platform::WallTime& out) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  auto t = kwCommentTimeFromJSON(*it);
  if (!t) return false;
  out = *t;
  return true;
}

}  // namespace

std::optional<platform::Error> kwReadCommentContent(const json& object, KWCommentContent& into) {
  if (!object.is_object()) return kwCommentMappingError("(object)");
  std::string avatar;
  if (!readCount(object, "comment_id", into.commentID)) return kwCommentMappingError("comment_id");
  if (!readCount(object, "uid", into.userID)) return kwCommentMappingError("uid");
  if (!readText(object, "username", into.userDisplayName)) return kwCommentMappingError("username");
  if (!readText(object, "avatar", avatar)) return kwCommentMappingError("avatar");
  // Read through a local so that an absent, null or empty avatar leaves the optional unset instead
  // of holding an empty string.
  if (!avatar.empty()) into.avatarImage = avatar;
  if (!readTime(object, "create_time", into.createdTime)) return kwCommentMappingError("create_time");
  if (!readTime(object, "modify_time", into.editedTime)) return kwCommentMappingError("modify_time");
  if (!readCount(object, "likes", into.likeCount)) return kwCommentMappingError("likes");
  if (!readFlag(object, "self_like", into.didSelfLike)) return kwCommentMappingError("self_like");
  auto extra = object.find("extra_data");
  // No error means success: without `extra_data` the comment is complete, with its message,
  // template and attachments untouched.
  if (extra == object.end() || extra->is_null()) return std::nullopt;
  if (!extra->is_object()) return kwCommentMappingError("extra_data");
  if (!readText(*extra, "content", into.message)) return kwCommentMappingError("extra_data.content");
  auto t = extra->find("content_template");
  if (t != extra->end() && !t->is_null()) {
    if (!t->is_string()) return kwCommentMappingError("extra_data.content_template");
    into.contentTemplate = t->get<std::string>();
  }
  // Bad attachments or scopes never fail the comment: it maps without them.
  if (auto a = extra->find("attachments"); a != extra->end())
    into.attachments = kwCommentAttachmentsFromJSON(*a);
  if (auto s = extra->find("template_scope"); s != extra->end()) into.setScopes(kwCommentScopesFromJSON(*s));
  // An id that does not read is skipped, and a value that is not an array is ignored. Ids are
  // appended, so a target that already holds some would keep them too.
  if (auto ids = extra->find("tagged_uids"); ids != extra->end() && ids->is_array()) {
    for (const auto& id : *ids)
      if (auto n = jsonUInt64OrText(id)) into.taggedUserIDs.push_back(*n);
  }
  return std::nullopt;
}

void kwArchiveCommentContent(const KWCommentContent& c, json& out) {
  out["commentID"] = c.commentID;
  // Unset optionals are left out instead of being written as null, here and for the template
  // below; `kwUnarchiveCommentContent` relies on this for the template.
  if (c.avatarImage) out["avatarImage"] = *c.avatarImage;
  out["userDisplayName"] = c.userDisplayName;
  out["userID"] = c.userID;
  out["likeCount"] = c.likeCount;
  out["didSelfLike"] = c.didSelfLike;
  out["createdTime"] = kwCommentSecondsOf(c.createdTime);
  out["editedTime"] = kwCommentSecondsOf(c.editedTime);
  // This and `objectID` travel only through the archive; `kwReadCommentContent` sets neither.
  out["localStatus"] = c.localStatus;
  out["message"] = c.message;
  out["attachments"] = kwCommentAttachmentsToJSON(c.attachments);
  if (c.contentTemplate) out["contentTemplate"] = *c.contentTemplate;
  out["scopes"] = kwCommentScopesToJSON(c.storedScopes());
  out["taggedUserIDs"] = c.taggedUserIDs;
  out["objectID"] = c.objectID;
}

bool kwUnarchiveCommentContent(const json& a, KWCommentContent& into) {
  if (!a.is_object()) return false;
  std::string avatar;
  // The chain stops at the first member of a wrong kind. Keys that are absent pass, so an archive
  // lacking some of these fields still reads, with the target's defaults in their place.
  if (!readCount(a, "commentID", into.commentID) || !readCount(a, "userID", into.userID) ||
      !readCount(a, "likeCount", into.likeCount) || !readCount(a, "localStatus", into.localStatus) ||
      !readFlag(a, "didSelfLike", into.didSelfLike) ||
      !readText(a, "userDisplayName", into.userDisplayName) || !readText(a, "message", into.message) ||
      !readText(a, "objectID", into.objectID) || !readText(a, "avatarImage", avatar) ||
      !readTime(a, "createdTime", into.createdTime) || !readTime(a, "editedTime", into.editedTime))
    return false;
  if (!avatar.empty()) into.avatarImage = avatar;
  if (auto t = a.find("contentTemplate"); t != a.end()) {
    // A null template fails the archive here, while the service's reader takes null as absent.
    if (!t->is_string()) return false;
    into.contentTemplate = t->get<std::string>();
  }
  if (auto at = a.find("attachments"); at != a.end()) into.attachments = kwCommentAttachmentsFromJSON(*at);
  if (auto s = a.find("scopes"); s != a.end()) into.setScopes(kwCommentScopesFromJSON(*s));
  // Tagged ids are lenient, as in the service's reader: a bad one is skipped and the rest are
  // kept.
  if (auto ids = a.find("taggedUserIDs"); ids != a.end() && ids->is_array())
    for (const auto& id : *ids)
      if (auto n = jsonUInt64(id)) into.taggedUserIDs.push_back(*n);
  return true;
}

}  // namespace tolvan
