/*
 * Stores exactly one outcome and leaves it to the caller to test ok() before reading value() or
 * error(). The asserts behind that rule disappear when NDEBUG is defined.
 */
#pragma once
// A value or the error that prevented it, the return type of operations that
// can fail. Result<void> carries only success or an error.

#include <cassert>
#include <optional>
#include <utility>
#include <variant>

#include "platform/foundation/Error.h"

namespace platform {

template <class T>
class [[nodiscard]] Result {
 public:
  // Implicit, so a function can return either a T or an Error directly. The fixed index, 0 for a
  // value and 1 for an error, is what ok() reads.
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(v_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(v_);
  }
  // Lets a temporary's value be moved out instead of copied.
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(v_));
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const Error& error() const {
    assert(!ok());
    return std::get<1>(v_);
  }
  // Copies the value, and the fallback argument is evaluated even on success.
  template <class U>
  T valueOr(U&& fallback) const& {
    return ok() ? value() : static_cast<T>(std::forward<U>(fallback));
  }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  // No stored error means success.
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const {
    assert(!ok());
    return *error_;
  }

 private:
  std::optional<Error> error_;
};

}  // namespace platform
