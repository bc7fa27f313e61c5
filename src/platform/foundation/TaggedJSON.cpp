/*
 * Wraps bytes and wall times in one-key JSON objects and reads them back. The readers check the
 * shape, the key and the value type before they convert anything.
 */
#include "platform/foundation/TaggedJSON.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Encoding.h"

namespace platform {

namespace detail {

int64_t wallTimeToNanos(WallTime time) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

WallTime wallTimeFromNanos(int64_t nanos) {
  // The cast drops the remainder if WallTime ticks are coarser than a nanosecond.
  return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::nanoseconds(nanos)));
}

}  // namespace detail

nlohmann::json taggedData(std::span<const uint8_t> bytes) {
  return nlohmann::json{{kTaggedDataKey, base64Encode(bytes)}};
}

nlohmann::json taggedDate(WallTime time) {
  return nlohmann::json{{kTaggedDateKey, detail::wallTimeToNanos(time)}};
}

std::optional<std::vector<uint8_t>> dataFromTagged(const nlohmann::json& value) {
  // An object with a second key is ordinary data, even if one key matches.
  if (!value.is_object() || value.size() != 1) return std::nullopt;
  auto it = value.find(kTaggedDataKey);
  if (it == value.end() || !it->is_string()) return std::nullopt;
  return base64Decode(it->get_ref<const std::string&>());
}

std::optional<WallTime> dateFromTagged(const nlohmann::json& value) {
  if (!value.is_object() || value.size() != 1) return std::nullopt;
  auto it = value.find(kTaggedDateKey);
  if (it == value.end() || !it->is_number_integer()) return std::nullopt;
  // Non-negative integers parse as unsigned; 9223372036854775808, one above INT64_MAX, would turn
  // negative in get<int64_t>().
  if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
  return detail::wallTimeFromNanos(it->get<int64_t>());
}

}  // namespace platform
