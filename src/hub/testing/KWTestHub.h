#pragma once
// A hub for tests below the top: the hub without transports and managers
// (KWClientStream::createWithoutManagers), and a way to put one manager behind
// its accessor, so a subsystem tests its manager against the hub without
// linking every manager of the app.
//
//   auto hub = KWTestHub::create();
//   auto login = KWManager::make<KWLoginManager>(*hub);
//   KWTestHub::install(*hub, &KWClientStream::managerLogin, login);

#include <memory>

#include "hub/KWClientStream.h"

namespace tolvan {

class KWTestHub {
 public:
  static std::shared_ptr<KWClientStream> create();
  static std::shared_ptr<KWClientStream> create(KWClientStream::Options options);

  // Makes `accessor` answer `manager` from now on (null removes it).
  template <class T>
  static void install(KWClientStream& hub, const std::shared_ptr<T>& (KWClientStream::*accessor)() const,
                      std::shared_ptr<T> manager) {
    // The accessor returns the hub's own member, which is not const.
    const_cast<std::shared_ptr<T>&>((hub.*accessor)()) = std::move(manager);
  }
};

}  // namespace tolvan
