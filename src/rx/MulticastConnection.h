#pragma once
// One run of a source signal shared through a subject: signal.publish() (a
// plain Subject) or signal.multicast(subject) (any Subject or ReplaySubject).
// Nothing runs until connect(); subscribers of signal() receive what the
// subject passes on from then. Included by Signal.h.

#include <memory>
#include <mutex>

#include "rx/Subject.h"

namespace rx {

template <class T>
class MulticastConnection {
 public:
  MulticastConnection(Signal<T> source, Observer<T> sink, Signal<T> output)
      : state_(std::make_shared<State>(std::move(source), std::move(sink), std::move(output))) {}

  // Subscribes the source to the subject; until that subscription is disposed,
  // further calls return it and start nothing.
  Disposable connect() const {
    SerialDisposable slot;
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->connection.isEmpty()) return state_->connection;
      state_->connection = slot;
    }
    state_->source.subscribeObserver(forward(state_), [slot](const Disposable& d) { slot.set(d); });
    return slot;
  }
  const Signal<T>& signal() const { return state_->output; }

  // Connects on the first subscription and disposes the connection when the
  // last subscriber leaves; a later subscriber connects anew (unless the source
  // has already terminated: the subject then gives it the terminal event).
  Signal<T> autoconnect() const {
    return Signal<T>::create([self = *this](const Subscriber<T>& s) {
      {
        std::lock_guard lock(self.state_->mutex);
        ++self.state_->subscribers;
      }
      self.signal().subscribe(s);
      if (!s.isDisposed()) self.connect();
      return Disposable::action([self] { self.leave(); });
    });
  }

 private:
  struct State {
    State(Signal<T> a, Observer<T> b, Signal<T> c)
        : source(std::move(a)), sink(std::move(b)), output(std::move(c)) {}
    std::mutex mutex;
    Signal<T> source;
    Observer<T> sink;
    Signal<T> output;
    Disposable connection;
    int subscribers = 0;
    bool finished = false;  // the source terminated: never run it again

    void markFinished() {
      std::lock_guard lock(mutex);
      finished = true;
    }
  };

  // Into the subject; a terminal event also marks the source finished. Holds
  // the state weakly: the state holds the connection.
  static Observer<T> forward(const std::shared_ptr<State>& st) {
    std::weak_ptr<State> weak = st;
    auto finished = [weak] {
      if (auto s = weak.lock()) s->markFinished();
    };
    return {st->sink.next,
            [finished, error = st->sink.error](const Error& e) {
              finished();
              if (error) error(e);
            },
            [finished, completed = st->sink.completed] {
              finished();
              if (completed) completed();
            }};
  }

  void leave() const {
    Disposable last;
    {
      std::lock_guard lock(state_->mutex);
      if (--state_->subscribers > 0) return;
      if (state_->finished) return;  // keep the finished connection so no new run starts
      last = std::exchange(state_->connection, Disposable());
    }
    last.dispose();
  }

  std::shared_ptr<State> state_;
};

}  // namespace rx
