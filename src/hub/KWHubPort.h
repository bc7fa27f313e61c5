#pragma once
// A screen's port through the hub it was made with: the hub's provider (a
// debug build stops when none is provided), or one that does nothing once the
// hub is gone, so a late callback of a closing screen never stops the app.
//
//   const auto services = kwHubPort<KWContactsScreenServices>(hub());
//   if (services->navigateToFindBuddy) ...

#include <memory>

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"

namespace tolvan {

template <class Port>
std::shared_ptr<const Port> kwHubPort(const std::shared_ptr<KWClientStream>& hub) {
  if (hub) return hub->ports().get<Port>();
  static const auto none = std::make_shared<const Port>();
  return none;
}

}  // namespace tolvan
