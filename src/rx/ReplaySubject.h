#pragma once
// A subject that remembers: a new subscriber first receives the kept values
// (all of them, or the latest `capacity`) and the terminal event if there was
// one, then the live events. Events are delivered under the subject's
// (recursive) lock so that replayed and live values never interleave.

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "rx/Signal.h"

namespace rx {

template <class T>
class ReplaySubject {
 public:
  static constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();
  explicit ReplaySubject(size_t capacity = kUnbounded) : state_(std::make_shared<State>(capacity)) {}

  void sendNext(const T& v) const {
    std::lock_guard lock(state_->mutex);
    if (state_->terminated) return;
    state_->values.push_back(v);
    ++state_->sent;
    if (state_->values.size() > state_->capacity) state_->values.pop_front();
    auto list = state_->subscribers;  // a callback may subscribe or leave meanwhile
    for (const auto& [id, s] : list) s.sendNext(v);
  }
  void sendError(const Error& e) const { state_->terminate(e); }
  void sendCompleted() const { state_->terminate(std::nullopt); }
  Observer<T> observer() const {
    return {[self = *this](const T& v) { self.sendNext(v); }, [self = *this](const Error& e) { self.sendError(e); },
            [self = *this] { self.sendCompleted(); }};
  }
  Signal<T> signal() const {
    return Signal<T>::create([state = state_](const Subscriber<T>& s) { return state->add(s); });
  }

 private:
  using List = std::vector<std::pair<uint64_t, Subscriber<T>>>;
  struct State : std::enable_shared_from_this<State> {
    explicit State(size_t cap) : capacity(cap == 0 ? 1 : cap) {}
    std::recursive_mutex mutex;
    size_t capacity;
    std::deque<T> values;
    List subscribers;
    bool terminated = false;
    std::optional<Error> error;
    uint64_t nextId = 1;
    uint64_t sent = 0;  // values ever sent; values holds the last of them

    void terminate(std::optional<Error> e) {
      std::lock_guard lock(mutex);
      if (terminated) return;
      terminated = true;
      error = e;
      List list = std::move(subscribers);
      subscribers.clear();
      for (const auto& [id, s] : list) s.sendTerminal(e);
    }
    Disposable add(const Subscriber<T>& s) {
      std::lock_guard lock(mutex);
      // By count, not by iterator: a callback may send more (or push old values out) meanwhile.
      for (uint64_t i = sent - values.size(); i < sent; ++i) {
        if (s.isDisposed()) return Disposable();
        i = std::max(i, sent - values.size());
        T v = values[i - (sent - values.size())];
        s.sendNext(v);
      }
      if (terminated) {
        s.sendTerminal(error);
        return Disposable();
      }
      uint64_t id = nextId++;
      subscribers.emplace_back(id, s);
      return Disposable::action([weak = this->weak_from_this(), id] {
        if (auto self = weak.lock()) {
          std::lock_guard lock(self->mutex);
          std::erase_if(self->subscribers, [id](const auto& p) { return p.first == id; });
        }
      });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace rx
