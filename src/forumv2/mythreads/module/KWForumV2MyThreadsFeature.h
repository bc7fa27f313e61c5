#pragma once
// The user's own Forum V2 lists as the app assembles them (see
// hub/KWFeature.h): the port KWForumV2MyThreadsNavigation (my threads, the
// followed users, the favourites) and the routes of the three screens,
// "forumv2/myThreads", "forumv2/followed" and "forumv2/favorites", each with
// {"forumID": <whole number>, "gameID": <whole number>}. A route makes its
// screen for a signed-in user only; other ids or sessions make none. It also
// answers the Me tab's forum bar (KWMeForumBarSource, KWMeForumBarProvider).

#include "hub/KWFeature.h"

namespace tolvan {

class KWForumV2MyThreadsFeature : public KWFeature {
 public:
  static constexpr const char* kMyThreadsRoute = "forumv2/myThreads";
  static constexpr const char* kFollowedRoute = "forumv2/followed";
  static constexpr const char* kFavoritesRoute = "forumv2/favorites";
  std::string_view name() const override { return "forumv2mythreads"; }
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
