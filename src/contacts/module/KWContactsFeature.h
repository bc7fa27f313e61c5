#pragma once
// The contacts as the app assembles them (see hub/KWFeature.h and
// videochannel/module/README.md).

#include "hub/KWFeature.h"

namespace tolvan {

class KWContactsFeature : public KWFeature {
 public:
  std::string_view name() const override { return "contacts"; }
  // The port KWContactsNavigation (contacts/screens) and the routes
  // kKWFindBuddyRoute and kKWCreateTagRoute (contacts/screens/KWContactsRoutes.h).
  void addManagers(KWManagerRegistry& managers) override;
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
