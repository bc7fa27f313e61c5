#pragma once
// A user of the older forum, and the follower figures of one user.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"

namespace tolvan {

struct KWForumUser {
  uint64_t uid = 0;
  std::optional<std::string> name{};
  std::optional<std::string> avatar{};  // absolute URL
  std::optional<std::string> signature{};
  std::optional<platform::WallTime> activeTimestamp{};
  bool operator==(const KWForumUser&) const = default;
};

struct KWForumFollowers {
  uint64_t followerCount = 0;
  bool isFollowed = false;
  uint64_t userID = 0;
  bool operator==(const KWForumFollowers&) const = default;
};

}  // namespace tolvan
