#pragma once
// Bridges between the older signals (Signal<T>, failing with platform::Error)
// and signal producers, both ways:
//  - events: next ↔ value, completed ↔ completed, error ↔ failed (through the
//    error mapping; with E = platform::Error nothing is lost: domain, code and
//    user info pass unchanged);
//  - ending: interrupting the producer disposes the signal subscription, and
//    disposing the signal subscription interrupts the producer (its work is
//    cancelled). When a producer's own work reports interruption, the signal
//    fails with rx::interruptedError(), and that error bridged back is an
//    interruption again;
//  - threads: events are not moved; they arrive where the source sends them.

#include <functional>
#include <type_traits>

#include "rx/Signal.h"
#include "rx/SignalProducer.h"

namespace rx {

template <class T, class E>
SignalProducer<T, E> toProducer(const Signal<T>& signal, std::function<E(const Error&)> mapError) {
  return SignalProducer<T, E>::create([signal, mapError](const Emitter<T, E>& o) {
    signal.subscribeObserver({[o](const T& v) { o.sendValue(v); },
                              [o, mapError](const Error& e) {
                                if (isInterruptedError(e)) {
                                  o.sendInterrupted();
                                } else {
                                  o.sendFailed(mapError(e));
                                }
                              },
                              [o] { o.sendCompleted(); }},
                             SignalProducer<T, E>::attachTo(o));
    return Disposable();
  });
}
template <class T>
SignalProducer<T, Error> toProducer(const Signal<T>& signal) {
  return toProducer<T, Error>(signal, [](const Error& e) { return e; });
}

template <class T, class E>
Signal<T> toSignal(const SignalProducer<T, E>& producer, std::function<Error(const E&)> mapError) {
  return Signal<T>::create([producer, mapError](const Subscriber<T>& s) {
    producer.startObserver(
        {[s](const T& v) { s.sendNext(v); }, [s, mapError](const E& e) { s.sendError(mapError(e)); },
         [s] { s.sendCompleted(); }, [s] { s.sendError(interruptedError()); }},
        Signal<T>::attachTo(s));
    return Disposable();
  });
}
template <class T>
Signal<T> toSignal(const SignalProducer<T, Error>& producer) {
  return toSignal<T, Error>(producer, [](const Error& e) { return e; });
}
template <class T>
Signal<T> toSignal(const SignalProducer<T, NoError>& producer) {
  return toSignal<T, NoError>(producer,
                              [](const NoError&) { return Error(); });  // never called: NoError has no values
}

}  // namespace rx
