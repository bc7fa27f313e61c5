#pragma once
// The user's own Forum V2 lists as the app assembles them (see
// hub/KWFeature.h): the port KWForumV2MyThreadsNavigation (my threads, the
// followed users, the favourites) and the routes of the three screens
// (forumv2/mythreads/KWForumV2MyThreadsRoutes.h), for a signed-in user
// only: anyone else's navigation is the wrong-session error. It also
// answers the Me tab's forum bar (KWMeForumBarSource, KWMeForumBarProvider).

#include "hub/KWFeature.h"

namespace tolvan {

class KWForumV2MyThreadsFeature : public KWFeature {
 public:
  std::string_view name() const override { return "forumv2mythreads"; }
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
