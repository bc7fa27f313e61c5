#pragma once
// Whole numbers read from outside JSON (server replies, pushed frames, files).
// A value that is not a whole number, or does not fit the field's type, is
// absent: it is never cast, so 1e300, -1 for an unsigned field, 2^64 or 1.5
// never turn into a wrapped or truncated id. Every JSON reader that converts
// a number to an integer field reads it through these.

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// A double that is a whole number inside the type's range; absent otherwise
// (NaN, infinities, fractions, 1e300, 2^64).
std::optional<int64_t> wholeInt64(double value);
std::optional<uint64_t> wholeUInt64(double value);

// From a JSON number only (integers, and floating values that are whole).
std::optional<int64_t> jsonInt64(const nlohmann::json& value);
std::optional<uint64_t> jsonUInt64(const nlohmann::json& value);
// Also from a text of decimal digits with an optional leading "-" (ids that
// some services send as strings); nothing else in the text.
std::optional<int64_t> jsonInt64OrText(const nlohmann::json& value);
std::optional<uint64_t> jsonUInt64OrText(const nlohmann::json& value);
// A text of decimal digits only (a path segment, a query value): absent for
// anything else, a sign included, or a value past 2^64 - 1.
std::optional<uint64_t> decimalUInt64(std::string_view text);
// The member `key` of an object; absent when the value is not an object or
// has no such member.
const nlohmann::json* jsonMember(const nlohmann::json& object, std::string_view key);

// Narrowed to T (any integer type but bool); absent when out of T's range.
template <class T>
std::optional<T> jsonInteger(const nlohmann::json& value) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if constexpr (std::is_signed_v<T>) {
    auto v = jsonInt64(value);
    if (!v || !std::in_range<T>(*v)) return std::nullopt;
    return static_cast<T>(*v);
  } else {
    auto v = jsonUInt64(value);
    if (!v || !std::in_range<T>(*v)) return std::nullopt;
    return static_cast<T>(*v);
  }
}

template <class T>
std::optional<T> jsonIntegerOrText(const nlohmann::json& value) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if constexpr (std::is_signed_v<T>) {
    auto v = jsonInt64OrText(value);
    if (!v || !std::in_range<T>(*v)) return std::nullopt;
    return static_cast<T>(*v);
  } else {
    auto v = jsonUInt64OrText(value);
    if (!v || !std::in_range<T>(*v)) return std::nullopt;
    return static_cast<T>(*v);
  }
}

template <class T>
std::optional<T> jsonIntegerAt(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* v = jsonMember(object, key);
  return v ? jsonInteger<T>(*v) : std::nullopt;
}

template <class T>
std::optional<T> jsonIntegerOrTextAt(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* v = jsonMember(object, key);
  return v ? jsonIntegerOrText<T>(*v) : std::nullopt;
}

}  // namespace platform
