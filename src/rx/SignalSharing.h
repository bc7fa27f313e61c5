#pragma once
// replay / replayLast / replayLazily: one run of the source shared by every
// subscriber. Included by Signal.h.

#include "rx/MulticastConnection.h"
#include "rx/ReplaySubject.h"
#include "rx/Subject.h"

namespace rx {

template <class T>
Signal<T> Signal<T>::replay() const {
  ReplaySubject<T> subject;
  subscribeObserver(subject.observer(), Attach());  // runs until it terminates
  return subject.signal();
}

template <class T>
Signal<T> Signal<T>::replayLast() const {
  ReplaySubject<T> subject(1);
  subscribeObserver(subject.observer(), Attach());  // runs until it terminates
  return subject.signal();
}

template <class T>
Signal<T> Signal<T>::replayLazily() const {
  struct Shared {
    std::once_flag started;
    ReplaySubject<T> subject;
  };
  auto shared = std::make_shared<Shared>();
  return create([src = *this, shared](const Subscriber<T>& s) {
    std::call_once(shared->started, [&] { src.subscribeObserver(shared->subject.observer(), Attach()); });
    shared->subject.signal().subscribe(s);
    return Disposable();
  });
}

template <class T>
MulticastConnection<T> Signal<T>::publish() const {
  return multicast(Subject<T>());
}

template <class T>
template <class S>
MulticastConnection<T> Signal<T>::multicast(const S& subject) const {
  return MulticastConnection<T>(*this, subject.observer(), subject.signal());
}

}  // namespace rx
