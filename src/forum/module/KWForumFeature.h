#pragma once
// The older forum as the app assembles it (see hub/KWFeature.h and
// videochannel/module, the template every feature module follows).

#include "hub/KWFeature.h"

namespace tolvan {

class KWForumFeature : public KWFeature {
 public:
  std::string_view name() const override { return "forum"; }
  // KWForumManager with its hooks.
  void addManagers(KWManagerRegistry& managers) override;
  // The forum's navigation (KWForumNavigation) as a port, over the hub's UI manager.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
