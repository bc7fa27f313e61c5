#pragma once
// Named notifications with a sender and a user-info value, as the phone's
// notification centre delivers them. An observer lives as long as the token
// that adding it returned, so observers end with their owner. Delivery is
// synchronous on the poster's thread, posted to the main loop, or on a given
// serial queue. Observers may add or remove observers, or post, from inside
// their callbacks; an observer removed while a post is under way is not called
// again by it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Disposable.h"

namespace platform {

class SerialQueue;

class Notification {
 public:
  Notification(std::string name, const void* sender, const nlohmann::json& userInfo);
  const std::string& name() const { return name_; }
  // Opaque identity of the poster; compare it, never dereference it.
  const void* sender() const { return sender_; }
  // Never null: an object, empty when none was given.
  const nlohmann::json& userInfo() const { return *userInfo_; }

 private:
  std::string name_;
  const void* sender_;
  std::shared_ptr<const nlohmann::json> userInfo_;
};

class NotificationCenter {
 public:
  using Callback = std::function<void(const Notification&)>;

  // Where an observer's callback runs.
  class Delivery {
   public:
    // On the poster's thread, before the post returns.
    static Delivery posting() { return Delivery(Kind::Posting); }
    // Posted to the main loop.
    static Delivery mainLoop() { return Delivery(Kind::Main); }
    // On the queue, which the observer keeps alive.
    static Delivery on(std::shared_ptr<SerialQueue> queue);
    // On a queue that outlives the observer (such as SerialQueue::global()).
    static Delivery on(SerialQueue& queue);

   private:
    friend class NotificationCenter;
    enum class Kind { Posting, Main, Queue };
    explicit Delivery(Kind kind) : kind_(kind) {}
    Kind kind_;
    std::shared_ptr<SerialQueue> queue_;
  };

  NotificationCenter();
  ~NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  static NotificationCenter& defaultCenter();

  // Observes `name` (empty: every name) from `sender` (nullptr: any sender).
  // A removed observer gets no further callbacks, including ones already
  // queued for the main loop or a queue that have not started yet.
  [[nodiscard]] Subscription addObserverForName(std::string_view name, const void* sender, Delivery delivery,
                                                Callback callback);
  [[nodiscard]] Subscription addObserverForName(std::string_view name, const void* sender, Callback callback);

  void postNotificationName(std::string_view name, const void* sender = nullptr);
  void postNotificationName(std::string_view name, const void* sender, const nlohmann::json& userInfo);
  void postNotification(const Notification& notification);

  size_t observerCount() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
