#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <vector>

namespace platform::net {
namespace {
std::shared_ptr<Reachability>& sharedSlot() {
  static std::shared_ptr<Reachability> instance;
  return instance;
}
}  // namespace

Subscription Reachability::observe(Observer observer) {
  return observers_.add(std::move(observer));
}

void Reachability::publish(NetworkStatus status) {
  TOLVAN_ASSERT_MAIN();
  if (status == status_) return;
  status_ = status;
  // Observers may end their observation (or others') from inside the call.
  observers_.notify(status);
}

std::shared_ptr<Reachability> Reachability::shared() {
  auto& slot = sharedSlot();
  if (!slot) slot = InterfaceReachability::start();
  return slot;
}

void Reachability::setShared(std::shared_ptr<Reachability> reachability) {
  sharedSlot() = std::move(reachability);
}

NetworkStatus InterfaceReachability::currentInterfaceStatus() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkStatus::NotReachable;
  bool reachable = false;
  for (ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
    if (!i->ifa_addr) continue;
    int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    if ((i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
    reachable = true;
  }
  freeifaddrs(list);
  // A desktop has no cellular radio: any working interface counts as Wi-Fi.
  return reachable ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable;
}

std::shared_ptr<InterfaceReachability> InterfaceReachability::start(Duration interval) {
  std::shared_ptr<InterfaceReachability> r(new InterfaceReachability());
  std::weak_ptr<InterfaceReachability> weak = r;
  r->poll_ = ScheduledTask(
      interval,
      [weak] {
        if (auto self = weak.lock()) self->refresh();
      },
      interval);
  return r;
}

}  // namespace platform::net
