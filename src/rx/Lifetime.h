#pragma once
// A lifetime that an object owns as a member: when the object (and with it the
// Lifetime) is destroyed, the lifetime ends, every signal bound with
// takeUntil(lifetime) completes, and every disposable added to it is disposed.
// Ending is thread-safe and happens once.

#include <functional>
#include <memory>

#include "rx/Disposable.h"

namespace rx {

class Lifetime {
 public:
  class State;

  Lifetime();
  ~Lifetime();  // ends the lifetime
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // Ends it early (e.g. a screen that closes but stays in memory).
  void end() const;
  bool hasEnded() const;
  // Disposes `d` when the lifetime ends (at once if it has).
  void add(const Disposable& d) const;
  // Runs `f` once when the lifetime ends (at once if it has); the returned
  // disposable withdraws it.
  Disposable observeEnd(std::function<void()> f) const { return token().observeEnd(std::move(f)); }

  // A copyable reference that outlives the Lifetime object (used by takeUntil).
  class Token {
   public:
    explicit Token(std::shared_ptr<State> s) : state_(std::move(s)) {}
    Disposable observeEnd(std::function<void()> f) const;

   private:
    std::shared_ptr<State> state_;
  };
  Token token() const { return Token(state_); }

 private:
  std::shared_ptr<State> state_;
};

// Wraps `f(Owner&, args...)` so that it runs only while `owner` is alive and
// never keeps it alive: sig.subscribeNext(rx::weakly(self, [](Self& s, const T& v) {...})).
template <class Owner, class F>
auto weakly(const std::shared_ptr<Owner>& owner, F f) {
  return [w = std::weak_ptr<Owner>(owner), f = std::move(f)](const auto&... args) {
    if (auto o = w.lock()) f(*o, args...);
  };
}

}  // namespace rx
