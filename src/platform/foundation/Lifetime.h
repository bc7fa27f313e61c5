#pragma once
// A lifetime that an object owns as a member: when the object (and with it the
// Lifetime) is destroyed, the lifetime ends and every observation handed to it
// ends too (signals bound with takeUntil/takeDuring complete; subscriptions
// made with subscribe(lifetime, ...) and those added here are disposed).
// Ending is thread-safe and happens once.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/Disposable.h"

namespace platform {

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
  // Takes over `s`: it ends when the lifetime ends (at once if it has).
  void add(Subscription s) const;
  // Runs `f` once when the lifetime ends (at once if it has); the returned
  // disposable withdraws it.
  Disposable observeEnd(std::function<void()> f) const { return token().observeEnd(std::move(f)); }

  // A copyable reference that outlives the Lifetime object (used by takeUntil).
  class Token {
   public:
    explicit Token(std::shared_ptr<State> s) : state_(std::move(s)) {}
    Disposable observeEnd(std::function<void()> f) const;
    // Disposes `d` when the lifetime ends; returns what withdraws that, for
    // `d` to dispose once it ends by itself (so nothing piles up).
    Disposable disposeOnEnd(const Disposable& d) const {
      return observeEnd([d] { d.dispose(); });
    }

   private:
    std::shared_ptr<State> state_;
  };
  Token token() const { return Token(state_); }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
