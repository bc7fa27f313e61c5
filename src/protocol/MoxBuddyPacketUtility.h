#pragma once
// Applies a buddy info list reply to the stored buddy list and to the users of
// the current buddies. Creates and removes nobody; the caller saves.

#include <cstdint>
#include <unordered_map>

namespace tolvan {

class MoxStoreBuddyList;
class MoxStoreUser;
class MoxDataBuddyInfoListGetReply;

class MoxBuddyPacketUtility {
 public:
  // `currentBuddyMap`: each current buddy's user, keyed by its user id.
  static void updateMoxBuddyList(MoxStoreBuddyList* buddyList,
                                 const std::unordered_map<std::int64_t, MoxStoreUser*>& currentBuddyMap,
                                 const MoxDataBuddyInfoListGetReply* reply);
};

}  // namespace tolvan
