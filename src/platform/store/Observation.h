#pragma once
// Observers of a store's notifications: a platform::ObserverList per kind of
// notification. Adding one returns a Subscription; the observation ends when it
// is destroyed (or disposed). Observers may add or end observations, their own
// included, from inside a callback; one ended during a notification is not
// called again by it.

#include "platform/foundation/ObserverList.h"

namespace platform::store {

using platform::ObserverList;

}  // namespace platform::store
