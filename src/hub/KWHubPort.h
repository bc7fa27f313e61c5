#pragma once
// A screen's port through the hub it was made with. kwHubProvider, for a
// port that is a class its provider implements: the hub's provider (a debug
// build stops when none is provided), null once the hub is gone. kwHubPort,
// for the ports that are still bags of callbacks: the hub's provider, or an
// empty bag once the hub is gone (or, in a release build, when none was
// provided), so a late callback of a closing screen never stops the app.
//
//   if (auto gifts = kwHubProvider<KWTVGiftServices>(manager_.get())) gifts->openTopup();
//   const auto services = kwHubPort<KWChatListServices>(hub());
//   if (services->chatListSortedByTime) ...

#include <memory>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWPorts.h"

namespace tolvan {

template <class Port>
std::shared_ptr<const Port> kwHubPort(const std::shared_ptr<KWClientStream>& hub) {
  static const auto none = std::make_shared<const Port>();
  if (!hub) return none;
  // A release build logs a provider that was never wired and answers null;
  // the screen then gets the one that does nothing rather than a crash.
  auto port = hub->ports().get<Port>();
  return port ? std::shared_ptr<const Port>(std::move(port)) : none;
}

// A port through the hub of the manager a screen was made with (a screen that
// holds its subsystem's manager and no hub).
template <class Port>
std::shared_ptr<const Port> kwHubPort(const KWManager* manager) {
  return kwHubPort<Port>(manager ? manager->lockHub() : std::shared_ptr<KWClientStream>());
}

// The provider of a port that is a class its provider implements, through a
// screen's hub or the hub of the manager it was made with: null once the hub
// is gone; a debug build stops when none is provided (a release build logs
// it and answers null).
template <class Port>
std::shared_ptr<Port> kwHubProvider(const std::shared_ptr<KWClientStream>& hub) {
  return hub ? hub->ports().get<Port>() : nullptr;
}
// A manager of a hub held weakly (a port's implementation that outlives no
// hub by force): null once the hub is gone.
template <class Manager>
std::shared_ptr<Manager> kwHubManager(const std::weak_ptr<KWClientStream>& hub) {
  auto locked = hub.lock();
  return locked ? locked->manager<Manager>() : nullptr;
}

template <class Port>
std::shared_ptr<Port> kwHubProvider(const KWManager* manager) {
  return kwHubProvider<Port>(manager ? manager->lockHub() : std::shared_ptr<KWClientStream>());
}

}  // namespace tolvan
