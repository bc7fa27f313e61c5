#pragma once
// Cold signals: the work of a signal starts when it is subscribed and runs
// again for every subscription.
//
// Rules every signal and operator here keeps:
//  - Grammar: next* then at most one of error(platform::Error) or completed.
//    Nothing is delivered after a terminal event or after dispose().
//  - Threads: events arrive on the thread the upstream sends them on, unless
//    deliverOn() moves them; subscription work runs where subscribe() is
//    called, unless subscribeOn() moves it (its disposal, and so the clean-up,
//    then runs on that scheduler too). Timing operators run their timers
//    on the main loop and the platform clock. Events to one subscription are
//    serialised even when upstream fires from several threads.
//  - Ownership: subscribe() returns a Subscription that owns the
//    subscription; destroying or disposing it (or a terminal event) disposes
//    every upstream subscription of the chain, which runs each create()
//    clean-up (cancelling the work behind it). subscribe(lifetime, ...) hands
//    the subscription to an owner's Lifetime instead.
//  - Reentrancy: a callback may dispose its own subscription or make the
//    upstream fire again; neither deadlocks nor frees the running callback.
//  - Sharing: replay()/replayLazily() run the source once for all
//    subscribers; that run is not cancelled when subscribers leave.
//    publish()/multicast() share one run too, started by connect() (see
//    MulticastConnection.h).
//  - Values are passed by const reference and copied where kept: T must be
//    copyable (wrap move-only things in a shared_ptr).

#include <any>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "rx/Disposable.h"
#include "rx/Lifetime.h"
#include "rx/Scheduler.h"
#include "rx/SignalError.h"
#include "rx/Subscriber.h"
#include "rx/Unit.h"

namespace rx {

template <class T>
class Signal;
template <class T>
class ReplaySubject;
template <class T>
class MulticastConnection;
template <class T>
class Subject;

namespace detail {
template <class S>
struct SignalValue;
template <class U>
struct SignalValue<Signal<U>> {
  using type = U;
};
template <class F, class... A>
using CallResult = std::decay_t<std::invoke_result_t<F&, A...>>;
// The value type of the signal that F returns.
template <class F, class... A>
using InnerValue = typename SignalValue<CallResult<F, A...>>::type;
template <class S>
concept IsSignal = requires {
  typename SignalValue<S>::type;
};

using Attach = std::function<void(const Disposable&)>;

// What a Signal<T> holds: its source, or a signal of its own plus one pure
// stage (Relay.h). Subscribing a stage subscribes the source beneath every
// stage once, with the stages' relays in front of the observer.
template <class T>
class SignalCore {
 public:
  virtual ~SignalCore() = default;
  // Values go to `head` when it is set, else to o.next.
  virtual Disposable subscribe(Observer<T> o, RelayPtr<T> head, const Attach& attach,
                               const Lifetime* lifetime) const = 0;
};

template <class T>
class SignalSource final : public SignalCore<T> {
 public:
  using OnSubscribe = std::function<Disposable(const Subscriber<T>&)>;
  explicit SignalSource(OnSubscribe f) : f_(std::move(f)) {}
  Disposable subscribe(Observer<T> o, RelayPtr<T> head, const Attach& attach,
                       const Lifetime* lifetime) const override {
    auto state = std::make_shared<SubscriberState<T>>(std::move(o), std::move(head));
    Disposable d = tieSubscription(state, attach, lifetime);
    if (!state->isDisposed()) state->add(f_(Subscriber<T>(state)));
    return d;
  }

 private:
  OnSubscribe f_;
};

template <class T, class U>
class SignalStage final : public SignalCore<U> {
 public:
  SignalStage(std::shared_ptr<const SignalCore<T>> up, RelayMaker<T, U> make)
      : up_(std::move(up)), make_(std::move(make)) {}
  Disposable subscribe(Observer<U> o, RelayPtr<U> head, const Attach& attach,
                       const Lifetime* lifetime) const override {
    if (!head) head = std::make_unique<SinkRelay<U>>(std::move(o.next));
    return up_->subscribe(Observer<T>{{}, std::move(o.error), std::move(o.completed)}, make_(std::move(head)),
                          attach, lifetime);
  }

