#pragma once
// One Forum V2 thread list: which forum, which kind of list, which extras and
// row details to show, the empty-state picture, and the threads received so
// far in arrival order, each thread (forum id + thread id) at most once. A
// later batch that repeats a listed thread leaves the listed copy in place;
// a refresh resets the threads before its first batch. No requests here: the
// datasource fills the logic batch by batch.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "forumv2/ForumV2CacheKeys.h"
#include "forumv2/ForumV2Thread.h"
#include "forumv2/ForumV2ThreadList.h"
#include "forumv2/ForumV2ViewType.h"

namespace tolvan {

class ForumV2ThreadListLogic {
 public:
  static constexpr uint64_t kBatchSize = 20;

  ForumV2ThreadListLogic(uint64_t forumID, ForumV2ThreadListType type, uint32_t emptyViewType,
                         uint32_t options)
      : type_(std::move(type)), forumID_(forumID), emptyViewType_(emptyViewType), options_(options) {}

  const ForumV2ThreadListType& type() const { return type_; }
  uint64_t forumID() const { return forumID_; }
  uint32_t emptyViewType() const { return emptyViewType_; }
  uint32_t options() const { return options_; }
  bool has(uint32_t option) const { return (options_ & option) == option; }

  const std::vector<ForumV2Thread>& threads() const { return threads_; }
  const std::optional<ForumV2ThreadList>& lastBatch() const { return lastBatch_; }
  const std::optional<std::string>& sectionTitle() const { return sectionTitle_; }
  void setSectionTitle(std::optional<std::string> title) { sectionTitle_ = std::move(title); }

  void appendBatch(const ForumV2ThreadList& batch);
  void resetThreads();
  void removeThreads(const std::vector<ForumV2Thread>& threads);

 private:
  ForumV2ThreadListType type_;
  uint64_t forumID_;
  uint32_t emptyViewType_;
  uint32_t options_;
  std::vector<ForumV2Thread> threads_;
  std::unordered_map<ForumV2Thread, size_t, ForumV2ThreadHash> index_;
  std::optional<std::string> sectionTitle_;
  std::optional<ForumV2ThreadList> lastBatch_;
};

}  // namespace tolvan
