/*
 * Keeps a lifetime's end callbacks and disposables in one state shared with its tokens, so a token
 * still works after the Lifetime object is gone. The first end(), called directly or by the
 * destructor, runs the callbacks and then disposes the rest; later calls return early.
 */
#include "platform/foundation/Lifetime.h"

#include <map>
#include <mutex>
#include <utility>

namespace platform {

class Lifetime::State {
 public:
  void end() {
    std::map<uint64_t, std::function<void()>> observers;
    {
      std::lock_guard lock(mutex_);
      if (ended_) return;
      ended_ = true;
      observers.swap(observers_);
    }
    // Runs in id order, which is registration order, with the mutex released so that a callback
    // may call back into this state.
    for (auto& [id, f] : observers) f();
    disposables_.dispose();
  }
  bool hasEnded() {
    std::lock_guard lock(mutex_);
    return ended_;
  }
  uint64_t observe(std::function<void()> f) {
    {
      std::lock_guard lock(mutex_);
      if (!ended_) {
        // Ids start at 1, which leaves 0 to mean that the callback already ran.
        uint64_t id = nextId_++;
        observers_.emplace(id, std::move(f));
        return id;
      }
    }
    f();
    return 0;
  }
  void forget(uint64_t id) {
    // Declared before the lock so that it is destroyed after the unlock; destroying captures may
    // re-enter this state.
    std::function<void()> dropped;
    std::lock_guard lock(mutex_);
    auto it = observers_.find(id);
    if (it == observers_.end()) return;
    dropped = std::move(it->second);
    observers_.erase(it);
  }
  CompositeDisposable disposables_;

 private:
  std::mutex mutex_;
  bool ended_ = false;
  uint64_t nextId_ = 1;
  std::map<uint64_t, std::function<void()>> observers_;
};

Lifetime::Lifetime() : state_(std::make_shared<State>()) {}
Lifetime::~Lifetime() {
  state_->end();
}
void Lifetime::end() const {
  state_->end();
}
bool Lifetime::hasEnded() const {
  return state_->hasEnded();
}
void Lifetime::add(const Disposable& d) const {
  state_->disposables_.add(d);
}
void Lifetime::add(Subscription s) const {
  state_->disposables_.add(s.release());
}

Disposable Lifetime::Token::observeEnd(std::function<void()> f) const {
  uint64_t id = state_->observe(std::move(f));
  if (id == 0) return Disposable();
  std::weak_ptr<State> weak = state_;
  return Disposable::action([weak, id] {
    if (auto s = weak.lock()) s->forget(id);
  });
}

}  // namespace platform
