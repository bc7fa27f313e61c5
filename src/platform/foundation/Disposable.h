#pragma once
// How work and observations end, the same in every layer.
//  - Disposable: a cheap shared handle to something that can be ended (a
//    subscription, a scheduled task, an observer). Disposing is idempotent and
//    thread-safe; copying or dropping a handle ends nothing.
//  - Subscription: the owner of one observation. Every observer registration
//    (signal subscriptions and producer starts, notification observers, store
//    observers, scroll-view and control observers) returns one; the
//    observation ends when the Subscription is destroyed, reset or disposed.
//    To keep an observation past its scope, hand it to a Lifetime
//    (lifetime.add(std::move(s))) or, for work that ends by itself, release().
//  - CompositeDisposable / SerialDisposable: shared handles that end many
//    disposables, or one at a time.

#include <functional>
#include <memory>

namespace platform {

class DisposableCore {
 public:
  virtual ~DisposableCore() = default;
  virtual void dispose() = 0;
  virtual bool isDisposed() const = 0;
};

class Disposable {
 public:
  // An empty disposable: nothing to end, never reports disposed.
  Disposable() = default;
  explicit Disposable(std::shared_ptr<DisposableCore> core) : core_(std::move(core)) {}

  // Runs `action` once, on the first dispose().
  static Disposable action(std::function<void()> action);

  void dispose() const {
    if (core_) core_->dispose();
  }
  bool isDisposed() const { return core_ && core_->isDisposed(); }
  bool isEmpty() const { return !core_; }
  bool operator==(const Disposable& other) const { return core_ == other.core_; }

 protected:
  std::shared_ptr<DisposableCore> core_;
};

// Disposes everything added to it. Adding to a disposed composite disposes the
// newcomer at once. Finished members are dropped now and then.
class CompositeDisposable : public Disposable {
 public:
  CompositeDisposable();
  void add(const Disposable& d) const;
  // Forgets `d` without disposing it (finished inner subscriptions).
  void remove(const Disposable& d) const;
};

// Holds one disposable at a time; setting a new one disposes the old one, and
// setting one after dispose() disposes it at once.
class SerialDisposable : public Disposable {
 public:
  SerialDisposable();
  void set(const Disposable& d) const;
};

// The RAII owner of one observation (see the top of this file).
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(Disposable d) noexcept : d_(std::move(d)) {}
  // An observation ended by running `cancel` once.
  static Subscription action(std::function<void()> cancel) {
    return Subscription(Disposable::action(std::move(cancel)));
  }
  ~Subscription() { d_.dispose(); }
  Subscription(Subscription&& o) noexcept : d_(std::move(o.d_)) { o.d_ = Disposable(); }
  Subscription& operator=(Subscription&& o) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Ends the observation now; the handle is empty afterwards.
  void dispose();
  // Ends the current observation and owns `next` instead.
  void reset(Subscription next = Subscription());
  // True while it owns an observation that has not ended.
  bool isActive() const { return !d_.isEmpty() && !d_.isDisposed(); }
  explicit operator bool() const { return isActive(); }
  // Gives up ownership: the observation runs on until it ends by itself or
  // the returned handle is disposed.
  [[nodiscard]] Disposable release();
  // Lets work that ends by itself (a request, a one-shot load) run to its end
  // without an owner.
  void detach() { d_ = Disposable(); }
  // A shared handle that does not own (to dispose it from a callback).
  const Disposable& disposable() const { return d_; }

 private:
  Disposable d_;
};

}  // namespace platform
