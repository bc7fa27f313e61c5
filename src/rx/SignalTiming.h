/*
 * Implements the operators that move a signal's events in time or onto a scheduler. Each returns a
 * cold signal whose create block holds copies of the source and the arguments and sets up fresh
 * state per subscription. Timers and the source subscription are tied to the subscriber, so ending
 * it ends them; that is why the blocks return an empty Disposable, except in subscribeOn.
 */
#pragma once
// Scheduler and clock operators of Signal. Included by Signal.h.

namespace rx {

template <class T>
Signal<T> Signal<T>::deliverOn(const Scheduler& scheduler) const {
  return create([src = *this, scheduler](const Subscriber<T>& s) {
    // Values and both terminal events take the same scheduler, so their order holds as long as it
    // runs tasks in order. The value is copied because the task may outlive this call.
    src.subscribeObserver({[s, scheduler](const T& v) { scheduler.schedule([s, v] { s.sendNext(v); }); },
                           [s, scheduler](const Error& e) { scheduler.schedule([s, e] { s.sendError(e); }); },
                           [s, scheduler] { scheduler.schedule([s] { s.sendCompleted(); }); }},
                          attachTo(s));
    return Disposable();
  });
}

template <class T>
Signal<T> Signal<T>::subscribeOn(const Scheduler& scheduler) const {
  return create([src = *this, scheduler](const Subscriber<T>& s) {
    // The subscription is not tied to `s` directly: ending it (and so the
    // source's clean-up) is handed to the scheduler as well.
    SerialDisposable inner;
    // The copies of inner share one slot: what setInto stores from this task is what the disposal
    // task below ends.
    Disposable scheduled =
        scheduler.schedule([src, s, inner] { src.subscribeObserver(forward(s), setInto(inner)); });
    return Disposable::action([scheduled, inner, scheduler] {
      // Covers a dispose that comes before the task has run; the second task covers a subscription
      // that already exists.
      scheduled.dispose();
      scheduler.schedule([inner] { inner.dispose(); });
    });
  });
}

template <class T>
Signal<T> Signal<T>::delay(Duration d, const Scheduler& scheduler) const {
  return create([src = *this, d, scheduler](const Subscriber<T>& s) {
    CompositeDisposable timers;
    s.add(timers);
    // An error skips the wait and ends s, so values still waiting are dropped: with d = 1s, a
    // value at 0s and an error at 0.5s deliver just the error. Completion waits d as well, so it
    // does not overtake the values.
    src.subscribeObserver(
        {[s, d, scheduler, timers](const T& v) {
           timers.add(scheduler.scheduleAfter(d, [s, v] { s.sendNext(v); }));
         },
         [s](const Error& e) { s.sendError(e); },
         [s, d, scheduler, timers] { timers.add(scheduler.scheduleAfter(d, [s] { s.sendCompleted(); })); }},
        attachTo(s));
    return Disposable();
  });
}

template <class T>
Signal<T> Signal<T>::throttle(Duration d, const Scheduler& scheduler) const {
  return create([src = *this, d, scheduler](const Subscriber<T>& s) {
    struct Pending {
      std::mutex mutex;
      std::optional<T> value;
    };
    auto pending = std::make_shared<Pending>();
    SerialDisposable timer;
    s.add(timer);
    // Takes the value out under the lock but sends after releasing it, so subscriber code never
    // runs with the mutex held. The swap empties the slot, so a second flush sends nothing.
    auto flush = [s, pending] {
      std::optional<T> v;
      {
        std::lock_guard lock(pending->mutex);
        v.swap(pending->value);
      }
      if (v) s.sendNext(*v);
    };
    src.subscribeObserver({[pending, timer, scheduler, d, flush](const T& v) {
                             {
                               std::lock_guard lock(pending->mutex);
                               pending->value = v;
                             }
                             // Replaces the running timer, so a value goes out once d passes
                             // without a newer one: with d = 100ms, values at 0, 50 and 80ms give
                             // only the last, at 180ms.
                             timer.set(scheduler.scheduleAfter(d, flush));
                           },
                           [s](const Error& e) { s.sendError(e); },
                           [s, timer, flush] {
                             // Completion does not wait out the quiet period: the pending value is
                             // sent first, then the completion. An error leaves it unsent.
                             timer.dispose();
                             flush();
                             s.sendCompleted();
                           }},
                          attachTo(s));
    return Disposable();
  });
}

template <class T>
Signal<T> Signal<T>::timeout(Duration d, const Scheduler& scheduler) const {
  return create([src = *this, d, scheduler](const Subscriber<T>& s) {
    // Runs once from subscription and is not restarted by values, so the whole signal has d to
    // terminate.
    s.add(scheduler.scheduleAfter(d, [s] { s.sendError(timedOutError()); }));
    src.subscribe(s);
    return Disposable();
  });
}

template <class T>
Signal<T> Signal<T>::retryAfter(uint64_t times, Duration delay) const {
  return create([src = *this, times, delay](const Subscriber<T>& s) {
    // One attempt per subscription of `src`; `current` holds the running one
    // (or the wait before the next), so disposing `s` ends either.
    struct Attempts : std::enable_shared_from_this<Attempts> {
      Signal<T> src;
      Subscriber<T> s;
      Duration delay;
      // Counts the resubscriptions left, not the attempts: times = 2 allows three runs.
      uint64_t left;
      SerialDisposable current;
      Attempts(Signal<T> a, Subscriber<T> b, Duration c, uint64_t d)
          : src(std::move(a)), s(std::move(b)), delay(c), left(d) {}
      void run() {
        auto self = this->shared_from_this();
        src.subscribeObserver(
            {[self](const T& v) { self->s.sendNext(v); }, [self](const Error& e) { self->failed(e); },
             [self] { self->s.sendCompleted(); }},
            Signal<T>::setInto(current));
      }
      void failed(const Error& e) {
        if (left == 0) return s.sendError(e);
        --left;
        // Without a delay the next attempt starts inside the error callback; otherwise the timer
        // takes over the slot in current.
        if (delay <= Duration::zero()) return run();
        current.set(
            Scheduler::main().scheduleAfter(delay, [self = this->shared_from_this()] { self->run(); }));
      }
    };
    // A shared_ptr must own the object before run, because run calls shared_from_this; the
    // callbacks then keep it alive after this block returns.
    auto attempts = std::make_shared<Attempts>(src, s, delay, times);
    s.add(attempts->current);
    attempts->run();
    return Disposable();
  });
}

}  // namespace rx