 private:
  std::shared_ptr<const SignalCore<T>> up_;
  RelayMaker<T, U> make_;
};

}  // namespace detail

template <class T>
class Signal {
 public:
  using Value = T;
  using OnSubscribe = std::function<Disposable(const Subscriber<T>&)>;
  using Attach = std::function<void(const Disposable&)>;

  // An empty signal (completes at once).
  Signal() : Signal(empty()) {}

  // ---- constructors ----
  // `f` runs once per subscription; it sends events to the subscriber and
  // returns the clean-up that ends its work (or an empty Disposable).
  static Signal create(OnSubscribe f) {
    return Signal(std::make_shared<const detail::SignalSource<T>>(std::move(f)));
  }
  static Signal just(T v) {
    return create([v = std::move(v)](const Subscriber<T>& s) {
      s.sendNext(v);
      s.sendCompleted();
      return Disposable();
    });
  }
  static Signal returnValue(T v) { return just(std::move(v)); }
  static Signal empty() {
    return create([](const Subscriber<T>& s) {
      s.sendCompleted();
      return Disposable();
    });
  }
  static Signal never() {
    return create([](const Subscriber<T>&) { return Disposable(); });
  }
  static Signal error(Error e) {
    return create([e = std::move(e)](const Subscriber<T>& s) {
      s.sendError(e);
      return Disposable();
    });
  }
  // Builds the signal anew for every subscription.
  static Signal defer(std::function<Signal()> f) {
    return create([f = std::move(f)](const Subscriber<T>& s) {
      f().subscribe(s);
      return Disposable();
    });
  }
  // Sends each value in order, then completes; stops early when disposed.
  static Signal sequence(std::vector<T> values) {
    return create([values = std::move(values)](const Subscriber<T>& s) {
      for (const T& v : values) {
        if (s.isDisposed()) break;
        s.sendNext(v);
      }
      s.sendCompleted();
      return Disposable();
    });
  }
  static Signal merge(std::vector<Signal> signals) {
    return Signal<Signal>::sequence(std::move(signals)).flattenMap([](const Signal& x) { return x; });
  }
  static Signal concat(const std::vector<Signal>& signals) {
    if (signals.empty()) return empty();
    Signal result = signals.front();
    for (size_t i = 1; i < signals.size(); ++i) result = result.concat(signals[i]);
    return result;
  }

  // ---- subscribing ----
  // The returned Subscription owns the subscription: dropping it ends it.
  // Keep it as a member, or tie the subscription to its owner's lifetime with
  // subscribe(lifetime, ...).
  Subscription subscribeObserver(Observer<T> o) const {
    return Subscription(core_->subscribe(std::move(o), nullptr, Attach(), nullptr));
  }
  Subscription subscribeNext(std::function<void(const T&)> next) const {
    return subscribeObserver({std::move(next), {}, {}});
  }
  // Ends with the owner (see rx::weakly).
  template <class Owner, class F>
  void subscribeNext(const Weakly<Owner, F>& next) const {
    static_assert(LifetimeOwner<Owner>,
                  "rx::weakly needs an owner with lifetime(): its subscription ends with it");
    if (auto owner = next.owner()) subscribe(owner->lifetime(), std::function<void(const T&)>(next));
  }
  Subscription subscribe(std::function<void(const T&)> next, std::function<void(const Error&)> error = {},
                         std::function<void()> completed = {}) const {
    return subscribeObserver({std::move(next), std::move(error), std::move(completed)});
  }
  Subscription subscribeError(std::function<void(const Error&)> error) const {
    return subscribeObserver({{}, std::move(error), {}});
  }
  Subscription subscribeCompleted(std::function<void()> completed) const {
    return subscribeObserver({{}, {}, std::move(completed)});
  }
  // Ends with `lifetime` (or earlier, by a terminal event). The callbacks get
  // no event once the lifetime has ended.
  void subscribe(const Lifetime& lifetime, std::function<void(const T&)> next,
                 std::function<void(const Error&)> error = {}, std::function<void()> completed = {}) const {
    subscribeObserver(lifetime, {std::move(next), std::move(error), std::move(completed)});
  }
  void subscribeObserver(const Lifetime& lifetime, Observer<T> o) const {
    core_->subscribe(std::move(o), nullptr, Attach(), &lifetime);
  }
  // For operators and create() blocks: `attach` receives the subscription
  // before any work starts (so a downstream disposal reaches a source that is
  // still sending synchronously) and owns it; the returned handle does not.
  Disposable subscribeObserver(Observer<T> o, const Attach& attach) const {
    return core_->subscribe(std::move(o), nullptr, attach, nullptr);
  }
  // Forwards every event into `s` (inside create()); ends when `s` ends.
  Disposable subscribe(const Subscriber<T>& s) const { return subscribeObserver(forward(s), attachTo(s)); }

