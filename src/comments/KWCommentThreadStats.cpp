/*
 * Reads the statistics of a commentable object from the service's reply and saves and restores the
 * manager's store of them. The reply and the archive hold the same five values under different
 * names, so fromJSON and unarchive share readInto and pass it their own names. The store functions
 * wrap each archived object with its update date. A bad reply is an error, while a bad stored
 * entry is left out and the others still load.
 */
#include "comments/KWCommentThreadStats.h"

#include <nlohmann/json.hpp>

#include "comments/KWCommentContent.h"
#include "platform/foundation/BoundedJSON.h"
#include "util/JSONNumbers.h"

namespace tolvan {

using nlohmann::json;

void KWCommentThreadStats::updateWithStats(const KWCommentThreadStats& other) {
  likesCount = other.likesCount;
  commentCount = other.commentCount;
  commentAndReplyCount = other.commentAndReplyCount;
  didSelfLike = other.didSelfLike;
}

namespace {

// Takes a boolean or a number: 0 reads as false and any other number, such as 2, as true. Missing
// or null keeps the value already in `out`.
bool readFlagInto(const json& o, const char* key, bool& out) {
  const json* v = jsonMember(o, key);
  if (!v || v->is_null()) return true;
  if (v->is_boolean()) {
    out = v->get<bool>();
    return true;
  }
  auto n = jsonInt64(*v);
  if (!n) return false;
  out = *n != 0;
  return true;
}

// A failure can leave `s` partly filled, since the members are read in turn and the first bad one
// stops it. Both callers then drop the object.
bool readInto(const json& o, KWCommentThreadStats& s, const char* id, const char* likes, const char* comments,
              const char* all, const char* self) {
  if (!o.is_object()) return false;
  if (const json* v = jsonMember(o, id); v && !v->is_null()) {
    if (!v->is_string()) return false;
    s.objectID = v->get<std::string>();
  }
  return kwReadCommentCount(o, likes, s.likesCount) && kwReadCommentCount(o, comments, s.commentCount) &&
         kwReadCommentCount(o, all, s.commentAndReplyCount) && readFlagInto(o, self, s.didSelfLike);
}

}  // namespace

platform::Result<KWCommentThreadStatsPtr> KWCommentThreadStats::fromJSON(const json& object) {
  auto stats = std::make_shared<KWCommentThreadStats>();
  if (!readInto(object, *stats, "obj_id", "likes", "comments", "comments_and_replies", "self_like"))
    return kwCommentMappingError("(thread stats)");
  return stats;
}

json KWCommentThreadStats::archive() const {
  return {{"objectID", objectID},
          {"likesCount", likesCount},
          {"commentCount", commentCount},
          {"commentAndReplyCount", commentAndReplyCount},
          {"didSelfLike", didSelfLike}};
}

KWCommentThreadStatsPtr KWCommentThreadStats::unarchive(const json& a) {
  auto stats = std::make_shared<KWCommentThreadStats>();
  if (!readInto(a, *stats, "objectID", "likesCount", "commentCount", "commentAndReplyCount", "didSelfLike"))
    return nullptr;
  return stats;
}

std::string kwArchiveCommentStats(const KWCommentStatsStore& store) {
  json out = json::object();
  for (const auto& [id, entry] : store) {
    // An entry without statistics is not written; unarchiving would refuse it anyway.
    if (!entry.stats) continue;
    out[id] = {{"stats", entry.stats->archive()}, {"updateDate", kwCommentSecondsOf(entry.updateDate)}};
  }
  // With the replace handler, invalid UTF-8 in an id becomes a replacement character; the default
  // handler would throw.
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

KWCommentStatsStore kwUnarchiveCommentStats(std::string_view bytes) {
  KWCommentStatsStore store;
  auto doc = platform::parseBoundedJSON(bytes);
  if (!doc || !doc->is_object()) return store;
  for (const auto& [id, entry] : doc->items()) {
    if (!entry.is_object()) continue;
    auto stats = entry.contains("stats") ? KWCommentThreadStats::unarchive(entry["stats"]) : nullptr;
    auto date = entry.contains("updateDate") ? kwCommentTimeFromJSON(entry["updateDate"]) : std::nullopt;
    // Both parts are required, so statistics are not restored without knowing how old they are.
    if (!stats || !date) continue;
    store[id] = {std::move(stats), *date};
  }
  return store;
}

}  // namespace tolvan
