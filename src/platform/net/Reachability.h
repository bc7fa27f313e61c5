#pragma once
// Network reachability: whether the network can be reached now, and a
// notification when that changes. The app's monitor watches the machine's
// network interfaces; tests install a ManualReachability and set it by hand.
// Main loop only.

#include <functional>
#include <map>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/ObserverList.h"
#include "platform/foundation/RunLoop.h"

namespace platform::net {

enum class NetworkStatus { NotReachable, ReachableViaWiFi, ReachableViaWWAN };

class Reachability {
 public:
  using Observer = std::function<void(NetworkStatus)>;

  virtual ~Reachability() = default;

  NetworkStatus status() const { return status_; }
  bool isReachable() const { return status_ != NetworkStatus::NotReachable; }
  // `observer` hears every change after this call (not the current state),
  // until the returned Subscription ends.
  [[nodiscard]] Subscription observe(Observer observer);

  // The process-wide instance: an InterfaceReachability unless one was set.
  static std::shared_ptr<Reachability> shared();
  static void setShared(std::shared_ptr<Reachability> reachability);

 protected:
  explicit Reachability(NetworkStatus initial) : status_(initial) {}
  // Records the status and tells the observers when it changed.
  void publish(NetworkStatus status);

 private:
  NetworkStatus status_;
  ObserverList<NetworkStatus> observers_;
};

class ManualReachability : public Reachability {
 public:
  explicit ManualReachability(NetworkStatus initial = NetworkStatus::ReachableViaWiFi)
      : Reachability(initial) {}
  void setStatus(NetworkStatus status) { publish(status); }
};

// Watches the interfaces: reachable while a non-loopback interface is up and
// has an address. It re-reads them when the kernel announces a change of a
// link or an address (a netlink socket the main loop watches), so an idle app
// wakes for nothing; only where no such socket opens does it re-read them on
// the platform clock every `interval`. Made and ended on the main loop.
class InterfaceReachability : public Reachability,
                              public std::enable_shared_from_this<InterfaceReachability> {
 public:
  static std::shared_ptr<InterfaceReachability> start(Duration interval = std::chrono::seconds(2));
  ~InterfaceReachability();
  // What the interfaces say right now.
  static NetworkStatus currentInterfaceStatus();
  void refresh() { publish(currentInterfaceStatus()); }
  // Whether changes come from the kernel's announcements (else the poll).
  bool isWatchingAnnouncements() const { return announcements_ >= 0; }

 private:
  InterfaceReachability() : Reachability(currentInterfaceStatus()) {}
  // Opens the announcement socket and watches it; false where none opens.
  bool watchAnnouncements();
  ScheduledTask poll_;
  int announcements_ = -1;
};

}  // namespace platform::net
