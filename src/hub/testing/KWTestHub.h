#pragma once
// A hub for tests below the top: the hub without transports and managers
// (KWClientStream::createWithoutManagers), and a way to put one manager behind
// its type (and any ports it provides), so a subsystem tests its manager
// against the hub without linking every manager of the app.
//
//   auto hub = KWTestHub::create();
//   auto login = KWManager::make<KWLoginManager>(*hub);
//   KWTestHub::install<KWLoginManager>(*hub, login);          // hub->manager<KWLoginManager>()
//   KWTestHub::install<KWSessionKeys>(*hub, login);           // a port it provides

#include <memory>

#include "hub/KWClientStream.h"

namespace tolvan {

class KWTestHub {
 public:
  static std::shared_ptr<KWClientStream> create();
  static std::shared_ptr<KWClientStream> create(KWClientStream::Options options);
  // A new session on `hub`: user `uid`'s, or a guest's for 0.
  static void signIn(KWClientStream& hub, uint64_t uid);

  // Makes `hub.manager<T>()` (and `hub.ports().get<T>()`) answer `object`
  // from now on; null removes it.
  template <class T>
  static void install(KWClientStream& hub, std::shared_ptr<T> object) {
    hub.ports().replace(kwPortKey<T>(), std::static_pointer_cast<void>(std::move(object)));
  }

  // Makes one of the hub's transports (`accessor`) answer `object`.
  template <class T>
  static void install(KWClientStream& hub, const std::shared_ptr<T>& (KWClientStream::*accessor)() const,
                      std::shared_ptr<T> object) {
    // The accessor returns the hub's own member, which is not const.
    const_cast<std::shared_ptr<T>&>((hub.*accessor)()) = std::move(object);
  }
};

}  // namespace tolvan
