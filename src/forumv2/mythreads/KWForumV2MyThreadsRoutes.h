#pragma once
// The routes of the user's own Forum V2 lists (shell/KWRoutes.h): my
// threads, the followed users and the favourites of one forum, for a
// signed-in user only ({"forumID", "gameID"}: whole numbers of their width
// from outside). forumv2/mythreads/module registers them.

#include <cstdint>

#include "hub/KWRoute.h"

namespace tolvan {

struct KWForumV2ListParams {
  uint64_t forumID = 0;
  uint32_t gameID = 0;
};
inline constexpr KWRoute<KWForumV2ListParams> kKWForumV2MyThreadsRoute{"forumv2/myThreads"};
inline constexpr KWRoute<KWForumV2ListParams> kKWForumV2FollowedRoute{"forumv2/followed"};
inline constexpr KWRoute<KWForumV2ListParams> kKWForumV2FavoritesRoute{"forumv2/favorites"};

}  // namespace tolvan