  // ---- transforming ----
  // map, filter, take, skip, takeWhile, distinctUntilChanged, scan, doNext
  // and ignoreValues are stages (Relay.h): a chain of them subscribes its
  // source once, and per subscription.
  template <class F, class U = detail::CallResult<F, const T&>>
  Signal<U> map(F f) const {
    return stage<U>(detail::mapStage<T, U>(std::move(f)));
  }
  template <class P>
  Signal filter(P pred) const {
    return stage<T>(detail::filterStage<T>(std::move(pred)));
  }
  Signal ignoreValues() const { return stage<T>(detail::dropStage<T>()); }
  Signal<Unit> mapToUnit() const {
    return map([](const T&) { return unit; });
  }
  Signal take(uint64_t n) const {
    if (n == 0) return empty();
    return stage<T>(detail::takeStage<T>(n));
  }
  Signal skip(uint64_t n) const { return stage<T>(detail::skipStage<T>(n)); }
  // Forwards values while `pred` holds; completes on the first that fails it.
  template <class P>
  Signal takeWhile(P pred) const {
    return stage<T>(detail::takeWhileStage<T>(std::move(pred)));
  }
  Signal distinctUntilChanged() const { return stage<T>(detail::distinctStage<T>()); }
  // Sends every intermediate accumulation.
  template <class A, class F>
  Signal<A> scan(A seed, F f) const {
    return stage<A>(detail::scanStage<T>(std::move(seed), std::move(f)));
  }
  // Sends the final accumulation once the source completes.
  template <class A, class F>
  Signal<A> aggregate(A seed, F f) const {
    return Signal<A>::create([src = *this, seed = std::move(seed), f = std::move(f)](const Subscriber<A>& s) {
      auto acc = std::make_shared<A>(seed);
      src.subscribeObserver(
          {[acc, f](const T& v) { *acc = f(std::move(*acc), v); }, [s](const Error& e) { s.sendError(e); },
           [s, acc] {
             s.sendNext(*acc);
             s.sendCompleted();
           }},
          attachTo(s));
      return Disposable();
    });
  }
  Signal<std::vector<T>> collect() const {
    return aggregate(std::vector<T>(), [](std::vector<T> all, const T& v) {
      all.push_back(v);
      return all;
    });
  }
  Signal startWith(T v) const { return just(std::move(v)).concat(*this); }

  // ---- side effects ----
  template <class F>
  Signal doNext(F f) const {
    return stage<T>(detail::tapStage<T>(std::move(f)));
  }
  Signal doError(std::function<void(const Error&)> f) const {
    return create([src = *this, f = std::move(f)](const Subscriber<T>& s) {
      src.subscribeObserver({[s](const T& v) { s.sendNext(v); },
                             [s, f](const Error& e) {
                               f(e);
                               s.sendError(e);
                             },
                             [s] { s.sendCompleted(); }},
                            attachTo(s));
      return Disposable();
    });
  }
  Signal doCompleted(std::function<void()> f) const {
    return create([src = *this, f = std::move(f)](const Subscriber<T>& s) {
      src.subscribeObserver({[s](const T& v) { s.sendNext(v); }, [s](const Error& e) { s.sendError(e); },
                             [s, f] {
                               f();
                               s.sendCompleted();
                             }},
                            attachTo(s));
      return Disposable();
    });
  }
  // Runs `f` once when the subscription ends for any reason (terminal event or dispose).
  Signal doDisposed(std::function<void()> f) const {
    return create([src = *this, f = std::move(f)](const Subscriber<T>& s) {
      s.add(Disposable::action(f));
      src.subscribe(s);
      return Disposable();
    });
  }

