#pragma once
// A hot signal that is also fed by hand: sendNext/sendError/sendCompleted
// reach every current subscriber. A subscriber that comes after the terminal
// event gets that event at once. Thread-safe; events are delivered on the
// sender's thread, outside the subject's lock.

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "rx/Signal.h"

namespace rx {

template <class T>
class Subject {
 public:
  Subject() : state_(std::make_shared<State>()) {}

  void sendNext(const T& v) const {
    auto list = state_->snapshot();  // keeps every subscriber alive while it runs
    for (const auto& [id, s] : *list) s.sendNext(v);
  }
  void sendError(const Error& e) const {
    const List list = state_->terminate(e);
    for (const auto& [id, s] : list) s.sendError(e);
  }
  void sendCompleted() const {
    const List list = state_->terminate(std::nullopt);
    for (const auto& [id, s] : list) s.sendCompleted();
  }
  // Feeds this subject from a signal: sig.subscribeObserver(subject.observer()).
  Observer<T> observer() const {
    return {[self = *this](const T& v) { self.sendNext(v); }, [self = *this](const Error& e) { self.sendError(e); },
            [self = *this] { self.sendCompleted(); }};
  }
  Signal<T> signal() const {
    return Signal<T>::create([state = state_](const Subscriber<T>& s) { return state->add(s); });
  }
  size_t subscriberCount() const { return state_->snapshot()->size(); }

 private:
  using List = std::vector<std::pair<uint64_t, Subscriber<T>>>;
  struct State : std::enable_shared_from_this<State> {
    std::mutex mutex;
    std::shared_ptr<const List> subscribers = std::make_shared<const List>();
    bool terminated = false;
    std::optional<Error> error;
    uint64_t nextId = 1;

    std::shared_ptr<const List> snapshot() {
      std::lock_guard lock(mutex);
      return subscribers;
    }
    List terminate(std::optional<Error> e) {
      std::lock_guard lock(mutex);
      if (terminated) return {};
      terminated = true;
      error = std::move(e);
      List all = *subscribers;
      subscribers = std::make_shared<const List>();
      return all;
    }
    Disposable add(const Subscriber<T>& s) {
      std::unique_lock lock(mutex);
      if (terminated) {
        auto e = error;
        lock.unlock();
        s.sendTerminal(e);
        return Disposable();
      }
      uint64_t id = nextId++;
      auto list = std::make_shared<List>(*subscribers);
      list->emplace_back(id, s);
      subscribers = std::move(list);
      return Disposable::action([weak = this->weak_from_this(), id] {
        if (auto self = weak.lock()) self->remove(id);
      });
    }
    void remove(uint64_t id) {
      std::shared_ptr<const List> old;  // released outside the lock
      std::lock_guard lock(mutex);
      auto list = std::make_shared<List>(*subscribers);
      std::erase_if(*list, [id](const auto& p) { return p.first == id; });
      old = std::exchange(subscribers, std::move(list));
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace rx
