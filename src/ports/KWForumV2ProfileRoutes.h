#pragma once
// The routes of the newer forum's profile screen and of a user's threads in
// one forum (shell/KWRoutes.h), which other features (the older forum's
// avatar taps, the comment screens, the pages' bridge) open without knowing
// their classes: forumv2/profile/module registers them (the profile also
// from outside, {"userID": whole number}).

#include <cstdint>
#include <optional>
#include <string>

#include "hub/KWRoute.h"
#include "platform/foundation/Clock.h"

namespace tolvan {

struct KWForumV2ProfileParams {
  uint64_t userID = 0;
};
inline constexpr KWRoute<KWForumV2ProfileParams> kKWForumV2UserProfileRoute{"forumv2/userProfile"};

// A forum user as the threads screen heads its list with them.
struct KWForumV2UserThreadsParams {
  uint64_t forumID = 0;
  uint64_t userID = 0;
  std::optional<std::string> name;
  std::optional<std::string> avatar;  // absolute URL
  std::optional<std::string> signature;
  std::optional<platform::WallTime> activeTimestamp;
};
inline constexpr KWRoute<KWForumV2UserThreadsParams> kKWForumV2UserThreadsRoute{"forumv2/userThreads"};

}  // namespace tolvan
