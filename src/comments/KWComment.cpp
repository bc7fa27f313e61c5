/*
 * Keeps a comment's replies unique by id while they are inserted, merged and removed, and moves
 * the comment between the service's JSON, memory and an archive. The two readers differ in
 * strictness: `fromJSON` stops at the first bad part, while `unarchive` needs only the shared
 * content to read and passes over replies that do not. Replies are held by shared pointer, so a
 * change to one shows in every list that holds it.
 */
#include "comments/KWComment.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {

using nlohmann::json;

void KWComment::insertCommentReplyArr(const std::vector<KWCommentReplyPtr>& replies) {
  for (const auto& reply : replies) {
    if (!reply) continue;
    // Searched anew for each reply, so a repeated id within `replies` also ends as one entry, the
    // last. Loaded ids 1, 2, 3 with 2 and 4 coming in give 1, the new 2, 3, 4.
    auto it = std::find_if(replyComments.begin(), replyComments.end(),
                           [&](const KWCommentReplyPtr& r) { return r && r->commentID == reply->commentID; });
    if (it != replyComments.end())
      *it = reply;
    else
      replyComments.push_back(reply);
    reply->parentCommentID = commentID;
  }
}

void KWComment::takeRepliesOfNewerCopy(const std::vector<KWCommentReplyPtr>& newer) {
  // With 22 loaded and a copy holding 2 of them, those 2 are replaced in place and 20 stay; with 2
  // loaded and a copy of 3, the list becomes the copy's 3.
  if (newer.size() >= replyComments.size())
    replyComments = newer;
  else
    insertCommentReplyArr(newer);
}

// Only `replyComments` changes: the total count, the fetched offset and `topReplyComments` keep
// their values.
bool KWComment::removeCommentReply(uint64_t replyID) {
  auto it = std::find_if(replyComments.begin(), replyComments.end(),
                         [&](const KWCommentReplyPtr& r) { return r && r->commentID == replyID; });
  if (it == replyComments.end()) return false;
  replyComments.erase(it);
  return true;
}

void KWComment::reparentReplies() {
  for (auto& r : replyComments)
    if (r) r->parentCommentID = commentID;
}

namespace {

// Replies unique by id, the later replacing the earlier in place.
std::vector<KWCommentReplyPtr> uniqueReplies(std::vector<KWCommentReplyPtr> replies) {
  // Ids 7, 8, 7 give the second 7, then 8. Each entry is dereferenced, so the input must hold no
  // nulls.
  std::vector<KWCommentReplyPtr> out;
  for (auto& r : replies) {
    auto it =
        std::find_if(out.begin(), out.end(), [&](const auto& o) { return o->commentID == r->commentID; });
    if (it != out.end())
      *it = std::move(r);
    else
      out.push_back(std::move(r));
  }
  return out;
}

}  // namespace

platform::Result<KWCommentPtr> KWComment::fromJSON(const json& object) {
  auto comment = std::make_shared<KWComment>();
  if (auto e = kwReadCommentContent(object, *comment)) return *e;
  // An absent or null count leaves the total at 0; a number given as text is accepted too.
  if (const json* n = jsonMember(object, "replies"); n && !n->is_null()) {
    auto v = jsonUInt64OrText(*n);
    if (!v) return kwCommentMappingError("replies");
    comment->totalCommentReplyCount = *v;
  }
  if (auto list = object.find("reply_list"); list != object.end()) {
    auto replies = KWCommentReply::arrayFromJSON(*list);
    if (!replies) return replies.error();
    comment->replyComments = uniqueReplies(std::move(*replies));
  }
  if (auto list = object.find("top_reply_list"); list != object.end()) {
    auto replies = KWCommentReply::arrayFromJSON(*list);
    if (!replies) return replies.error();
    comment->topReplyComments = std::move(*replies);
  }
  // Runs last, as it needs both the comment's own id and the final reply list.
  comment->reparentReplies();
  return comment;
}

platform::Result<std::vector<KWCommentPtr>> KWComment::arrayFromJSON(const json& value) {
  if (!value.is_array()) return kwCommentMappingError("(comment list)");
  std::vector<KWCommentPtr> out;
  out.reserve(value.size());
  for (const auto& element : value) {
    auto comment = fromJSON(element);
    // The comments read so far are dropped with `out`; the caller gets the error alone.
    if (!comment) return comment.error();
    out.push_back(std::move(*comment));
  }
  return out;
}

json KWComment::archive() const {
  json out = json::object();
  kwArchiveCommentContent(*this, out);
  out["totalCommentReplyCount"] = totalCommentReplyCount;
  out["fetchedOffset"] = fetchedOffset;
  json replies = json::array();
  for (const auto& r : replyComments)
    if (r) replies.push_back(r->archive());
  out["replyComments"] = std::move(replies);
  json top = json::array();
  for (const auto& r : topReplyComments)
    if (r) top.push_back(r->archive());
  out["topReplyComments"] = std::move(top);
  return out;
}

KWCommentPtr KWComment::unarchive(const json& a) {
  auto comment = std::make_shared<KWComment>();
  if (!kwUnarchiveCommentContent(a, *comment)) return nullptr;
  // A count that is missing or does not read keeps its default of 0 instead of failing the
  // archive.
  if (auto v = jsonIntegerAt<uint64_t>(a, "totalCommentReplyCount")) comment->totalCommentReplyCount = *v;
  if (auto v = jsonIntegerAt<uint64_t>(a, "fetchedOffset")) comment->fetchedOffset = *v;
  auto readList = [&](const char* key, std::vector<KWCommentReplyPtr>& out) {
    auto it = a.find(key);
    // A missing list, or a member that is not an array, leaves the field empty.
    if (it == a.end() || !it->is_array()) return;
    for (const auto& r : *it)
      if (auto reply = KWCommentReply::unarchive(r)) out.push_back(std::move(reply));
  };
  readList("replyComments", comment->replyComments);
  readList("topReplyComments", comment->topReplyComments);
  return comment;
}

}  // namespace tolvan
