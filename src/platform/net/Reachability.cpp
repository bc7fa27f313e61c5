#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <vector>

#include "platform/foundation/WeakSelf.h"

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
  TOLVAN_ASSERT_MAIN();
  std::shared_ptr<InterfaceReachability> r(new InterfaceReachability());
  if (r->watchAnnouncements()) return r;
  std::weak_ptr<InterfaceReachability> weak = r;
  r->poll_ = ScheduledTask(
      interval,
      [weak] {
        if (auto self = weak.lock()) self->refresh();
      },
      interval);
  return r;
}

InterfaceReachability::~InterfaceReachability() {
  if (announcements_ < 0) return;
  RunLoop::main().unwatchFd(announcements_);
  ::close(announcements_);
}

bool InterfaceReachability::watchAnnouncements() {
  const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd < 0) return false;
  sockaddr_nl local{};
  local.nl_family = AF_NETLINK;
  local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    ::close(fd);
    return false;
  }
  announcements_ = fd;
  // The callback runs on the loop while this object is alive: the destructor
  // stops the watch before the socket closes.
  RunLoop::main().watchFd(fd, POLLIN, [weak = platform::weakSelf(this)](short) {
    auto me = weak.lock();
    if (!me) return;
    // What the announcements say does not matter, only that something
    // changed: read them all (the socket wakes the loop until it is empty),
    // then look at the interfaces once. An overrun (ENOBUFS) lost some,
    // which looking again covers too.
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::recv(me->announcements_, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n > 0 || (n < 0 && (errno == EINTR || errno == ENOBUFS))) continue;
      break;
    }
    me->refresh();
  });
  return true;
}

}  // namespace platform::net
