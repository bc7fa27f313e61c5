#pragma once
// The route of the profile screens (shell/KWRoutes.h) that other features
// open: the profiles' module (profiles/module) registers it, and a caller
// navigates with the UI manager's `navigate(kKWUserProfileRoute, {.userID})`.

#include <cstdint>

#include "hub/KWRoute.h"

namespace tolvan {

// A user's profile: the signed-in user's own id opens the own profile
// without a fetch; another id is fetched afresh first (its errors pass
// through, and nothing is pushed), then the friend profile is pushed.
struct KWUserProfileParams {
  uint64_t userID = 0;
};
inline constexpr KWRoute<KWUserProfileParams> kKWUserProfileRoute{"profiles/user"};

}  // namespace tolvan
