/*
 * Turns tasks into cancellable work on the main loop, a serial queue, the calling thread or a
 * caller's own executor. A Scheduler is a handle on a shared Impl, which knows how to reach its
 * executor. Scheduling wraps the task in a ticket held by both the queued closure and the returned
 * Disposable, and the ticket decides at run time whether the task may still start. Delayed work
 * begins as a main-loop timer, whose firing goes through runFromTimer() to the executor.
 */
#include "rx/Scheduler.h"

#include <atomic>

#include "platform/foundation/SerialQueue.h"

namespace rx {

using platform::TimerId;

class Scheduler::Impl {
 public:
  virtual ~Impl() = default;
  // Runs `task` on this scheduler unless `cancelled` is set by then.
  virtual void post(platform::Task task) = 0;
  // A timer fires on the main loop, so by default the task still has to hop to the executor.
  virtual void runFromTimer(platform::Task task) { post(std::move(task)); }
  virtual bool isCurrent() const = 0;
};

namespace {

class MainImpl final : public Scheduler::Impl {
 public:
  void post(platform::Task task) override { platform::RunLoop::main().post(std::move(task)); }
  // Timers already run on the main loop: no second hop.
  void runFromTimer(platform::Task task) override { task(); }
  bool isCurrent() const override { return platform::isMainThread(); }
};

class ImmediateImpl final : public Scheduler::Impl {
 public:
  void post(platform::Task task) override { task(); }
  void runFromTimer(platform::Task task) override { task(); }
  bool isCurrent() const override { return true; }
};

class QueueImpl final : public Scheduler::Impl {
 public:
  explicit QueueImpl(std::shared_ptr<platform::SerialQueue> q) : queue_(std::move(q)) {}
  void post(platform::Task task) override { queue_->async(std::move(task)); }
  bool isCurrent() const override { return queue_->isCurrent(); }

 private:
  std::shared_ptr<platform::SerialQueue> queue_;
};

class CustomImpl final : public Scheduler::Impl {
 public:
  CustomImpl(std::function<void(platform::Task)> post, std::function<bool()> isCurrent)
      : post_(std::move(post)), isCurrent_(std::move(isCurrent)) {}
  void post(platform::Task task) override { post_(std::move(task)); }
  // With no isCurrent function the answer is false; calling the empty std::function would throw.
  bool isCurrent() const override { return isCurrent_ && isCurrent_(); }

 private:
  std::function<void(platform::Task)> post_;
  std::function<bool()> isCurrent_;
};

}  // namespace

Scheduler Scheduler::make(std::function<void(platform::Task)> post, std::function<bool()> isCurrent) {
  return Scheduler(std::make_shared<CustomImpl>(std::move(post), std::move(isCurrent)));
}

Scheduler Scheduler::main() {
  // operator== compares Impl pointers, so the single static Impl is what makes two calls to main()
  // compare equal.
  static const Scheduler s(std::make_shared<MainImpl>());
  return s;
}

Scheduler Scheduler::immediate() {
  static const Scheduler s(std::make_shared<ImmediateImpl>());
  return s;
}

Scheduler Scheduler::queue(std::string name) {
  return queue(std::make_shared<platform::SerialQueue>(std::move(name)));
}

Scheduler Scheduler::queue(std::shared_ptr<platform::SerialQueue> queue) {
  // Each call makes a new Impl, so two schedulers made over the same queue compare unequal.
  return Scheduler(std::make_shared<QueueImpl>(std::move(queue)));
}

namespace {

// One scheduled piece of work. It reports disposed once cancelled or, for
// one-shot work, once it has run, so composites holding it can drop it.
class Ticket final : public detail::DisposableBase {
 public:
  void dispose() override {
    if (done_.exchange(true)) return;
    if (TimerId id = timer_.exchange(0)) platform::RunLoop::main().cancel(id);
  }
  bool isDisposed() const override { return done_.load(); }
  void setTimer(TimerId id) {
    timer_.store(id);
    // A dispose() that ran before the store found 0, meaning no timer, and cancelled nothing, so
    // the cancel happens here. Storing first and checking done_ second leaves no gap, and the
    // exchange lets just one side cancel.
    if (done_.load() && timer_.exchange(0)) platform::RunLoop::main().cancel(id);
  }
  // Runs `task` unless cancelled; one-shot work counts as done afterwards.
  void run(const platform::Task& task, bool oneShot) {
    if (done_.load()) return;
    task();
    if (oneShot) done_.store(true);
  }

 private:
  std::atomic<bool> done_{false};
  std::atomic<TimerId> timer_{0};
};

}  // namespace

Disposable Scheduler::schedule(platform::Task task) const {
  auto ticket = std::make_shared<Ticket>();
  impl_->post([ticket, task = std::move(task)] { ticket->run(task, true); });
  return Disposable(ticket);
}

Disposable Scheduler::scheduleAfter(Duration delay, platform::Task task) const {
  return scheduleRepeating(delay, Duration::zero(), std::move(task));
}

Disposable Scheduler::scheduleRepeating(Duration delay, Duration interval, platform::Task task) const {
  auto ticket = std::make_shared<Ticket>();
  // An interval of 1 s repeats; zero or less means a single run, which is how scheduleAfter() gets
  // its one shot.
  const bool oneShot = interval <= Duration::zero();
  auto impl = impl_;
  // Repeated ticks share this one task object, so state it captured by value carries over from run
  // to run.
  auto shared = std::make_shared<platform::Task>(std::move(task));
  ticket->setTimer(platform::RunLoop::main().schedule(
      delay,
      [impl, ticket, shared, oneShot] {
        // Cancelling the timer cannot recall a tick already handed to the executor; run() refuses
        // it there.
        impl->runFromTimer([ticket, shared, oneShot] { ticket->run(*shared, oneShot); });
      },
      oneShot ? Duration::zero() : interval));
  return Disposable(ticket);
}

bool Scheduler::isCurrent() const {
  return impl_->isCurrent();
}

}  // namespace rx
