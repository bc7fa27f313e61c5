#pragma once
// The shell as the app assembles it (hub/KWFeature.h): the root UI manager,
// registered with the hub by type.

#include "hub/KWFeature.h"

namespace tolvan {

class KWShellFeature : public KWFeature {
 public:
  std::string_view name() const override { return "shell"; }
  void addManagers(KWManagerRegistry& managers) override;
};

}  // namespace tolvan
