#pragma once
// The statistics of one commentable object, and the stored entry the manager
// keeps per object (the statistics with the time they were fetched). Stats
// are reference objects: a holder (the entry bar) may follow the manager's
// updates of its object (KWCommentUpdates).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Result.h"

namespace tolvan {

class KWCommentThreadStats;
using KWCommentThreadStatsPtr = std::shared_ptr<KWCommentThreadStats>;

class KWCommentThreadStats {
 public:
  std::string objectID;
  uint64_t likesCount = 0;
  uint64_t commentCount = 0;
  uint64_t commentAndReplyCount = 0;
  bool didSelfLike = false;

  // Copies the counts and the like flag; the object id stays.
  void updateWithStats(const KWCommentThreadStats& other);
  KWCommentThreadStatsPtr copy() const { return std::make_shared<KWCommentThreadStats>(*this); }

  // The whole "objects/stats/get/" reply ("obj_id", "likes", "comments",
  // "comments_and_replies", "self_like"); a count that is not a whole
  // unsigned number fails it.
  static platform::Result<KWCommentThreadStatsPtr> fromJSON(const nlohmann::json& object);
  nlohmann::json archive() const;
  static KWCommentThreadStatsPtr unarchive(const nlohmann::json& archive);
};

struct KWCommentThreadStatsUpdateObject {
  KWCommentThreadStatsPtr stats;
  platform::WallTime updateDate{};
};

using KWCommentStatsStore = std::map<std::string, KWCommentThreadStatsUpdateObject>;

// The statistics file: the whole dictionary, keyed by object id.
std::string kwArchiveCommentStats(const KWCommentStatsStore& store);
// An unreadable file, or entry, reads as none.
KWCommentStatsStore kwUnarchiveCommentStats(std::string_view bytes);

}  // namespace tolvan