  // ---- flattening and combining ----
  // flattenMap: every inner signal runs at once (merge); completes when the
  // source and every inner signal have completed; the first error ends all.
  template <class F, class U = detail::InnerValue<F, const T&>>
  Signal<U> flattenMap(F f) const {
    return Signal<U>::create([src = *this, f = std::move(f)](const Subscriber<U>& s) {
      auto active = std::make_shared<std::atomic<int>>(1);
      auto done = [s, active] {
        if (--*active == 0) s.sendCompleted();
      };
      src.subscribeObserver({[s, f, active, done](const T& v) {
                               ++*active;
                               f(v).subscribeObserver({[s](const U& u) { s.sendNext(u); },
                                                       [s](const Error& e) { s.sendError(e); }, done},
                                                      Signal<U>::attachTo(s));
                             },
                             [s](const Error& e) { s.sendError(e); }, done},
                            attachTo(s));
      return Disposable();
    });
  }
  // flattenMapLatest: a new value disposes the previous inner signal.
  template <class F, class U = detail::InnerValue<F, const T&>>
  Signal<U> flattenMapLatest(F f) const {
    return Signal<U>::create([src = *this, f = std::move(f)](const Subscriber<U>& s) {
      struct State {
        std::mutex mutex;
        uint64_t generation = 0;
        bool innerActive = false;
        bool outerDone = false;
      };
      auto st = std::make_shared<State>();
      SerialDisposable inner;
      s.add(inner);
      auto innerDone = [s, st](uint64_t g) {
        std::unique_lock lock(st->mutex);
        if (g != st->generation) return;
        st->innerActive = false;
        if (!st->outerDone) return;
        lock.unlock();
        s.sendCompleted();
      };
      src.subscribeObserver({[s, f, st, inner, innerDone](const T& v) {
                               uint64_t g;
                               {
                                 std::lock_guard lock(st->mutex);
                                 g = ++st->generation;
                                 st->innerActive = true;
                               }
                               f(v).subscribeObserver({[s](const U& u) { s.sendNext(u); },
                                                       [s](const Error& e) { s.sendError(e); },
                                                       [innerDone, g] { innerDone(g); }},
                                                      [&inner](const Disposable& d) { inner.set(d); });
                             },
                             [s](const Error& e) { s.sendError(e); },
                             [s, st] {
                               {
                                 std::lock_guard lock(st->mutex);
                                 st->outerDone = true;
                                 if (st->innerActive) return;
                               }
                               s.sendCompleted();
                             }},
                            attachTo(s));
      return Disposable();
    });
  }
  // For a signal of signals.
  auto flatten() const requires detail::IsSignal<T> {
    return flattenMap([](const T& x) { return x; });
  }
  auto switchToLatest() const requires detail::IsSignal<T> {
    return flattenMapLatest([](const T& x) { return x; });
  }
  Signal merge(const Signal& other) const { return merge({*this, other}); }
  // This signal, then `other` once this one completes.
  Signal concat(const Signal& other) const {
    return create([a = *this, b = other](const Subscriber<T>& s) {
      SerialDisposable current;
      s.add(current);
      a.subscribeObserver({[s](const T& v) { s.sendNext(v); }, [s](const Error& e) { s.sendError(e); },
                           [s, b, current] { b.subscribeObserver(forward(s), setInto(current)); }},
                          setInto(current));
      return Disposable();
    });
  }
  // Ignores this signal's values; once it completes, continues with the
  // signal that `next` returns (or `next` itself when it is a signal).
  template <class F>
  auto then(F next) const {
    if constexpr (std::is_invocable_v<F&>) {
      using U = detail::InnerValue<F>;
      return Signal<U>::create([src = *this, next = std::move(next)](const Subscriber<U>& s) {
        SerialDisposable current;
        s.add(current);
        src.subscribeObserver(
            {{},
             [s](const Error& e) { s.sendError(e); },
             [s, next, current] { next().subscribeObserver(Signal<U>::forward(s), setInto(current)); }},
            setInto(current));
        return Disposable();
      });
    } else {
      return then([next] { return next; });
    }
  }
  // Completes when `trigger` sends a value or completes (its errors are ignored).
  template <class U>
  Signal takeUntil(const Signal<U>& trigger) const {
    return create([src = *this, trigger](const Subscriber<T>& s) {
      trigger.subscribeObserver({[s](const U&) { s.sendCompleted(); }, {}, [s] { s.sendCompleted(); }},
                                attachTo(s));
      src.subscribe(s);
      return Disposable();
    });
  }
  // Completes when the lifetime ends: the subscriptions of an object end with it.
  Signal takeUntil(const Lifetime& lifetime) const {
    return create([src = *this, token = lifetime.token()](const Subscriber<T>& s) {
      s.add(token.observeEnd([s] { s.sendCompleted(); }));
      src.subscribe(s);
      return Disposable();
    });
  }

