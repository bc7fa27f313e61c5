/*
 * Lets a callback whose owner is gone end its run without a handle.
 */
#include "rx/Lifetime.h"

#include "rx/Subscriber.h"

namespace rx::detail {

void endCurrentSubscription() {
  if (SubscriberCore* s = SubscriberCore::running()) s->dispose();
}

}  // namespace rx::detail
