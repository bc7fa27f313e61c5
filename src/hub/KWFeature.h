#pragma once
// One subsystem as the app assembles it: its module (`<folder>/module`, above
// the subsystem's screens) derives from KWFeature, and the app's list of
// features (app/KWAppFeatures.cpp) holds one line per subsystem. The hub runs
// each feature twice while it starts:
//
//  1. addManagers, before any manager is made: the feature's managers with
//     their makers, the ports they need and the ports they provide
//     (KWManagerRegistry); the hub orders and makes them;
//  2. install, once the hub's lasting managers (the UI manager among them)
//     exist: the ports the feature provides to others (KWPorts), its
//     routes (shell/KWRoutes) and the native views it offers the script
//     host (scriptui/views/KWRCTHostedViews).
//
// A module includes its own subsystem, the folders below it and the ports
// other subsystems declare; never another feature's module (the module check
// refuses it), and never app/.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace tolvan {

class KWClientStream;
class KWManagerRegistry;
class KWPorts;
class KWRCTHostedViews;
class KWRoutes;

struct KWFeatureContext {
  std::weak_ptr<KWClientStream> hub;
  KWPorts& ports;
  KWRoutes& routes;
  KWRCTHostedViews& hostedViews;
  // The signed-in user's id, safe to read from any thread (0 for none):
  // for the services a feature provides to readers off the main loop.
  std::function<uint64_t()> currentUserID;
};

class KWFeature {
 public:
  virtual ~KWFeature() = default;
  virtual std::string_view name() const = 0;
  virtual void addManagers(KWManagerRegistry& managers) {}
  virtual void install(const KWFeatureContext& context) {}
};

}  // namespace tolvan