  // ---- errors ----
  template <class F>
  Signal catchError(F handler) const {
    return create([src = *this, handler = std::move(handler)](const Subscriber<T>& s) {
      SerialDisposable current;
      s.add(current);
      src.subscribeObserver({[s](const T& v) { s.sendNext(v); },
                             [s, handler, current](const Error& e) {
                               Signal next = handler(e);
                               next.subscribeObserver(forward(s), setInto(current));
                             },
                             [s] { s.sendCompleted(); }},
                            setInto(current));
      return Disposable();
    });
  }
  Signal catchTo(const Signal& replacement) const {
    return catchError([replacement](const Error&) { return replacement; });
  }
  // Replaces an error with one last value, then completes.
  Signal catchReturn(T value) const { return catchTo(just(std::move(value))); }
  // Subscribes again after an error, at most `times` more times.
  Signal retry(uint64_t times) const { return retryAfter(times, Duration::zero()); }
  // Like retry, waiting `delay` (platform clock) before each new attempt.
  Signal retry(uint64_t times, Duration delay) const { return retryAfter(times, delay); }

  // ---- threads and time (see Scheduler.h) ----
  Signal deliverOn(const Scheduler& scheduler) const;
  Signal subscribeOn(const Scheduler& scheduler) const;
  // Delays values and completion (not errors) by `d`.
  Signal delay(Duration d, const Scheduler& scheduler = Scheduler::main()) const;
  // Sends a value only once `d` has passed without a newer one; a value still
  // waiting when the source completes is sent before the completion.
  Signal throttle(Duration d, const Scheduler& scheduler = Scheduler::main()) const;
  // Fails with timedOutError() unless the source terminates within `d`.
  Signal timeout(Duration d, const Scheduler& scheduler = Scheduler::main()) const;

  // ---- sharing ----
  // Starts the source now; every subscriber gets all its events so far and later.
  Signal replay() const;
  // Like replay() but keeps only the latest value.
  Signal replayLast() const;
  // Starts the source on the first subscription; one run shared by all.
  Signal replayLazily() const;
  // A connection that runs the source once, on connect(), into a new Subject.
  MulticastConnection<T> publish() const;
  // The same into `subject` (a Subject<T> or ReplaySubject<T>).
  template <class S>
  MulticastConnection<T> multicast(const S& subject) const;

  // ---- helpers for operators ----
  static Observer<T> forward(const Subscriber<T>& s) {
    return {[s](const T& v) { s.sendNext(v); }, [s](const Error& e) { s.sendError(e); },
            [s] { s.sendCompleted(); }};
  }
  template <class U>
  static Attach attachTo(const Subscriber<U>& s) {
    return [s](const Disposable& d) { s.add(d); };
  }
  static Attach setInto(const SerialDisposable& serial) {
    return [serial](const Disposable& d) { serial.set(d); };
  }

