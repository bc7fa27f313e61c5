#pragma once
// Disposables end work: a subscription, a scheduled task, a timer. Every kind
// is a cheap shared handle; disposing is idempotent and thread-safe, and
// dropping the last handle does NOT dispose (only ScopedDisposable does).

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rx {

namespace detail {
class DisposableBase {
 public:
  virtual ~DisposableBase() = default;
  virtual void dispose() = 0;
  virtual bool isDisposed() const = 0;
};
}  // namespace detail

class Disposable {
 public:
  // An empty disposable: nothing to end, never reports disposed.
  Disposable() = default;
  explicit Disposable(std::shared_ptr<detail::DisposableBase> core) : core_(std::move(core)) {}

  // Runs `action` once, on the first dispose().
  static Disposable action(std::function<void()> action);

  void dispose() const {
    if (core_) core_->dispose();
  }
  bool isDisposed() const { return core_ && core_->isDisposed(); }
  bool isEmpty() const { return !core_; }
  bool operator==(const Disposable& other) const { return core_ == other.core_; }

 protected:
  std::shared_ptr<detail::DisposableBase> core_;
};

// Disposes everything added to it. Adding to a disposed composite disposes the
// newcomer at once.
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

// Disposes its disposable when it goes out of scope (RAII owner of a subscription).
class ScopedDisposable {
 public:
  ScopedDisposable() = default;
  ScopedDisposable(Disposable d) : d_(std::move(d)) {}  // NOLINT: implicit by design
  ~ScopedDisposable() { d_.dispose(); }
  ScopedDisposable(ScopedDisposable&& o) noexcept : d_(std::move(o.d_)) { o.d_ = Disposable(); }
  ScopedDisposable& operator=(ScopedDisposable&& o) noexcept;
  ScopedDisposable(const ScopedDisposable&) = delete;
  ScopedDisposable& operator=(const ScopedDisposable&) = delete;

  void reset(Disposable d = Disposable());
  // Gives up ownership without disposing.
  Disposable release();
  const Disposable& get() const { return d_; }

 private:
  Disposable d_;
};

}  // namespace rx
