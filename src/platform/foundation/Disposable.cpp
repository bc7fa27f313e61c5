/*
 * Implements the shared cores behind the disposable handles, and the ownership moves of
 * Subscription. Each core sets its flag and takes its content out under the mutex, then ends that
 * content after unlocking. A callback can therefore call back into the same core without
 * deadlocking on the mutex.
 */
#include "platform/foundation/Disposable.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

class ActionDisposable final : public DisposableCore {
 public:
  explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}
  // The flag is set before the action runs, so a second caller returns at once, perhaps while the
  // action is still running on another thread.
  void dispose() override {
    std::function<void()> action;
    {
      std::lock_guard lock(mutex_);
      if (disposed_) return;
      disposed_ = true;
      // Moving the action to a local also frees whatever it captured once this call ends, even if
      // handles to the core live on.
      action.swap(action_);
    }
    if (action) action();
  }
  bool isDisposed() const override { return disposed_; }

 private:
  std::mutex mutex_;
  std::atomic<bool> disposed_{false};
  std::function<void()> action_;
};

class CompositeCore final : public DisposableCore {
 public:
  void dispose() override {
    std::vector<Disposable> items;
    {
      std::lock_guard lock(mutex_);
      if (disposed_) return;
      disposed_ = true;
      items.swap(items_);
    }
    for (auto& d : items) d.dispose();
  }
  bool isDisposed() const override { return disposed_; }
  void add(const Disposable& d) {
    if (d.isEmpty()) return;
    {
      std::lock_guard lock(mutex_);
      if (!disposed_) {
        // Drop finished members now and then so long-lived composites stay small.
        if (items_.size() >= 32 && items_.size() % 32 == 0) {
          std::erase_if(items_, [](const Disposable& x) { return x.isDisposed(); });
        }
        items_.push_back(d);
        return;
      }
    }
    d.dispose();
  }
  void remove(const Disposable& d) {
    // Locals are destroyed in reverse order, so this handle, declared before the lock, outlives
    // it.
    Disposable removed;  // released outside the lock
    std::lock_guard lock(mutex_);
    auto it = std::find(items_.begin(), items_.end(), d);
    if (it == items_.end()) return;
    removed = std::move(*it);
    items_.erase(it);
  }

 private:
  std::mutex mutex_;
  std::atomic<bool> disposed_{false};
  std::vector<Disposable> items_;
};

class SerialCore final : public DisposableCore {
 public:
  void dispose() override {
    Disposable current;
    {
      std::lock_guard lock(mutex_);
      if (disposed_) return;
      disposed_ = true;
      std::swap(current, current_);
    }
    current.dispose();
  }
  bool isDisposed() const override { return disposed_; }
  void set(const Disposable& d) {
    // Starts as the newcomer. On a live core the swap leaves the previous disposable here; on a
    // disposed one nothing is swapped, so the newcomer itself is ended below.
    Disposable old = d;
    {
      std::lock_guard lock(mutex_);
      if (!disposed_) std::swap(old, current_);
    }
    old.dispose();
  }

 private:
  std::mutex mutex_;
  std::atomic<bool> disposed_{false};
  Disposable current_;
};

}  // namespace

Disposable Disposable::action(std::function<void()> action) {
  return Disposable(std::make_shared<ActionDisposable>(std::move(action)));
}

CompositeDisposable::CompositeDisposable() : Disposable(std::make_shared<CompositeCore>()) {}
void CompositeDisposable::add(const Disposable& d) const {
  static_cast<CompositeCore&>(*core_).add(d);
}
void CompositeDisposable::remove(const Disposable& d) const {
  static_cast<CompositeCore&>(*core_).remove(d);
}

SerialDisposable::SerialDisposable() : Disposable(std::make_shared<SerialCore>()) {}
void SerialDisposable::set(const Disposable& d) const {
  static_cast<SerialCore&>(*core_).set(d);
}

Subscription& Subscription::operator=(Subscription&& o) noexcept {
  if (this != &o) reset(std::move(o));
  return *this;
}

void Subscription::dispose() {
  reset();
}

void Subscription::reset(Subscription next) {
  // The new observation is in place before the old one ends, so a callback run by dispose()
  // already sees it. Emptying next.d_ keeps the parameter's destructor from ending what was just
  // taken over.
  Disposable old = std::exchange(d_, std::exchange(next.d_, Disposable()));
  old.dispose();
}

Disposable Subscription::release() {
  return std::exchange(d_, Disposable());
}

}  // namespace platform
