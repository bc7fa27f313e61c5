/*
 * Turns doubles, JSON numbers and decimal text into 64-bit integers, answering nullopt for input
 * that has no exact value in the target type. The JSON readers look at how the library stored the
 * number and pass floating values to the whole-double converters. The OrText variants divert
 * strings to one from_chars parser and leave other values to the plain readers. Nothing here keeps
 * state or throws on a value of the wrong kind.
 */
#include "platform/foundation/JSONNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// 2^63 and 2^64 are exact doubles; every double below them converts exactly.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

bool isWhole(double d) {
  // trunc(infinity) equals infinity, so the finite test is needed besides the comparison; NaN
  // fails both.
  return std::isfinite(d) && std::trunc(d) == d;
}

template <class T>
std::optional<T> fromDecimalText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  T out = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if constexpr (std::is_unsigned_v<T>) {
    // A sign is refused before parsing, so even "-0" is absent for an unsigned type.
    if (*first == '-') return std::nullopt;
  }
  auto [ptr, ec] = std::from_chars(first, last, out, 10);
  // from_chars stops at the first character it can't use: "12x" yields 12 with ptr at the "x", so
  // the end must be compared as well. A value too large for T comes back through ec.
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return out;
}

}  // namespace

std::optional<int64_t> wholeInt64(double d) {
  // The bounds are uneven because -2^63 is an int64_t and 2^63 is not. Casting a double outside
  // the range is undefined behaviour, so this test must come first.
  if (!isWhole(d) || d < -kTwoTo63 || d >= kTwoTo63) return std::nullopt;
  return static_cast<int64_t>(d);
}

std::optional<uint64_t> wholeUInt64(double d) {
  if (!isWhole(d) || d < 0 || d >= kTwoTo64) return std::nullopt;
  return static_cast<uint64_t>(d);
}

std::optional<int64_t> jsonInt64(const nlohmann::json& value) {
  // Must be tested before is_number_integer(), which is also true for unsigned values: 2^63 read
  // as int64_t would come out negative.
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    if (!std::in_range<int64_t>(u)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) return wholeInt64(value.get<double>());
  return std::nullopt;
}

std::optional<uint64_t> jsonUInt64(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>();
  if (value.is_number_integer()) {
    const auto i = value.get<int64_t>();
    // Unsigned storage was handled above, so this is a signed value, such as a json built from an
    // int; 5 passes and -1 is absent.
    if (i < 0) return std::nullopt;
    return static_cast<uint64_t>(i);
  }
  if (value.is_number_float()) return wholeUInt64(value.get<double>());
  return std::nullopt;
}

std::optional<int64_t> jsonInt64OrText(const nlohmann::json& value) {
  if (value.is_string()) return fromDecimalText<int64_t>(value.get_ref<const std::string&>());
  return jsonInt64(value);
}

std::optional<uint64_t> jsonUInt64OrText(const nlohmann::json& value) {
  if (value.is_string()) return fromDecimalText<uint64_t>(value.get_ref<const std::string&>());
  return jsonUInt64(value);
}

std::optional<uint64_t> decimalUInt64(std::string_view text) {
  return fromDecimalText<uint64_t>(text);
}

const nlohmann::json* jsonMember(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  // The pointer refers into `object`, so it is good only while that value lives and the member
  // stays in place.
  return it == object.end() ? nullptr : &*it;
}

}  // namespace platform
