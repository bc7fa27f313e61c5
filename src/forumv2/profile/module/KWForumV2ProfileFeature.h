#pragma once
// The newer forum's user pages as the app assembles them (see
// hub/KWFeature.h): the port KWForumV2ProfileNavigation (a user's forum
// profile, a user's threads, the followed users) and the route of the
// profile screen (forumv2/profile/KWForumV2ProfileRoutes.h), through which
// the layers below this one (the older forum's avatar taps) open it without
// knowing its class.

#include "hub/KWFeature.h"

namespace tolvan {

class KWForumV2ProfileFeature : public KWFeature {
 public:
  std::string_view name() const override { return "forumv2profile"; }
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
