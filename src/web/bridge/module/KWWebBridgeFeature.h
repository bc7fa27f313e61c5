#pragma once
// The script bridge as the app assembles it (see hub/KWFeature.h and
// videochannel/module, the template every feature module follows).

#include "hub/KWFeature.h"

namespace tolvan {

class KWWebBridgeFeature : public KWFeature {
 public:
  std::string_view name() const override { return "web/bridge"; }
  // KWDiscoverJSBridgeManager with its hooks over the hub (session, deep
  // links, landing block, analytics, the platform's URL question, the
  // picture saver) and the UI manager's operations.
  void addManagers(KWManagerRegistry& managers) override;
};

}  // namespace tolvan
