#include "rx/Notifications.h"

#include <memory>

#include "rx/ProducerBridge.h"

namespace rx {

using platform::Notification;
using platform::NotificationCenter;

SignalProducer<Notification, NoError> notificationProducer(std::string name, const void* sender,
                                                           NotificationCenter& center) {
  // The centre is held by reference: the default centre lives for the whole
  // process, and a subscription outliving its centre is harmless (it holds it
  // weakly).
  return SignalProducer<Notification, NoError>::create(
      [name = std::move(name), sender, center = &center](const Emitter<Notification, NoError>& o) {
        return center
            ->addObserverForName(name, sender, NotificationCenter::Delivery::posting(),
                                 [o](const Notification& n) { o.sendValue(n); })
            .release();
      });
}

Signal<Notification> notifications(std::string name, const void* sender, NotificationCenter& center) {
  return toSignal(notificationProducer(std::move(name), sender, center));
}

}  // namespace rx
