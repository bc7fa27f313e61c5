#pragma once
// The store keeps ids as signed 64-bit numbers, the protocol as unsigned ones.
// They name the same thing only when they are the same number: a record id
// above 2^63 - 1 names nothing in the store.

#include <cstdint>
#include <limits>
#include <optional>

namespace tolvan {

inline std::optional<std::int64_t> moxStoreIDFromRecordID(std::uint64_t recordID) {
  if (recordID > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
  return static_cast<std::int64_t>(recordID);
}

inline bool moxStoreIDEquals(std::int64_t storeID, std::uint64_t recordID) {
  return moxStoreIDFromRecordID(recordID) == storeID;
}

}  // namespace tolvan
