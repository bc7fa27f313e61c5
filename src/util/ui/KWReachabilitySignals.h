#pragma once
// Reachability as signals: one subject per monitor that sends true when the
// network becomes reachable and false when it becomes unreachable (on the main
// loop), and completes when the monitor goes away. Nothing is sent for the
// state at the time of the call; the caller starts the monitor.

#include <memory>

#include "rx/Signal.h"

namespace platform::net {
class Reachability;
}

namespace tolvan {

// The same subject's signal for every call with one monitor.
rx::Signal<bool> didChangeReachability(const std::shared_ptr<platform::net::Reachability>& monitor);
// Only the "reachable" values, consecutive repeats left out.
rx::Signal<bool> didReachNetwork(const std::shared_ptr<platform::net::Reachability>& monitor);
// Every "reachable" value, repeats included.
rx::Signal<bool> didReachNetworkIncludingDuplicates(
    const std::shared_ptr<platform::net::Reachability>& monitor);

}  // namespace tolvan
