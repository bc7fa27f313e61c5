#pragma once
// Signal producers: cold streams with a typed failure E (platform::Error by
// default, NoError for producers that cannot fail). A producer describes work;
// every start() runs it anew for that one observer.
//
// Rules every producer and operator here keeps:
//  - Grammar: value* then exactly one of failed(E), completed or interrupted.
//    Nothing is delivered after it.
//  - Interruption: disposing what start() returned, before a terminal event,
//    delivers `interrupted` to that observer and ends the run: every upstream
//    run of the chain is disposed and each create() clean-up runs (cancelling
//    the work). A terminal event ends the run in the same way. start()
//    returns a Subscription that owns the run: dropping it interrupts the
//    run; start(lifetime, ...) hands the run to an owner's Lifetime instead.
//  - Threads: events arrive on the thread the work sends them on, unless
//    observeOn() moves them; the work starts where start() is called, unless
//    startOn() moves it. Events of one run are serialised.
//  - Reentrancy: an observer may interrupt its own run from inside a callback;
//    it then gets `interrupted` at once (nested in that callback).
//  - Values are passed by const reference and copied where kept.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "rx/Disposable.h"
#include "rx/Emitter.h"
#include "rx/Event.h"
#include "rx/Lifetime.h"
#include "rx/Result.h"
#include "rx/Scheduler.h"

namespace rx {

template <class T, class E>
class SignalProducer;

namespace detail {
template <class P>
struct ProducerTraits;
template <class U, class F>
struct ProducerTraits<SignalProducer<U, F>> {
  using Value = U;
  using Failure = F;
};
template <class F, class... A>
using Returned = std::decay_t<std::invoke_result_t<F&, A...>>;

// What a SignalProducer<T, E> holds: its work, or a producer of its own plus
// one pure stage (Relay.h). Starting a stage starts the work beneath every
// stage once, with the stages' relays in front of the observer.
template <class T, class E>
class ProducerCore {
 public:
  virtual ~ProducerCore() = default;
  // Values go to `head` when it is set, else to o.value.
  virtual Disposable start(EventObserver<T, E> o, RelayPtr<T> head,
                           const std::function<void(const Disposable&)>& attach,
                           const Lifetime* lifetime) const = 0;
};

template <class T, class E>
class ProducerWork final : public ProducerCore<T, E> {
 public:
  using Work = std::function<Disposable(const Emitter<T, E>&)>;
  explicit ProducerWork(Work f) : f_(std::move(f)) {}
  Disposable start(EventObserver<T, E> o, RelayPtr<T> head,
                   const std::function<void(const Disposable&)>& attach,
                   const Lifetime* lifetime) const override {
    auto state = std::make_shared<EmitterState<T, E>>(std::move(o), std::move(head));
    Disposable d = tieSubscription(state, attach, lifetime);
    if (!state->isDisposed()) state->add(f_(Emitter<T, E>(state)));
    return d;
  }

 private:
  Work f_;
};

template <class T, class U, class E>
class ProducerStage final : public ProducerCore<U, E> {
 public:
  ProducerStage(std::shared_ptr<const ProducerCore<T, E>> up, RelayMaker<T, U> make)
      : up_(std::move(up)), make_(std::move(make)) {}
  Disposable start(EventObserver<U, E> o, RelayPtr<U> head,
                   const std::function<void(const Disposable&)>& attach,
                   const Lifetime* lifetime) const override {
    if (!head) head = std::make_unique<SinkRelay<U>>(std::move(o.value));
    return up_->start(
        EventObserver<T, E>{{}, std::move(o.failed), std::move(o.completed), std::move(o.interrupted)},
        make_(std::move(head)), attach, lifetime);
  }

