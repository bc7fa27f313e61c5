#pragma once
// A subject that remembers: a new subscriber first receives the kept values
// (all of them, or the latest `capacity`) and the terminal event if there was
// one, then the live events. Events are delivered under the subject's
// (recursive) lock so that replayed and live values never interleave. Debug
// builds check that one thread feeds it, unless it was made with anyThread().

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/DebugChecks.h"
#include "rx/Signal.h"

namespace rx {

template <class T>
class ReplaySubject {
 public:
  static constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();
  explicit ReplaySubject(size_t capacity = kUnbounded) : state_(std::make_shared<State>(capacity)) {}
  // A replay subject that any thread may feed.
  static ReplaySubject anyThread(size_t capacity = kUnbounded) {
    ReplaySubject s(capacity);
    s.state_->anySender = true;
    return s;
  }

  void sendNext(const T& v) const {
    checkSender();
    state_->next(v);
  }
  void sendError(const Error& e) const {
    checkSender();
    state_->terminate(e);
  }
  void sendCompleted() const {
    checkSender();
    state_->terminate(std::nullopt);
  }
  Observer<T> observer() const {
    return {[self = *this](const T& v) { self.sendNext(v); },
            [self = *this](const Error& e) { self.sendError(e); }, [self = *this] { self.sendCompleted(); }};
  }
  Signal<T> signal() const {
    return Signal<T>::create([state = state_](const Subscriber<T>& s) { return state->add(s); });
  }
  size_t subscriberCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->subscribers.size();
  }

 private:
  void checkSender() const {
    TOLVAN_DEBUG_CHECK(state_->anySender || state_->senders.calledOnValidSequence(),
                       "a subject is fed from one thread (make it with anyThread() to feed it from several)");
  }

  // One subscriber; while `replaying`, live events go to its backlog.
  struct Entry {
    uint64_t id;
    Subscriber<T> s;
    bool replaying = true;
    std::deque<T> backlog;
    std::optional<std::optional<Error>> ending;  // a terminal event that came while replaying
  };
  using List = std::vector<std::shared_ptr<Entry>>;
  struct State : std::enable_shared_from_this<State> {
    explicit State(size_t cap) : capacity(cap == 0 ? 1 : cap) {}
    std::mutex mutex;
    size_t capacity;
    std::deque<T> values;
    List subscribers;
    bool terminated = false;
    std::optional<Error> error;
    uint64_t nextId = 1;
    bool anySender = false;
    platform::SequenceChecker senders;

    void next(const T& v) {
      List live;
      {
        std::lock_guard lock(mutex);
        if (terminated) return;
        values.push_back(v);
        if (values.size() > capacity) values.pop_front();
        live.reserve(subscribers.size());
        for (const auto& e : subscribers) {
          if (e->replaying) {
            e->backlog.push_back(v);
          } else {
            live.push_back(e);
          }
        }
      }
      for (const auto& e : live) e->s.sendNext(v);
    }
    void terminate(std::optional<Error> err) {
      List live;
      {
        std::lock_guard lock(mutex);
        if (terminated) return;
        terminated = true;
        error = err;
        for (auto& e : subscribers) {
          if (e->replaying) {
            e->ending = err;
          } else {
            live.push_back(e);
          }
        }
        subscribers.clear();
      }
      for (const auto& e : live) e->s.sendTerminal(err);
    }
    Disposable add(const Subscriber<T>& s) {
      auto entry = std::make_shared<Entry>(Entry{0, s, true, {}, {}});
      std::deque<T> replay;
      std::optional<std::optional<Error>> ending;
      {
        std::lock_guard lock(mutex);
        replay = values;
        if (terminated) {
          ending = error;
        } else {
          entry->id = nextId++;
          subscribers.push_back(entry);
        }
      }
      // Outside the lock: a callback may send more meanwhile (into the backlog).
      while (true) {
        for (const T& v : replay) {
          if (s.isDisposed()) break;
          s.sendNext(v);
        }
        std::lock_guard lock(mutex);
        if (entry->backlog.empty()) {
          entry->replaying = false;
          if (!ending) ending = std::exchange(entry->ending, std::nullopt);
          break;
        }
        replay = std::exchange(entry->backlog, {});
      }
      if (ending) {
        s.sendTerminal(*ending);
        return Disposable();
      }
      return Disposable::action([weak = this->weak_from_this(), id = entry->id] {
        if (auto self = weak.lock()) {
          std::shared_ptr<Entry> removed;  // released outside the lock
          std::lock_guard lock(self->mutex);
          for (auto it = self->subscribers.begin(); it != self->subscribers.end(); ++it) {
            if ((*it)->id == id) {
              removed = std::move(*it);
              self->subscribers.erase(it);
              break;
            }
          }
        }
      });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace rx
