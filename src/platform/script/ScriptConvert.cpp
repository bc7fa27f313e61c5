/*
 * Checks the JSON type before reading, so a wrong type gives an empty optional instead of the
 * exception that nlohmann's get would throw; the integer readers and the member lookup leave that
 * work to the foundation's JSON helpers.
 */
#include "platform/script/ScriptConvert.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/foundation/JSONNumbers.h"

namespace platform::script {

std::optional<uint32_t> toUInt32(const nlohmann::json& value) {
  return platform::jsonInteger<uint32_t>(value);
}
std::optional<int32_t> toInt32(const nlohmann::json& value) {
  return platform::jsonInteger<int32_t>(value);
}
std::optional<uint64_t> toUInt64(const nlohmann::json& value) {
  return platform::jsonUInt64(value);
}
std::optional<int64_t> toInt64(const nlohmann::json& value) {
  return platform::jsonInt64(value);
}
std::optional<double> toDouble(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // A json value built in C++ can hold NaN or infinity, which the type check alone lets through.
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}
std::optional<bool> toBool(const nlohmann::json& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}
std::optional<std::string> toString(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}
std::optional<platform::Color> toColor(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  // front() needs a non-empty text, so emptiness is tested first. A text such as "fff", without
  // the #, stops here and never reaches the hex parser.
  if (text.empty() || text.front() != '#') return std::nullopt;
  return platform::Color::fromHex(text);
}
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  return platform::jsonMember(object, key);
}

}  // namespace platform::script
