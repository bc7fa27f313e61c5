/*
 * Turns a monitor's status callbacks into boolean signals, keeping one subject per live monitor in
 * a process-wide map that has no lock, so calls must stay on one thread.
 */
#include "util/ui/KWReachabilitySignals.h"

#include <map>

#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"
#include "rx/Subject.h"

namespace tolvan {
namespace {

// Completes the subject when the monitor drops its observers, that is when it goes away.
struct CompleteOnRelease {
  rx::Subject<bool> subject;
  // The closure copies the subject because this struct is gone by the time it runs.
  ~CompleteOnRelease() {
    platform::dispatchMain([s = subject] { s.sendCompleted(); });
  }
};

struct Attached {
  // Weak, so that this entry does not keep the monitor alive and hold back completion.
  std::weak_ptr<platform::net::Reachability> monitor;
  rx::Subject<bool> subject;
  platform::Subscription observation;
};

std::map<const platform::net::Reachability*, Attached>& attached() {
  static auto* map = new std::map<const platform::net::Reachability*, Attached>();
  return *map;
}

}  // namespace

rx::Signal<bool> didChangeReachability(const std::shared_ptr<platform::net::Reachability>& monitor) {
  auto& map = attached();
  // Expired entries go before the lookup: a new monitor can reuse an old one's address and would
  // otherwise get its finished subject.
  std::erase_if(map, [](const auto& entry) { return entry.second.monitor.expired(); });
  auto it = map.find(monitor.get());
  if (it != map.end()) return it->second.subject.signal();
  Attached a{monitor, rx::Subject<bool>(), {}};
  auto guard = std::make_shared<CompleteOnRelease>();
  guard->subject = a.subject;
  a.observation = monitor->observe([guard](platform::net::NetworkStatus status) {
    const bool reachable = status != platform::net::NetworkStatus::NotReachable;
    platform::dispatchMain([s = guard->subject, reachable] { s.sendNext(reachable); });
  });
  auto signal = a.subject.signal();
  map.emplace(monitor.get(), std::move(a));
  return signal;
}

rx::Signal<bool> didReachNetwork(const std::shared_ptr<platform::net::Reachability>& monitor) {
  // Repeats are dropped before filtering: true, true, false, true gives two values, whereas
  // filtering first would leave one.
  return didChangeReachability(monitor).distinctUntilChanged().filter([](bool v) { return v; });
}

rx::Signal<bool> didReachNetworkIncludingDuplicates(
    const std::shared_ptr<platform::net::Reachability>& monitor) {
  return didChangeReachability(monitor).filter([](bool v) { return v; });
}

}  // namespace tolvan
