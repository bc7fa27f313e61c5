#pragma once
// Observers of a store's notifications. Adding one returns a token; the
// observation ends when the token is destroyed (or cancelled). Observers may
// add or end observations, their own included, from inside a callback.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::store {

class ObservationToken {
 public:
  ObservationToken() = default;
  explicit ObservationToken(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  ~ObservationToken() { cancel(); }
  ObservationToken(ObservationToken&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = nullptr; }
  ObservationToken& operator=(ObservationToken&& o) noexcept {
    if (this != &o) {
      cancel();
      cancel_ = std::move(o.cancel_);
      o.cancel_ = nullptr;
    }
    return *this;
  }
  ObservationToken(const ObservationToken&) = delete;
  ObservationToken& operator=(const ObservationToken&) = delete;

  void cancel() {
    if (cancel_) {
      auto c = std::move(cancel_);
      cancel_ = nullptr;
      c();
    }
  }
  bool isActive() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <class Arg>
class ObserverList {
 public:
  using Callback = std::function<void(const Arg&)>;

  ObservationToken add(Callback callback) {
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    {
      std::lock_guard lock(state_->mutex);
      state_->entries.push_back(entry);
    }
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Entry> weakEntry = entry;
    return ObservationToken([weakState, weakEntry] {
      auto e = weakEntry.lock();
      if (!e) return;
      e->active = false;
      if (auto s = weakState.lock()) {
        std::lock_guard lock(s->mutex);
        std::erase(s->entries, e);
      }
    });
  }

  // Calls every observer that is still active when its turn comes.
  void notify(const Arg& arg) const {
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
      std::lock_guard lock(state_->mutex);
      snapshot = state_->entries;
    }
    for (const auto& e : snapshot) {
      if (e->active) e->callback(arg);
    }
  }

  bool empty() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries.empty();
  }

 private:
  struct Entry {
    Callback callback;
    std::atomic<bool> active{true};
  };
  struct State {
    std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform::store