 private:
  template <class>
  friend class Signal;
  explicit Signal(std::shared_ptr<const detail::SignalCore<T>> core) : core_(std::move(core)) {}
  template <class U>
  Signal<U> stage(detail::RelayMaker<T, U> make) const {
    return Signal<U>(std::make_shared<const detail::SignalStage<T, U>>(core_, std::move(make)));
  }
  Signal retryAfter(uint64_t times, Duration delay) const;

  std::shared_ptr<const detail::SignalCore<T>> core_;
};

// Value-less timer signals on the main loop and the platform clock.
// interval: a value every `period` (and one at once, synchronously, when
// `fireImmediately`); never completes. timer: one value after `delay`, then completes.
Signal<Unit> interval(Duration period, bool fireImmediately = false,
                      const Scheduler& scheduler = Scheduler::main());
Signal<Unit> timer(Duration delay, const Scheduler& scheduler = Scheduler::main());

}  // namespace rx

#include "rx/SignalCombine.h"
#include "rx/SignalSharing.h"
#include "rx/SignalTiming.h"

// The signal machinery of the most used value types is instantiated once, in rx
// (IntSignals.cpp and its siblings), not in every file that uses them.
#define TOLVAN_RX_SIGNAL_INSTANCES(Extern, T)                                                             \
  Extern template class rx::detail::SubscriberState<T>;                                                   \
  Extern template class rx::Subscriber<T>;                                                                \
  Extern template class rx::detail::SinkRelay<T>;                                                         \
  Extern template class rx::detail::SignalSource<T>;                                                      \
  Extern template class rx::detail::SignalStage<T, T>;                                                    \
  Extern template rx::Signal<T>::Signal();                                                                \
  Extern template rx::Signal<T> rx::Signal<T>::create(rx::Signal<T>::OnSubscribe);                        \
  Extern template rx::Signal<T> rx::Signal<T>::just(T);                                                   \
  Extern template rx::Signal<T> rx::Signal<T>::empty();                                                   \
  Extern template rx::Signal<T> rx::Signal<T>::never();                                                   \
  Extern template rx::Signal<T> rx::Signal<T>::error(rx::Error);                                          \
  Extern template rx::Subscription rx::Signal<T>::subscribeObserver(rx::Observer<T>) const;               \
  Extern template rx::Subscription rx::Signal<T>::subscribeNext(std::function<void(const T&)>) const;     \
  Extern template rx::Subscription rx::Signal<T>::subscribe(                                              \
      std::function<void(const T&)>, std::function<void(const rx::Error&)>, std::function<void()>) const; \
  Extern template void rx::Signal<T>::subscribe(const rx::Lifetime&, std::function<void(const T&)>,       \
                                                std::function<void(const rx::Error&)>,                    \
                                                std::function<void()>) const;                             \
  Extern template void rx::Signal<T>::subscribeObserver(const rx::Lifetime&, rx::Observer<T>) const;      \
  Extern template rx::Disposable rx::Signal<T>::subscribeObserver(rx::Observer<T>,                        \
                                                                  const rx::Signal<T>::Attach&) const;    \
  Extern template rx::Disposable rx::Signal<T>::subscribe(const rx::Subscriber<T>&) const;                \
  Extern template rx::Observer<T> rx::Signal<T>::forward(const rx::Subscriber<T>&);                       \
  Extern template rx::Signal<T> rx::Signal<T>::take(uint64_t) const;                                      \
  Extern template rx::Signal<T> rx::Signal<T>::skip(uint64_t) const;                                      \
  Extern template rx::Signal<T> rx::Signal<T>::takeUntil(const rx::Lifetime&) const;                      \
  Extern template rx::Signal<T> rx::Signal<T>::deliverOn(const rx::Scheduler&) const;
TOLVAN_RX_SIGNAL_INSTANCES(extern, int)
TOLVAN_RX_SIGNAL_INSTANCES(extern, rx::Unit)
TOLVAN_RX_SIGNAL_INSTANCES(extern, std::string)
