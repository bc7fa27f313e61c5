#pragma once
// The follower summary of one forum user, from the followers reply's
// "target_followers"; the newer forum also makes it from its own model.

#include <cstdint>

#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWForumFollowers {
  uint64_t followerCount = 0;
  bool isFollowed = false;
  uint64_t userID = 0;
  bool operator==(const KWForumFollowers&) const = default;
  KW_JSON_MODEL(KWForumFollowers)
};

}  // namespace tolvan
