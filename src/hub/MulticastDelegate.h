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

#include <atomic>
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

 private:
  // One listener's entry. Removal marks it, so that deliveries already on
  // their way (a snapshot being walked, a message queued for later) skip it.
  struct Slot {
    Slot(const std::shared_ptr<Listener>& l, const rx::Scheduler& q) : listener(l), queue(q) {}
    std::weak_ptr<Listener> listener;
    rx::Scheduler queue;
    // Read on the listener's queue, which may be another thread.
    std::atomic<bool> removed{false};
  };
  using SlotPtr = std::shared_ptr<Slot>;

 public:
  // A snapshot of the entries taken when it was made; yields only listeners
  // that are still alive and still on the bus when their turn comes.
  class DelegateEnumerator {
   public:
    explicit DelegateEnumerator(std::vector<SlotPtr> slots) : slots_(std::move(slots)) {}
    // The next live listener and its queue; false when the snapshot is exhausted.
    bool getNextDelegate(std::shared_ptr<Listener>& listener, rx::Scheduler* queue = nullptr) {
      while (next_ < slots_.size()) {
        const Slot& slot = *slots_[next_++];
        if (slot.removed.load(std::memory_order_relaxed)) continue;
        if (auto live = slot.listener.lock()) {
          listener = std::move(live);
          if (queue) *queue = slot.queue;
          return true;
        }
      }
      return false;
    }

   private:
    std::vector<SlotPtr> slots_;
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
    slots_.push_back(std::make_shared<Slot>(listener, queue));
  }
  // Removes every entry of the listener.
  void removeDelegate(const Listener* listener) {
    removeIf([&](const Slot& s) { return isListener(s, listener); });
  }
  // Removes the listener's entries with that queue (all of them without a queue).
  void removeDelegate(const Listener* listener, const std::optional<rx::Scheduler>& queue) {
    if (!queue) return removeDelegate(listener);
    removeIf([&](const Slot& s) { return isListener(s, listener) && s.queue == *queue; });
  }

  // Asynchronous: the message is queued on each live listener's queue, in
  // entry order; a listener that is gone or has left the bus by the time it
  // runs is skipped. Entries of listeners that have gone are dropped afterwards.
  void multicast(const Message& message) {
    for (const SlotPtr& slot : slots_) {
      if (slot->listener.expired()) continue;
      slot->queue.schedule([slot, message] {
        if (slot->removed.load(std::memory_order_relaxed)) return;
        if (auto live = slot->listener.lock()) message(*live);
      });
    }
    removeIf([](const Slot& s) { return s.listener.expired(); });
  }
  // Synchronous: every live listener of a snapshot, in entry order, on the
  // calling thread, before returning. A listener that joins meanwhile is not
  // called; one that is removed or destroyed meanwhile is skipped.
  void syncMulticast(const Message& message) {
    DelegateEnumerator each = delegateEnumerator();
    std::shared_ptr<Listener> listener;
    while (each.getNextDelegate(listener)) message(*listener);
  }

  DelegateEnumerator delegateEnumerator() const { return DelegateEnumerator(slots_); }
  // Entries, including those of listeners that have gone and not yet been dropped.
  size_t count() const { return slots_.size(); }
  bool contains(const Listener* listener) const {
    for (const SlotPtr& s : slots_)
      if (isListener(*s, listener)) return true;
    return false;
  }

 private:
  static bool isListener(const Slot& s, const Listener* listener) {
    auto live = s.listener.lock();
    return live && live.get() == listener;
  }
  template <class Pred>
  void removeIf(Pred pred) {
    std::erase_if(slots_, [&](const SlotPtr& s) {
      if (!pred(*s)) return false;
      s->removed.store(true, std::memory_order_relaxed);
      return true;
    });
  }
  std::vector<SlotPtr> slots_;
};

}  // namespace tolvan
