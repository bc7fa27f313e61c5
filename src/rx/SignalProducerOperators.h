#pragma once
// on(), flatMap and the combining operators of SignalProducer. Included by
// SignalProducer.h.

#include <any>
#include <tuple>

namespace rx {

template <class T, class E>
SignalProducer<T, E> SignalProducer<T, E>::on(ProducerHooks<T, E> hooks) const {
  auto h = std::make_shared<const ProducerHooks<T, E>>(std::move(hooks));
  return create([src = *this, h](const Emitter<T, E>& o) {
    auto ended = [h](const Event<T, E>& ev, const std::function<void()>& specific) {
      if (h->event) h->event(ev);
      if (specific) specific();
      if (h->terminated) h->terminated();
    };
    if (h->starting) h->starting();
    src.startObserver({[o, h](const T& v) {
                         if (h->event) h->event(Event<T, E>::ofValue(v));
                         if (h->value) h->value(v);
                         o.sendValue(v);
                       },
                       [o, h, ended](const E& e) {
                         ended(Event<T, E>::ofFailure(e), [&] {
                           if (h->failed) h->failed(e);
                         });
                         o.sendFailed(e);
                       },
                       [o, h, ended] {
                         ended(Event<T, E>::completion(), h->completed);
                         o.sendCompleted();
                       },
                       [o, h, ended] {
                         ended(Event<T, E>::interruption(), h->interrupted);
                         o.sendInterrupted();
                       }},
                      attachTo(o));
    // Added after the upstream run, so that it runs after that run's hooks.
    if (h->disposed) o.add(Disposable::action(h->disposed));
    if (h->started) h->started();
    return Disposable();
  });
}

namespace detail {

// The bookkeeping of one flatMap run, for all three strategies. Inner runs are
// numbered; with `latest` only the newest may still send, and the one it
// replaced is disposed (its interruption is ours, not news for downstream).
template <class T, class U, class E>
struct FlattenRun : std::enable_shared_from_this<FlattenRun<T, U, E>> {
  using Make = std::function<SignalProducer<U, E>(const T&)>;
  FlattenRun(FlattenStrategy s, Make m, Emitter<U, E> out)
      : strategy(s), make(std::move(m)), o(std::move(out)) {}

  FlattenStrategy strategy;
  Make make;
  Emitter<U, E> o;
  std::mutex mutex;
  bool outerDone = false;
  int active = 0;         // inner runs that have not terminated
  uint64_t newest = 0;    // number of the newest inner run
  std::deque<T> waiting;  // concat: values whose inner run has not started
  bool draining = false;  // concat: innerCompleted() is starting the next run
  bool again = false;     // ... and that run completed meanwhile
  CompositeDisposable inners;
  SerialDisposable latest;  // latest: the one inner run that may send

