#include "protocol/MoxDiscussionPacketUtility.h"

#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxStoreDiscussion.h"
#include "protocol/MoxStoreID.h"

namespace tolvan {

void MoxDiscussionPacketUtility::updateMoxDiscussion(MoxStoreDiscussion* discussion,
                                                     const MoxDataDiscussionInfo* info) {
  if (!discussion || !info) return;
  if (!moxStoreIDEquals(discussion->discussionIDValue(), info->discussionId().value_or(0))) return;
  discussion->setName(info->name());
  if (info->ownerUid()) discussion->setOwner(*info->ownerUid());
  discussion->setMaxMemberCount(info->maxMemberCount().value_or(0));
  discussion->setFlag(info->flag().value_or(0));
  discussion->setInfoVersion(info->infoVersion().value_or(0));
}

}  // namespace tolvan
