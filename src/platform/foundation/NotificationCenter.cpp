/*
 * Matches posted notifications against a locked list of observers and runs each callback directly,
 * on the main loop or on a serial queue. A post copies the matching entries under the lock and
 * delivers after releasing it, so callbacks can use the centre themselves. Each observer is shared
 * by the list, the snapshots and the queued tasks, and its active flag tells all of them when it
 * has been removed. Subscriptions reach the list through a weak pointer and an id.
 */
#include "platform/foundation/NotificationCenter.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

namespace platform {

namespace {

struct Observer {
  uint64_t id;
  std::string name;
  const void* sender;
  NotificationCenter::Callback callback;
  // Cleared on removal; queued deliveries check it before they run.
  std::atomic<bool> active{true};
};

}  // namespace

struct NotificationCenter::State {
  mutable std::mutex mutex;
  uint64_t nextId = 1;
  struct Entry {
    std::shared_ptr<Observer> observer;
    int kind;  // Delivery::Kind
    std::shared_ptr<SerialQueue> ownedQueue;
    // The pointer used for delivery; null unless the kind is Queue.
    SerialQueue* queue;
  };
  std::vector<Entry> entries;

  void remove(uint64_t id) {
    Entry
        removed;  // released outside the lock: the callback may own things whose destructors remove observers
    {
      std::lock_guard lock(mutex);
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->observer->id == id) {
          it->observer->active = false;
          removed = std::move(*it);
          entries.erase(it);
          break;
        }
      }
    }
  }
};

// The JSON is copied once into a shared constant value, so copies of the notification share it.
Notification::Notification(std::string name, const void* sender, const nlohmann::json& userInfo)
    : name_(std::move(name)),
      sender_(sender),
      userInfo_(
          std::make_shared<const nlohmann::json>(userInfo.is_null() ? nlohmann::json::object() : userInfo)) {}

NotificationCenter::Delivery NotificationCenter::Delivery::on(std::shared_ptr<SerialQueue> queue) {
  Delivery d(Kind::Queue);
  d.queue_ = std::move(queue);
  return d;
}

NotificationCenter::Delivery NotificationCenter::Delivery::on(SerialQueue& queue) {
  Delivery d(Kind::Queue);
  // The empty deleter makes this a non-owning pointer, so the caller must keep the queue alive
  // while deliveries can reach it.
  d.queue_ = std::shared_ptr<SerialQueue>(&queue, [](SerialQueue*) {});
  return d;
}

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}

NotificationCenter::~NotificationCenter() {
  // Swapped out so that the callbacks are destroyed after the unlock; their captures may hold
  // subscriptions whose removal takes this mutex.
  std::vector<State::Entry> entries;
  {
    std::lock_guard lock(state_->mutex);
    entries.swap(state_->entries);
  }
  // Tasks already queued hold the observer themselves, so clearing the flag is what stops them
  // once the centre is gone.
  for (auto& e : entries) e.observer->active = false;
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static auto* center = new NotificationCenter();  // lives for the process; tokens may outlive main
  return *center;
}

Subscription NotificationCenter::addObserverForName(std::string_view name, const void* sender,
                                                    Delivery delivery, Callback callback) {
  auto observer = std::make_shared<Observer>();
  observer->name = std::string(name);
  observer->sender = sender;
  observer->callback = std::move(callback);
  {
    std::lock_guard lock(state_->mutex);
    observer->id = state_->nextId++;
    // Read before the next statement moves queue_ away; braced initializers are evaluated in
    // order, so calling get() there in the last place would give null.
    SerialQueue* queue = delivery.queue_.get();
    state_->entries.push_back(
        State::Entry{observer, static_cast<int>(delivery.kind_), std::move(delivery.queue_), queue});
  }
  // Holds the centre weakly: a subscription outliving its centre is harmless.
  std::weak_ptr<State> weak = state_;
  return Subscription::action([weak, id = observer->id] {
    if (auto state = weak.lock()) state->remove(id);
  });
}

Subscription NotificationCenter::addObserverForName(std::string_view name, const void* sender,
                                                    Callback callback) {
  return addObserverForName(name, sender, Delivery::posting(), std::move(callback));
}

void NotificationCenter::postNotificationName(std::string_view name, const void* sender) {
  postNotification(Notification(std::string(name), sender, nlohmann::json::object()));
}

void NotificationCenter::postNotificationName(std::string_view name, const void* sender,
                                              const nlohmann::json& userInfo) {
  postNotification(Notification(std::string(name), sender, userInfo));
}

void NotificationCenter::postNotification(const Notification& notification) {
  // Work on a snapshot so callbacks may change the observer list freely.
  std::vector<State::Entry> targets;
  {
    std::lock_guard lock(state_->mutex);
    for (const auto& e : state_->entries) {
      const Observer& o = *e.observer;
      // Both filters must pass: an observer of "changed" with a null sender matches that name from
      // any poster, while an empty name with a sender matches whatever that sender posts.
      if ((o.name.empty() || o.name == notification.name()) &&
          (!o.sender || o.sender == notification.sender()))
        targets.push_back(e);
    }
  }
  std::shared_ptr<const Notification> shared;
  for (auto& e : targets) {
    const auto kind = static_cast<Delivery::Kind>(e.kind);
    if (kind == Delivery::Kind::Posting) {
      // Checked at each observer's turn, because an earlier callback in this loop may have removed
      // it.
      if (e.observer->active) e.observer->callback(notification);
      continue;
    }
    // Queued tasks may run after the caller's notification is gone, so they share one copy, made
    // only when the first such target is met.
    if (!shared) shared = std::make_shared<const Notification>(notification);
    // Captures the observer and the notification but not the centre, so the task can run after the
    // centre is destroyed.
    auto task = [observer = e.observer, shared] {
      if (observer->active) observer->callback(*shared);
    };
    if (kind == Delivery::Kind::Main) {
      dispatchMain(std::move(task));
    } else {
      e.queue->async(std::move(task));
    }
  }
}

size_t NotificationCenter::observerCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries.size();
}

}  // namespace platform
