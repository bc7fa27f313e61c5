#pragma once
// A hot signal that is also fed by hand: sendNext/sendError/sendCompleted
// reach every current subscriber. A subscriber that comes after the terminal
// event gets that event at once. Thread-safe; events are delivered on the
// sender's thread, outside the subject's lock. Debug builds check that one
// thread feeds it (the main loop, as a rule); a subject that relays events from
// several threads is made with anyThread().

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "rx/ObserverList.h"
#include "rx/Signal.h"

namespace rx {

template <class T>
class Subject {
 public:
  Subject() : state_(std::make_shared<State>()) { state_->anySender = false; }
  // A subject that any thread may feed (events still reach each subscriber one
  // at a time).
  static Subject anyThread() {
    Subject s;
    s.state_->anySender = true;
    return s;
  }

  void sendNext(const T& v) const {
    state_->checkSender();
    auto list = state_->snapshot();  // keeps every subscriber alive while it runs
    for (const auto& [id, s] : *list) s.sendNext(v);
  }
  void sendError(const Error& e) const {
    state_->checkSender();
    for (const auto& [id, s] : state_->end(e)) s.sendError(e);
  }
  void sendCompleted() const {
    state_->checkSender();
    for (const auto& [id, s] : state_->end(std::nullopt)) s.sendCompleted();
  }
  // Feeds this subject from a signal: sig.subscribeObserver(subject.observer()).
  Observer<T> observer() const {
    return {[self = *this](const T& v) { self.sendNext(v); },
            [self = *this](const Error& e) { self.sendError(e); }, [self = *this] { self.sendCompleted(); }};
  }
  Signal<T> signal() const {
    return Signal<T>::create([state = state_](const Subscriber<T>& s) {
      auto added = state->add(s);
      if (auto* ending = std::get_if<std::optional<Error>>(&added)) {
        s.sendTerminal(*ending);
        return Disposable();
      }
      return std::get<Disposable>(added);
    });
  }
  size_t subscriberCount() const { return state_->size(); }

 private:
  // The ending is the error, or nullopt for completion.
  using State = detail::ObserverList<Subscriber<T>, std::optional<Error>>;
  std::shared_ptr<State> state_;
};

}  // namespace rx