  void outerValue(const T& v) {
    {
      std::lock_guard lock(mutex);
      if (strategy == FlattenStrategy::concat && active > 0) {
        waiting.push_back(v);
        return;
      }
      ++active;
      if (strategy == FlattenStrategy::latest) active = 1;  // the previous one is replaced
    }
    startInner(v);
  }
  void outerCompleted() {
    {
      std::lock_guard lock(mutex);
      outerDone = true;
      if (active > 0) return;
    }
    o.sendCompleted();
  }
  void startInner(const T& v) {
    uint64_t n;
    {
      std::lock_guard lock(mutex);
      n = ++newest;
    }
    auto self = this->shared_from_this();
    auto current = [self, n] {
      if (self->strategy != FlattenStrategy::latest) return true;
      std::lock_guard lock(self->mutex);
      return n == self->newest;
    };
    EventObserver<U, E> forward{[self, current](const U& u) {
                                  if (current()) self->o.sendValue(u);
                                },
                                [self, current](const E& e) {
                                  if (current()) self->o.sendFailed(e);
                                },
                                [self, current] {
                                  if (current()) self->innerCompleted();
                                },
                                [self, current] {
                                  if (current()) self->o.sendInterrupted();
                                }};
    SignalProducer<U, E> inner = make(v);
    if (strategy == FlattenStrategy::latest) {
      inner.startObserver(std::move(forward), [this](const Disposable& d) { latest.set(d); });
    } else {
      inner.startObserver(std::move(forward), [this](const Disposable& d) { inners.add(d); });
    }
  }
  // Starts the next waiting inner run (concat) or counts one run less. An
  // inner run that completes while it is being started does not nest the next
  // start inside it: the loop below goes on instead, so a long queue of
  // synchronous producers runs in constant stack depth.
  void innerCompleted() {
    bool finished = false;
    for (;;) {
      std::optional<T> next;
      {
        std::lock_guard lock(mutex);
        if (draining) {
          again = true;
          return;
        }
        if (waiting.empty()) {
          --active;
          finished = active == 0 && outerDone;
          break;
        }
        next = std::move(waiting.front());
        waiting.pop_front();
        draining = true;
        again = false;
      }
      startInner(*next);
      std::lock_guard lock(mutex);
      draining = false;
      if (!again) return;  // the inner run goes on
    }
    if (finished) o.sendCompleted();
  }
};

}  // namespace detail

template <class T, class E>
template <class F, class U>
SignalProducer<U, E> SignalProducer<T, E>::flatMap(FlattenStrategy strategy, F f) const {
  using Run = detail::FlattenRun<T, U, E>;
  return SignalProducer<U, E>::create(
      [src = *this, strategy, make = typename Run::Make(std::move(f))](const Emitter<U, E>& o) {
        auto run = std::make_shared<Run>(strategy, make, o);
        o.add(run->inners);
        o.add(run->latest);
        src.startObserver({[run](const T& v) { run->outerValue(v); }, [o](const E& e) { o.sendFailed(e); },
                           [run] { run->outerCompleted(); }, [o] { o.sendInterrupted(); }},
                          SignalProducer<U, E>::attachTo(o));
        return Disposable();
      });
}

// ---- combining ----
namespace detail {
using AnyProducer = SignalProducer<std::any, std::any>;
using AnyRow = std::vector<std::any>;
// The latest value of every source once each has sent one; completes when all
// have completed. The first failure or interruption ends it all.
SignalProducer<AnyRow, std::any> combineLatestAny(std::vector<AnyProducer> sources);
// The n-th values of all sources together; completes once a completed source
// has no value left to pair.
SignalProducer<AnyRow, std::any> zipAny(std::vector<AnyProducer> sources);

template <class T, class E>
AnyProducer toAnyProducer(const SignalProducer<T, E>& p) {
  return p.map([](const T& v) { return std::any(v); }).mapError([](const E& e) { return std::any(e); });
}
template <class E>
E fromAnyError(const std::any& e) {
  return std::any_cast<const E&>(e);
}
template <class... Ts, size_t... I>
std::tuple<Ts...> rowToTuple(const AnyRow& values, std::index_sequence<I...>) {
  return std::tuple<Ts...>(std::any_cast<const Ts&>(values[I])...);
}
using AnyProducerCombiner = SignalProducer<AnyRow, std::any> (*)(std::vector<AnyProducer>);

template <class T, class E>
SignalProducer<std::vector<T>, E> combineProducerVector(AnyProducerCombiner combiner,
                                                        const std::vector<SignalProducer<T, E>>& producers) {
  std::vector<AnyProducer> any;
  any.reserve(producers.size());
  for (const auto& p : producers) any.push_back(toAnyProducer(p));
  return combiner(std::move(any))
      .map([](const AnyRow& row) {
        std::vector<T> out;
        out.reserve(row.size());
        for (const auto& v : row) out.push_back(std::any_cast<const T&>(v));
        return out;
      })
      .mapError(&fromAnyError<E>);
}
template <class E, class... Ts>
SignalProducer<std::tuple<Ts...>, E> combineProducerTuple(AnyProducerCombiner combiner,
                                                          const SignalProducer<Ts, E>&... producers) {
  return combiner({toAnyProducer(producers)...})
      .map([](const AnyRow& row) { return rowToTuple<Ts...>(row, std::index_sequence_for<Ts...>{}); })
      .mapError(&fromAnyError<E>);
}
}  // namespace detail

template <class T, class E>
SignalProducer<std::vector<T>, E> combineLatest(const std::vector<SignalProducer<T, E>>& producers) {
  return detail::combineProducerVector(&detail::combineLatestAny, producers);
}
template <class E, class T0, class... Ts>
SignalProducer<std::tuple<T0, Ts...>, E> combineLatest(const SignalProducer<T0, E>& first,
                                                       const SignalProducer<Ts, E>&... rest) {
  return detail::combineProducerTuple<E>(&detail::combineLatestAny, first, rest...);
}
template <class T, class E>
SignalProducer<std::vector<T>, E> zip(const std::vector<SignalProducer<T, E>>& producers) {
  return detail::combineProducerVector(&detail::zipAny, producers);
}
template <class E, class T0, class... Ts>
SignalProducer<std::tuple<T0, Ts...>, E> zip(const SignalProducer<T0, E>& first,
                                             const SignalProducer<Ts, E>&... rest) {
  return detail::combineProducerTuple<E>(&detail::zipAny, first, rest...);
}

}  // namespace rx
