#pragma once
// What a buddy relation value (BuddyRelation of the messenger: 0 none,
// 1 normal, 2 deleted, 4 blocked, 6 deleted and blocked, 8 temporary,
// 16 blocked by the other side) means. Whole values are compared, never
// single bits: 17 (a normal buddy who blocked the user) is the only
// blacklisted value.

#include <cstdint>

namespace tolvan {

class KWUserUtils {
 public:
  static bool isDeleted(int32_t relation) { return relation == 2 || relation == 6; }
  static bool isBlocked(int32_t relation) { return relation == 4 || relation == 6; }
  static bool isBuddy(int32_t relation) { return relation == 1 || relation == 4; }
  static bool isBlacklisted(int32_t relation) { return relation == 17; }
  static bool canBeAddedAsABuddy(int32_t relation) {
    return relation == 0 || relation == 2 || relation == 6 || relation == 8;
  }
  static bool canSendMessage(int32_t relation) { return !isBlocked(relation) && !isBlacklisted(relation); }
};

}  // namespace tolvan
