#pragma once
// A list of observers of one kind of event. Adding one returns the
// Subscription that owns it. Notifying calls a snapshot of the list, so
// observers may add or end observations, their own included, from inside a
// callback: one ended during a notification is not called again by it, one
// added waits for the next notification. The list may be destroyed while it
// notifies, and a Subscription may outlive its list.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Disposable.h"

namespace platform {

template <class... Args>
class ObserverList {
 public:
  using Callback = std::function<void(const Args&...)>;

  [[nodiscard]] Subscription add(Callback callback) {
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    {
      std::lock_guard lock(state_->mutex);
      state_->entries.push_back(entry);
    }
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Entry> weakEntry = entry;
    return Subscription::action([weakState, weakEntry] {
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
  void notify(const Args&... args) const {
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
      std::lock_guard lock(state_->mutex);
      snapshot = state_->entries;
    }
    for (const auto& e : snapshot) {
      if (e->active) e->callback(args...);
    }
  }

  bool empty() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries.empty();
  }
  size_t size() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries.size();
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

}  // namespace platform
