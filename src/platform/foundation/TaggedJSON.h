#pragma once
// Bytes and dates inside JSON values (user defaults, stored dictionaries):
// bytes are {"$data": "<base64>"}, dates are {"$date": <nanoseconds since 1970>}.
// An object of exactly that one key and value type is read as the tagged value.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"

namespace platform {

inline constexpr const char* kTaggedDataKey = "$data";
inline constexpr const char* kTaggedDateKey = "$date";

nlohmann::json taggedData(std::span<const uint8_t> bytes);
nlohmann::json taggedDate(WallTime time);
// nullopt when `value` is not the tagged form (or its base64 is malformed).
std::optional<std::vector<uint8_t>> dataFromTagged(const nlohmann::json& value);
std::optional<WallTime> dateFromTagged(const nlohmann::json& value);

namespace detail {
// Nanoseconds since 1970 of a wall time, and back.
int64_t wallTimeToNanos(WallTime time);
WallTime wallTimeFromNanos(int64_t nanos);
}  // namespace detail

}  // namespace platform