 private:
  std::shared_ptr<const ProducerCore<T, E>> up_;
  RelayMaker<T, U> make_;
};
}  // namespace detail

// How flatMap runs the inner producers.
enum class FlattenStrategy {
  merge,   // all at once; completes when the outer and every inner completed
  latest,  // a new outer value interrupts the running inner producer
  concat,  // one after another, in the order of the outer values
};

// Side effects for on(); set the ones you need: p.on({.started = ..., .value = ...}).
// Each runs before the event is passed on.
template <class T, class E = platform::Error>
struct ProducerHooks {
  std::function<void()> starting = {};                 // before the work starts
  std::function<void()> started = {};                  // once the work has started
  std::function<void(const Event<T, E>&)> event = {};  // every event, first
  std::function<void(const T&)> value = {};
  std::function<void(const E&)> failed = {};
  std::function<void()> completed = {};
  std::function<void()> interrupted = {};
  std::function<void()> terminated = {};  // after failed, completed or interrupted
  std::function<void()> disposed = {};    // when the run ends, for any reason
};

template <class T, class E = platform::Error>
class SignalProducer {
 public:
  using Value = T;
  using Failure = E;
  using Work = std::function<Disposable(const Emitter<T, E>&)>;
  using Attach = std::function<void(const Disposable&)>;

  // An empty producer (completes at once).
  SignalProducer() : SignalProducer(empty()) {}

  // ---- constructors ----
  // `f` runs once per start; it sends events to the emitter and returns the
  // clean-up that ends its work (or an empty Disposable).
  static SignalProducer create(Work f) {
    return SignalProducer(std::make_shared<const detail::ProducerWork<T, E>>(std::move(f)));
  }
  static SignalProducer value(T v) {
    return create([v = std::move(v)](const Emitter<T, E>& o) {
      o.sendValue(v);
      o.sendCompleted();
      return Disposable();
    });
  }
  static SignalProducer values(std::vector<T> vs) {
    return create([vs = std::move(vs)](const Emitter<T, E>& o) {
      for (const T& v : vs) {
        if (o.isDisposed()) break;
        o.sendValue(v);
      }
      o.sendCompleted();
      return Disposable();
    });
  }
  static SignalProducer error(E e) {
    return create([e = std::move(e)](const Emitter<T, E>& o) {
      o.sendFailed(e);
      return Disposable();
    });
  }
  static SignalProducer result(Result<T, E> r) {
    return create([r = std::move(r)](const Emitter<T, E>& o) {
      o.sendResult(r);
      if (r.ok()) o.sendCompleted();
      return Disposable();
    });
  }
  static SignalProducer empty() {
    return create([](const Emitter<T, E>& o) {
      o.sendCompleted();
      return Disposable();
    });
  }
  static SignalProducer never() {
    return create([](const Emitter<T, E>&) { return Disposable(); });
  }
  // Builds the producer anew for every start.
  static SignalProducer defer(std::function<SignalProducer()> f) {
    return create([f = std::move(f)](const Emitter<T, E>& o) {
      f().start(o);
      return Disposable();
    });
  }

  // ---- starting ----
  // The returned Subscription owns the run: dropping it interrupts the run.
  // Keep it as a member, or tie the run to its owner's lifetime with
  // start(lifetime, ...).
  Subscription startObserver(EventObserver<T, E> o) const {
    return Subscription(core_->start(std::move(o), nullptr, Attach(), nullptr));
  }
  Subscription start(EventObserver<T, E> o = {}) const { return startObserver(std::move(o)); }
  // Values and the failure as results; completion and interruption are not reported.
  Subscription startWithResult(std::function<void(const Result<T, E>&)> f) const {
    return startObserver({[f](const T& v) { f(Result<T, E>::success(v)); },
                          [f](const E& e) { f(Result<T, E>::failure(e)); },
                          {},
                          {}});
  }
  // Only where nothing can fail; otherwise use startWithResult.
  Subscription startWithValues(std::function<void(const T&)> f) const requires std::is_same_v<E, NoError> {
    return startObserver({std::move(f), {}, {}, {}});
  }
  Subscription startWithFailed(std::function<void(const E&)> f) const {
    return startObserver({{}, std::move(f), {}, {}});
  }
  Subscription startWithCompleted(std::function<void()> f) const {
    return startObserver({{}, {}, std::move(f), {}});
  }
  Subscription startWithInterrupted(std::function<void()> f) const {
    return startObserver({{}, {}, {}, std::move(f)});
  }
  // Runs until `lifetime` ends (the run is then interrupted) or it terminates.
  void start(const Lifetime& lifetime, EventObserver<T, E> o) const {
    core_->start(std::move(o), nullptr, Attach(), &lifetime);
  }
  // For operators and create() blocks: `attach` receives the run before any
  // work starts (so an interruption from downstream reaches work that is
  // still sending synchronously) and owns it; the returned handle does not.
  Disposable startObserver(EventObserver<T, E> o, const Attach& attach) const {
    return core_->start(std::move(o), nullptr, attach, nullptr);
  }
  // Forwards every event into `o` (inside create()); ends when `o` ends.
  Disposable start(const Emitter<T, E>& o) const { return startObserver(o.observer(), attachTo(o)); }

