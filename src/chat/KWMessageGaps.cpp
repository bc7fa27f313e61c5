#include "chat/KWMessageGaps.h"

#include <algorithm>

namespace tolvan {

std::optional<KWMessageIDRange> kwRangeBetween(uint64_t low, uint64_t high) {
  if (high <= low || high - low < 2) return std::nullopt;
  return KWMessageIDRange{low + 1, high - 1};
}

std::vector<KWMessageIDRange> kwGapRanges(uint64_t offsetID, std::vector<uint64_t> pageIDs) {
  // A pending message (id 0) ends the walk where it would stand: below every accepted id.
  std::sort(pageIDs.begin(), pageIDs.end(), std::greater<>());
  std::vector<KWMessageIDRange> ranges;
  uint64_t high = offsetID;
  for (uint64_t id : pageIDs) {
    if (id == 0) break;
    if (high != 0)
      if (auto range = kwRangeBetween(id, high)) ranges.push_back(*range);
    high = id;
  }
  return ranges;
}

std::vector<uint64_t> kwSkippedIDs(uint64_t verifiedBefore, std::vector<uint64_t> arrived, size_t maxCount) {
  std::vector<uint64_t> skipped;
  if (verifiedBefore == 0) return skipped;
  std::sort(arrived.begin(), arrived.end(), std::greater<>());
  arrived.erase(std::unique(arrived.begin(), arrived.end()), arrived.end());
  // Walk down from the highest arrival to the old mark, collecting what is
  // neither arrived nor at or below the mark.
  for (size_t i = 0; i < arrived.size() && arrived[i] > verifiedBefore && skipped.size() < maxCount; ++i) {
    const uint64_t low = i + 1 < arrived.size() ? std::max(arrived[i + 1], verifiedBefore) : verifiedBefore;
    for (uint64_t id = arrived[i] - 1; id > low && skipped.size() < maxCount; --id) skipped.push_back(id);
  }
  return skipped;
}

std::vector<KWMessageIDRange> kwRangesOfIDs(std::vector<uint64_t> ids, uint64_t maxLength) {
  maxLength = std::max<uint64_t>(maxLength, 1);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<KWMessageIDRange> ranges;
  for (uint64_t id : ids) {
    if (!ranges.empty() && ranges.back().end + 1 == id && id - ranges.back().start < maxLength)
      ranges.back().end = id;
    else
      ranges.push_back({id, id});
  }
  return ranges;
}

}  // namespace tolvan
