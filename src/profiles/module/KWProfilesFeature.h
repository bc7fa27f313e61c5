#pragma once
// The profiles and the Me tab as the app assembles them (hub/KWFeature.h;
// this folder's README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWProfilesFeature : public KWFeature {
 public:
  std::string_view name() const override { return "profiles"; }
  // The ports KWProfileScreenServices (profiles/screens) and
  // KWAvatarViewServices (ui/screens, every avatar of the app), and the
  // portal page's native view "KWMe" (the Me tab).
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
