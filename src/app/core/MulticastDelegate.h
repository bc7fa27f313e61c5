#pragma once
// One sender, many listeners. Listeners are held weakly, each with the
// scheduler (queue) it wants to be called on; a listener has at most one
// entry, in the order it joined. A listener type is an interface whose
// messages all have empty defaults, so "implements the message" is simply
// "overrides it".
//
//   bus.multicast([](KWEvents& l) { l.didLogout(); });        // each listener's queue, later
//   bus.syncMulticast([](KWEvents& l) { l.willLogout(); });   // every listener, now, in order
//
// Senders and listeners use the bus from the main loop; it takes no lock.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "rx/Scheduler.h"

namespace tolvan {

template <class Listener>
class MulticastDelegate {
 public:
  using Message = std::function<void(Listener&)>;

  struct Entry {
    std::weak_ptr<Listener> listener;
    rx::Scheduler queue;
  };

  // A snapshot of the entries taken when it was made; yields only listeners
  // that are still alive.
  class DelegateEnumerator {
   public:
    explicit DelegateEnumerator(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    // The next live listener and its queue; false when the snapshot is exhausted.
    bool getNextDelegate(std::shared_ptr<Listener>& listener, rx::Scheduler* queue = nullptr) {
      while (next_ < entries_.size()) {
        const Entry& entry = entries_[next_++];
        if (auto live = entry.listener.lock()) {
          listener = std::move(live);
          if (queue) *queue = entry.queue;
          return true;
        }
      }
      return false;
    }

   private:
    std::vector<Entry> entries_;
    size_t next_ = 0;
  };

  MulticastDelegate() = default;
  virtual ~MulticastDelegate() = default;
  MulticastDelegate(const MulticastDelegate&) = delete;
  MulticastDelegate& operator=(const MulticastDelegate&) = delete;

  // Appends an entry unless the listener is null, gone or already on the bus
  // (with any queue).
  void addDelegate(const std::shared_ptr<Listener>& listener, const rx::Scheduler& queue) {
    if (!listener || contains(listener.get())) return;
    entries_.push_back({listener, queue});
  }
  // Removes every entry of the listener.
  void removeDelegate(const Listener* listener) {
    std::erase_if(entries_, [&](const Entry& e) { return isListener(e, listener); });
  }
  // Removes the listener's entries with that queue (all of them without a queue).
  void removeDelegate(const Listener* listener, const std::optional<rx::Scheduler>& queue) {
    if (!queue) return removeDelegate(listener);
    std::erase_if(entries_, [&](const Entry& e) { return isListener(e, listener) && e.queue == *queue; });
  }

  // Asynchronous: the message is queued on each live listener's queue, in
  // entry order; a listener that is gone by the time it runs is skipped.
  // Entries of listeners that have gone are dropped afterwards.
  void multicast(const Message& message) {
    for (const Entry& entry : entries_) {
      if (entry.listener.expired()) continue;
      entry.queue.schedule([weak = entry.listener, message] {
        if (auto live = weak.lock()) message(*live);
      });
    }
    std::erase_if(entries_, [](const Entry& e) { return e.listener.expired(); });
  }
  // Synchronous: every live listener of a snapshot, in entry order, on the
  // calling thread, before returning. A listener that joins meanwhile is not
  // called; one that is destroyed meanwhile is skipped.
  void syncMulticast(const Message& message) {
    DelegateEnumerator each = delegateEnumerator();
    std::shared_ptr<Listener> listener;
    while (each.getNextDelegate(listener)) message(*listener);
  }

  DelegateEnumerator delegateEnumerator() const { return DelegateEnumerator(entries_); }
  // Entries, including those of listeners that have gone and not yet been dropped.
  size_t count() const { return entries_.size(); }
  bool contains(const Listener* listener) const {
    for (const Entry& e : entries_)
      if (isListener(e, listener)) return true;
    return false;
  }

 private:
  static bool isListener(const Entry& e, const Listener* listener) {
    auto live = e.listener.lock();
    return live && live.get() == listener;
  }
  std::vector<Entry> entries_;
};

}  // namespace tolvan
