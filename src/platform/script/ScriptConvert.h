#pragma once
// The runtime's value converter: script values to native options. Numbers
// become integers only when whole and inside the target's range (never
// wrapped or rounded); colours are "#RGB", "#RRGGBB" or "#RRGGBBAA" texts.
// A value that does not convert is absent.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Color.h"

namespace platform::script {

std::optional<uint32_t> toUInt32(const nlohmann::json& value);
std::optional<int32_t> toInt32(const nlohmann::json& value);
std::optional<uint64_t> toUInt64(const nlohmann::json& value);
std::optional<int64_t> toInt64(const nlohmann::json& value);
std::optional<double> toDouble(const nlohmann::json& value);
std::optional<bool> toBool(const nlohmann::json& value);
std::optional<std::string> toString(const nlohmann::json& value);
std::optional<platform::Color> toColor(const nlohmann::json& value);
// The member of an object, or null for a value that is not an object or lacks it.
const nlohmann::json* member(const nlohmann::json& object, const char* key);

}  // namespace platform::script
