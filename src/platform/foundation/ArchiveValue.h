#pragma once
// Any value a keyed archive holds: null, bool, signed and unsigned integers,
// doubles, strings, bytes, dates, arrays, dictionaries with string keys,
// JSON values and archivable objects. Used for archive roots and for
// properties that are collections (KeyedArchiver::encodeValue,
// KeyedUnarchiver::decodeValue).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Clock.h"

namespace platform {

class ArchiveValue {
 public:
  using Array = std::vector<ArchiveValue>;
  using Dictionary = std::map<std::string, ArchiveValue>;
  using Bytes = std::vector<uint8_t>;
  using Object = std::shared_ptr<Archivable>;
  using JSON = std::shared_ptr<const nlohmann::json>;
  using Storage = std::variant<std::nullptr_t, bool, int64_t, uint64_t, double, std::string, Bytes, WallTime,
                               Array, Dictionary, JSON, Object>;

  ArchiveValue() : v_(nullptr) {}
  ArchiveValue(std::nullptr_t) : v_(nullptr) {}
  ArchiveValue(bool b) : v_(b) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) ArchiveValue(I i) : v_(integer(i)) {}
  ArchiveValue(double d) : v_(d) {}
  ArchiveValue(const char* s) : v_(std::string(s)) {}
  ArchiveValue(std::string_view s) : v_(std::string(s)) {}
  ArchiveValue(std::string s) : v_(std::move(s)) {}
  ArchiveValue(Bytes b) : v_(std::move(b)) {}
  ArchiveValue(WallTime t) : v_(t) {}
  ArchiveValue(Array a) : v_(std::move(a)) {}
  ArchiveValue(Dictionary d) : v_(std::move(d)) {}
  template <class T>
  requires std::derived_from<T, Archivable> ArchiveValue(std::shared_ptr<T> object)
      : v_(object ? Storage(Object(std::move(object))) : Storage(nullptr)) {}
  // A JSON value, stored as such (not converted to arrays and dictionaries).
  static ArchiveValue fromJSON(const nlohmann::json& value);

  const Storage& storage() const { return v_; }
  bool isNull() const { return std::holds_alternative<std::nullptr_t>(v_); }
  // The value if it holds a T (one of Storage's types), else null.
  template <class T>
  const T* as() const {
    return std::get_if<T>(&v_);
  }
  // The object if it is one of class T, else null.
  template <class T>
  std::shared_ptr<T> objectAs() const {
    auto* o = std::get_if<Object>(&v_);
    return o ? std::dynamic_pointer_cast<T>(*o) : nullptr;
  }

 private:
  template <class I>
  static Storage integer(I i) {
    if constexpr (std::is_signed_v<I>) {
      return Storage(static_cast<int64_t>(i));
    } else {
      return Storage(static_cast<uint64_t>(i));
    }
  }
  Storage v_;
};

}  // namespace platform
