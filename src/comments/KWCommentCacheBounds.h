#pragma once
// The bounds of the comment manager's files, which would otherwise grow with
// every thread a person ever opened: the statistics store keeps the entries
// updated in the last 30 days, at most 200 of them (the newest), and the
// first-batch files of the user's cache folder the 100 written last, none
// older than 30 days. An entry or file dated in the future (a clock set
// back) counts as new.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

#include "comments/KWCommentThreadStats.h"
#include "platform/foundation/Clock.h"

namespace tolvan {

struct KWCommentCacheBounds {
  std::chrono::seconds maxAge = std::chrono::hours(24 * 30);
  size_t maxStats = 200;
  size_t maxFirstBatches = 100;
};

// Drops what is past the bounds; true when something went.
bool kwBoundCommentStats(KWCommentStatsStore& store, platform::WallTime now,
                         const KWCommentCacheBounds& bounds);

// Deletes the files named `prefix`... in `folder` that are past the bounds;
// the number deleted. Blocks: runs on the file queue. A folder that cannot be
// read deletes nothing.
size_t kwBoundCommentFirstBatchFiles(const std::filesystem::path& folder, const std::string& prefix,
                                     platform::WallTime now, const KWCommentCacheBounds& bounds);

}  // namespace tolvan
