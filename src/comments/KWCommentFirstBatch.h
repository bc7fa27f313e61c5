#pragma once
// The cached first page of an object's comments: at most 20 comments with at
// most 2 replies each, kept per object on the user's cache disk so a list can
// show comments before its first request returns.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comments/KWComment.h"

namespace tolvan {

class KWCommentFirstBatch {
 public:
  static constexpr size_t kMaxComments = 20;
  static constexpr size_t kMaxReplies = 2;

  const std::vector<KWCommentPtr>& commentArr() const { return commentArr_; }
  const std::optional<platform::WallTime>& lastUpdated() const { return lastUpdated_; }
  void setLastUpdated(std::optional<platform::WallTime> date) { lastUpdated_ = date; }

  // Keeps copies of the first 20 comments, each with at most its first 2
  // replies; whether the ids (in order) differ from the stored list. A change
  // of text or counts alone is not a change.
  bool updateWithCommentArr(const std::vector<KWCommentPtr>& comments);
  bool canAddMoreComments() const { return commentArr_.size() < kMaxComments; }

  std::string archive() const;
  // Null for bytes that do not read (the file is then as good as absent);
  // comments that do not read are left out.
  static std::optional<KWCommentFirstBatch> unarchive(std::string_view bytes);

 private:
  std::vector<KWCommentPtr> commentArr_;
  std::optional<platform::WallTime> lastUpdated_;
};

}  // namespace tolvan
