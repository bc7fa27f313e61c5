#pragma once
// Typed errors of the newer code's signal bridge, and the bridge from signals
// of dynamic values (std::any; an empty any is nil) to typed signals.

#include <any>
#include <optional>

#include "platform/foundation/Error.h"
#include "rx/Signal.h"

namespace tolvan {

inline constexpr const char* kReactiveErrorsDomain = "Tolvan.ReactiveErrors";
enum class ReactiveErrors : int64_t {
  typeConversion = 0,  // a value of the wrong type, or a missing value
  weakRefIsNil = 1,    // the object an operation needed is gone
};
inline platform::Error reactiveError(ReactiveErrors e) {
  return platform::Error(kReactiveErrorsDomain, static_cast<int64_t>(e));
}

// Values of type T pass; nil or another type fails with typeConversion.
template <class T>
rx::Signal<T> producerFromSignal(const rx::Signal<std::any>& signal) {
  return rx::Signal<T>::create([signal](const rx::Subscriber<T>& s) {
    signal.subscribeObserver({[s](const std::any& v) {
                                if (const T* t = std::any_cast<T>(&v)) {
                                  s.sendNext(*t);
                                } else {
                                  s.sendError(reactiveError(ReactiveErrors::typeConversion));
                                }
                              },
                              [s](const rx::Error& e) { s.sendError(e); }, [s] { s.sendCompleted(); }},
                             rx::Signal<std::any>::attachTo(s));
    return rx::Disposable();
  });
}

// Like producerFromSignal, but nil passes as nullopt.
template <class T>
rx::Signal<std::optional<T>> producerFromOptionalSignal(const rx::Signal<std::any>& signal) {
  using O = std::optional<T>;
  return rx::Signal<O>::create([signal](const rx::Subscriber<O>& s) {
    signal.subscribeObserver({[s](const std::any& v) {
                                if (!v.has_value()) return s.sendNext(std::nullopt);
                                if (const T* t = std::any_cast<T>(&v)) return s.sendNext(O(*t));
                                s.sendError(reactiveError(ReactiveErrors::typeConversion));
                              },
                              [s](const rx::Error& e) { s.sendError(e); }, [s] { s.sendCompleted(); }},
                             rx::Signal<std::any>::attachTo(s));
    return rx::Disposable();
  });
}

template <class T>
rx::Signal<T> failedProducer(const platform::Error& error) {
  return rx::Signal<T>::error(error);
}

template <class T>
rx::Signal<T> weakRefIsNilProducer() {
  return rx::Signal<T>::error(reactiveError(ReactiveErrors::weakRefIsNil));
}

template <class T>
void sendFailure(const rx::Subscriber<T>& observer, const platform::Error& error) {
  observer.sendError(error);
}

template <class T>
void sendWeakRefIsNil(const rx::Subscriber<T>& observer) {
  observer.sendError(reactiveError(ReactiveErrors::weakRefIsNil));
}

}  // namespace tolvan