  // ---- lifetime and side effects ----
  // Completes when the lifetime ends (at once, without starting, if it has).
  SignalProducer takeDuring(const Lifetime& lifetime) const {
    return create([src = *this, token = lifetime.token()](const Emitter<T, E>& o) {
      o.add(token.observeEnd([o] { o.sendCompleted(); }));
      if (!o.isDisposed()) src.start(o);
      return Disposable();
    });
  }
  SignalProducer on(ProducerHooks<T, E> h) const;

  // ---- transforming ----
  // map, filter, take and skip are stages (Relay.h): a chain of them starts
  // its work once, and per start.
  template <class F, class U = detail::Returned<F, const T&>>
  SignalProducer<U, E> map(F f) const {
    return stage<U>(detail::mapStage<T, U>(std::move(f)));
  }
  template <class F, class E2 = detail::Returned<F, const E&>>
  SignalProducer<T, E2> mapError(F f) const {
    return SignalProducer<T, E2>::create([src = *this, f = std::move(f)](const Emitter<T, E2>& o) {
      src.startObserver({[o](const T& v) { o.sendValue(v); }, [o, f](const E& e) { o.sendFailed(f(e)); },
                         [o] { o.sendCompleted(); }, [o] { o.sendInterrupted(); }},
                        SignalProducer<T, E2>::attachTo(o));
      return Disposable();
    });
  }
  template <class P>
  SignalProducer filter(P pred) const {
    return stage<T>(detail::filterStage<T>(std::move(pred)));
  }
  SignalProducer take(uint64_t n) const {
    if (n == 0) return empty();
    return stage<T>(detail::takeStage<T>(n));
  }
  SignalProducer skip(uint64_t n) const { return stage<T>(detail::skipStage<T>(n)); }
  // Ignores this producer's values; once it completes, starts `next`.
  template <class U>
  SignalProducer<U, E> then(const SignalProducer<U, E>& next) const {
    return SignalProducer<U, E>::create([src = *this, next](const Emitter<U, E>& o) {
      SerialDisposable current;
      o.add(current);
      src.startObserver({{},
                         [o](const E& e) { o.sendFailed(e); },
                         [o, next, current] { current.set(next.start(o)); },
                         [o] { o.sendInterrupted(); }},
                        setInto(current));
      return Disposable();
    });
  }
  // Runs the producer that `f` returns for each value, as `strategy` says. A
  // failure or an interruption of the outer or any inner producer ends it all.
  template <class F, class U = typename detail::ProducerTraits<detail::Returned<F, const T&>>::Value>
  SignalProducer<U, E> flatMap(FlattenStrategy strategy, F f) const;
  // Replaces a failure with the producer that `f` returns for it.
  template <class F, class E2 = typename detail::ProducerTraits<detail::Returned<F, const E&>>::Failure>
  SignalProducer<T, E2> flatMapError(F f) const {
    return SignalProducer<T, E2>::create([src = *this, f = std::move(f)](const Emitter<T, E2>& o) {
      SerialDisposable current;
      o.add(current);
      src.startObserver(
          {[o](const T& v) { o.sendValue(v); }, [o, f, current](const E& e) { current.set(f(e).start(o)); },
           [o] { o.sendCompleted(); }, [o] { o.sendInterrupted(); }},
          setInto(current));
      return Disposable();
    });
  }
  // A producer that cannot fail, typed as one that can (to combine with it).
  template <class E2>
  SignalProducer<T, E2> promoteError() const requires std::is_same_v<E, NoError> {
    return SignalProducer<T, E2>::create([src = *this](const Emitter<T, E2>& o) {
      src.startObserver(
          {[o](const T& v) { o.sendValue(v); }, {}, [o] { o.sendCompleted(); }, [o] { o.sendInterrupted(); }},
          SignalProducer<T, E2>::attachTo(o));
      return Disposable();
    });
  }
  // Every event as a value; a terminal event is followed by completion.
  SignalProducer<Event<T, E>, NoError> materialize() const {
    using Out = SignalProducer<Event<T, E>, NoError>;
    return Out::create([src = *this](const Emitter<Event<T, E>, NoError>& o) {
      auto last = [o](Event<T, E> ev) {
        o.sendValue(ev);
        o.sendCompleted();
      };
      src.startObserver(
          {[o](const T& v) { o.sendValue(Event<T, E>::ofValue(v)); },
           [last](const E& e) { last(Event<T, E>::ofFailure(e)); },
           [last] { last(Event<T, E>::completion()); }, [last] { last(Event<T, E>::interruption()); }},
          Out::attachTo(o));
      return Disposable();
    });
  }

