#pragma once
// The outcome of a producer's work: a value, or the failure E that prevented
// it. E defaults to platform::Error; producers that cannot fail use NoError.

#include <cassert>
#include <optional>
#include <utility>
#include <variant>

#include "platform/foundation/Error.h"

namespace rx {

// The failure type of producers that cannot fail: it has no values, so a
// failed event of such a producer cannot be built.
struct NoError {
  NoError() = delete;
  bool operator==(const NoError&) const = default;
};

template <class T, class E = platform::Error>
class Result {
 public:
  using Value = T;
  using Failure = E;

  static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
  static Result failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const {
    assert(ok());
    return std::get<0>(v_);
  }
  const E& error() const {
    assert(!ok());
    return std::get<1>(v_);
  }
  std::optional<T> valueIfOk() const { return ok() ? std::optional<T>(value()) : std::nullopt; }
  std::optional<E> errorIfFailed() const { return ok() ? std::nullopt : std::optional<E>(error()); }
  T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

  bool operator==(const Result&) const = default;

 private:
  template <size_t I, class A>
  Result(std::in_place_index_t<I> i, A&& a) : v_(i, std::forward<A>(a)) {}
  std::variant<T, E> v_;
};

}  // namespace rx
