#pragma once
// The route of the newer forum's profile screen (shell/KWRoutes.h), which
// other features (the older forum's avatar taps, the comment screens, the
// pages' bridge) open without knowing its class: forumv2/profile/module
// registers it ({"userID": whole number} from outside).

#include <cstdint>

#include "hub/KWRoute.h"

namespace tolvan {

struct KWForumV2ProfileParams {
  uint64_t userID = 0;
};
inline constexpr KWRoute<KWForumV2ProfileParams> kKWForumV2UserProfileRoute{"forumv2/userProfile"};

}  // namespace tolvan
