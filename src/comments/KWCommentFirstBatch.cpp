/*
 * Keeps a short, trimmed copy of an object's comments and converts it to and from JSON text. The
 * caps on comments are applied both when the list is updated and when an archive is read.
 */
#include "comments/KWCommentFirstBatch.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"

namespace tolvan {

using nlohmann::json;

bool KWCommentFirstBatch::updateWithCommentArr(const std::vector<KWCommentPtr>& comments) {
  std::vector<KWCommentPtr> next;
  for (const auto& c : comments) {
    if (next.size() == kMaxComments) break;
    // Skipped nulls do not use up a place among the 20.
    if (!c) continue;
    auto copy = c->copy();
    // The trim works on the copy, so the caller's comment keeps its full list of replies.
    if (copy->replyComments.size() > kMaxReplies) copy->replyComments.resize(kMaxReplies);
    next.push_back(std::move(copy));
  }
  bool changed = next.size() != commentArr_.size();
  // Indexing commentArr_ is in range because a difference in size already ends the loop.
  for (size_t i = 0; !changed && i < next.size(); ++i)
    changed = !sameComment(next[i].get(), commentArr_[i].get());
  // Stored even when the ids match, so newer text and counts replace the old ones.
  commentArr_ = std::move(next);
  return changed;
}

std::string KWCommentFirstBatch::archive() const {
  json comments = json::array();
  for (const auto& c : commentArr_)
    if (c) comments.push_back(c->archive());
  json out = {{"commentArr", std::move(comments)}};
  if (lastUpdated_) out["lastUpdated"] = kwCommentSecondsOf(*lastUpdated_);
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<KWCommentFirstBatch> KWCommentFirstBatch::unarchive(std::string_view bytes) {
  auto doc = platform::parseBoundedJSON(bytes, 32);
  if (!doc || !doc->is_object()) return std::nullopt;
  KWCommentFirstBatch batch;
  if (auto it = doc->find("commentArr"); it != doc->end() && it->is_array())
    for (const auto& c : *it) {
      if (batch.commentArr_.size() == kMaxComments) break;
      if (auto comment = KWComment::unarchive(c)) batch.commentArr_.push_back(std::move(comment));
    }
  if (auto it = doc->find("lastUpdated"); it != doc->end()) batch.lastUpdated_ = kwCommentTimeFromJSON(*it);
  return batch;
}

}  // namespace tolvan