  // ---- threads (see Scheduler.h) ----
  // Delivers every event on `scheduler`, in order.
  SignalProducer observeOn(const Scheduler& scheduler) const {
    return create([src = *this, scheduler](const Emitter<T, E>& o) {
      src.startObserver({[o, scheduler](const T& v) { scheduler.schedule([o, v] { o.sendValue(v); }); },
                         [o, scheduler](const E& e) { scheduler.schedule([o, e] { o.sendFailed(e); }); },
                         [o, scheduler] { scheduler.schedule([o] { o.sendCompleted(); }); },
                         [o, scheduler] { scheduler.schedule([o] { o.sendInterrupted(); }); }},
                        attachTo(o));
      return Disposable();
    });
  }
  // Starts the work on `scheduler`; its interruption runs there too.
  SignalProducer startOn(const Scheduler& scheduler) const {
    return create([src = *this, scheduler](const Emitter<T, E>& o) {
      SerialDisposable run;
      Disposable scheduled =
          scheduler.schedule([src, o, run] { run.set(src.startObserver(o.observer(), Attach())); });
      return Disposable::action([scheduled, run, scheduler] {
        scheduled.dispose();
        scheduler.schedule([run] { run.dispose(); });
      });
    });
  }

  // ---- helpers for operators ----
  template <class U, class F>
  static Attach attachTo(const Emitter<U, F>& o) {
    return [o](const Disposable& d) { o.add(d); };
  }
  static Attach setInto(const SerialDisposable& serial) {
    return [serial](const Disposable& d) { serial.set(d); };
  }

 private:
  template <class, class>
  friend class SignalProducer;
  explicit SignalProducer(std::shared_ptr<const detail::ProducerCore<T, E>> core) : core_(std::move(core)) {}
  template <class U>
  SignalProducer<U, E> stage(detail::RelayMaker<T, U> make) const {
    return SignalProducer<U, E>(
        std::make_shared<const detail::ProducerStage<T, U, E>>(core_, std::move(make)));
  }
  std::shared_ptr<const detail::ProducerCore<T, E>> core_;
};

// Turns a producer of events (materialize()) back into the events themselves.
template <class T, class E>
SignalProducer<T, E> dematerialize(const SignalProducer<Event<T, E>, NoError>& events) {
  return SignalProducer<T, E>::create([events](const Emitter<T, E>& o) {
    events.startObserver({[o](const Event<T, E>& ev) { o.send(ev); },
                          {},
                          [o] { o.sendCompleted(); },
                          [o] { o.sendInterrupted(); }},
                         SignalProducer<T, E>::attachTo(o));
    return Disposable();
  });
}

}  // namespace rx

#include "rx/SignalProducerOperators.h"
