/*
 * Copies a buddy list reply onto store users that already exist. The two versions go to the list,
 * then separate passes apply basic info, status and rename, each finding its user by uid in the
 * caller's map. Records without a match are skipped, and no user is created or removed here.
 */
#include "protocol/MoxBuddyPacketUtility.h"

#include "protocol/MoxDataBuddyInfo.h"
#include "protocol/MoxDataBuddyInfoListGetReply.h"
#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserStatus.h"
#include "protocol/MoxStoreBuddyList.h"
#include "protocol/MoxStoreID.h"
#include "protocol/MoxStoreUser.h"
#include "protocol/MoxUserPacketUtility.h"

namespace tolvan {

namespace {

// A missing uid is looked up as 0. Null comes back when the uid has no store ID or the map lacks
// it, so callers must test the result.
MoxStoreUser* findUser(const std::unordered_map<std::int64_t, MoxStoreUser*>& map,
                       const std::optional<std::uint64_t>& uid) {
  const auto id = moxStoreIDFromRecordID(uid.value_or(0));
  if (!id) return nullptr;
  auto it = map.find(*id);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

void MoxBuddyPacketUtility::updateMoxBuddyList(
    MoxStoreBuddyList* buddyList, const std::unordered_map<std::int64_t, MoxStoreUser*>& currentBuddyMap,
    const MoxDataBuddyInfoListGetReply* reply) {
  if (!buddyList || !reply) return;
  // A version missing from the reply is stored as 0, replacing the earlier value.
  buddyList->setBuddyAttributeVersion(reply->buddyAttributeVersion().value_or(0));
  buddyList->setBuddyUserBasicVersion(reply->userBasicVersion().value_or(0));
  for (const auto& info : reply->users()) {
    if (!info) continue;
    if (MoxStoreUser* user = findUser(currentBuddyMap, info->uid())) {
      MoxUserPacketUtility::updateMoxUserWithMoxDataUserBasicInfo(user, info.get());
    }
  }
  for (const auto& status : reply->statuses()) {
    if (!status) continue;
    if (MoxStoreUser* user = findUser(currentBuddyMap, status->uid())) {
      MoxUserPacketUtility::updateMoxUserWithMoxDataUserStatus(user, status.get());
    }
  }
  for (const auto& buddy : reply->buddies()) {
    if (!buddy) continue;
    if (MoxStoreUser* user = findUser(currentBuddyMap, buddy->uid())) user->setRename(buddy->rename());
  }
}

}  // namespace tolvan
