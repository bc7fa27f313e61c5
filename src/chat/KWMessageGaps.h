#pragma once
// Holes in a chat's server message ids, which count up by one per message:
// the ranges the server can resend. A range a+1 ... b-1 between two known ids
// a < b exists only when b > a + 1; neighbours, equal ids and ids out of order
// make none.

#include <cstdint>
#include <optional>
#include <vector>

#include "store/KWChatObjectID.h"

namespace tolvan {

struct KWMessageIDRange {
  uint64_t start = 0;  // inclusive
  uint64_t end = 0;    // inclusive
  bool operator==(const KWMessageIDRange&) const = default;
};

// The ids strictly between `low` and `high`; none unless high > low + 1.
std::optional<KWMessageIDRange> kwRangeBetween(uint64_t low, uint64_t high);

// The holes of a page of stored ids below an offset, walking from the
// highest id down: `offsetID` 0 starts without a check against the offset,
// and an id of 0 (a message not yet accepted) ends the walk.
std::vector<KWMessageIDRange> kwGapRanges(uint64_t offsetID, std::vector<uint64_t> pageIDs);

// The ids a chat's newest verified message jumped over in one batch:
// `verifiedBefore` is that id before the batch (0: the chat had none, and
// its history is left to paging), `arrived` the ids the batch brought. The
// ids above `verifiedBefore` that did not arrive, newest first, at most
// `maxCount` of them (a jump of a million ids asks for the newest only).
std::vector<uint64_t> kwSkippedIDs(uint64_t verifiedBefore, std::vector<uint64_t> arrived, size_t maxCount);

// Sorted ids as runs of consecutive ids, each at most `maxLength` long
// (below 1 counts as 1).
std::vector<KWMessageIDRange> kwRangesOfIDs(std::vector<uint64_t> ids, uint64_t maxLength);

}  // namespace tolvan
