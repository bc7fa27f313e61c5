#pragma once
// The messenger transport's floor as the app assembles it (hub/KWFeature.h):
// its lasting managers, registered with the hub by type.

#include "hub/KWFeature.h"

namespace tolvan {

class KWNetFeature : public KWFeature {
 public:
  std::string_view name() const override { return "net"; }
  // KWAppManager; KWStatsManager with the hub's user, the app manager's
  // device token and the HTTP client's agent.
  void addManagers(KWManagerRegistry& managers) override;
};

}  // namespace tolvan
