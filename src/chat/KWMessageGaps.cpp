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

}  // namespace tolvan
