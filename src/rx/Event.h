#pragma once
// One event of a signal producer or hot signal, as a value (materialize,
// on(event), test recordings): value*, then one of failed, completed or
// interrupted.

#include <optional>
#include <utility>

#include "rx/Result.h"

namespace rx {

template <class T, class E = platform::Error>
struct Event {
  enum class Kind { value, failed, completed, interrupted };

  static Event ofValue(T v) { return Event{Kind::value, std::move(v), std::nullopt}; }
  static Event ofFailure(E e) { return Event{Kind::failed, std::nullopt, std::move(e)}; }
  static Event completion() { return Event{Kind::completed, std::nullopt, std::nullopt}; }
  static Event interruption() { return Event{Kind::interrupted, std::nullopt, std::nullopt}; }

  bool isTerminal() const { return kind != Kind::value; }
  bool operator==(const Event&) const = default;

  Kind kind;
  std::optional<T> value;  // with Kind::value
  std::optional<E> error;  // with Kind::failed
};

}  // namespace rx
