/*
 * Converts single JSON values to the member types that KWJSONFields<T> reads, one overload per
 * type. Each checks the value's kind, writes `out` only on success and returns false otherwise,
 * upon which read() refuses the whole object.
 */
#include "util/KWJSONFields.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {

namespace {

// T comes from the caller's `out`, so the range checked is that of the member itself.
template <class T>
bool integer(const nlohmann::json& value, T& out) {
  auto converted = jsonInteger<T>(value);
  if (!converted) return false;
  out = *converted;
  return true;
}

}  // namespace

bool kwJSONFieldValue(const nlohmann::json& value, int32_t& out) {
  return integer(value, out);
}
bool kwJSONFieldValue(const nlohmann::json& value, uint32_t& out) {
  return integer(value, out);
}
bool kwJSONFieldValue(const nlohmann::json& value, int64_t& out) {
  return integer(value, out);
}
bool kwJSONFieldValue(const nlohmann::json& value, uint64_t& out) {
  return integer(value, out);
}

bool kwJSONFieldValue(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool kwJSONFieldValue(const nlohmann::json& value, double& out) {
  // Whole numbers pass as well, 49 becoming 49.0; the finite check keeps infinities and NaN out of
  // the members.
  if (!value.is_number() || !std::isfinite(value.get<double>())) return false;
  out = value.get<double>();
  return true;
}

bool kwJSONFieldValue(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

bool kwJSONFieldValue(const nlohmann::json& value, platform::Color& out) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  // The "#" is demanded before the parser is asked, so "1B1E2B" is refused whatever fromHex()
  // would accept.
  if (text.empty() || text.front() != '#') return false;
  auto color = platform::Color::fromHex(text);
  if (!color) return false;
  out = *color;
  return true;
}

const nlohmann::json* kwJSONFieldAt(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = jsonMember(object, key);
  // Null is folded into absent here, so a required key holding null refuses the object while an
  // optional one keeps its default.
  return value && !value->is_null() ? value : nullptr;
}

bool kwJSONIsObject(const nlohmann::json& value) {
  return value.is_object();
}

}  // namespace tolvan
