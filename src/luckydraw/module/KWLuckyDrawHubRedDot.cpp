/*
 * Files a finished cooldown as a red-dot item in the hub's store, or does nothing when the hub or
 * its red-dot manager is gone.
 */
#include "luckydraw/module/KWLuckyDrawHubRedDot.h"

#include "hub/KWClientStream.h"
#include "luckydraw/module/KWLuckyDrawEntry.h"
#include "notifications/KWRedDotManager.h"

namespace tolvan {

void KWLuckyDrawHubRedDot::raiseLuckyDrawRedDotForCoolDownEndedAt(platform::WallTime endedAt) {
  auto hub = hub_.lock();
  auto redDots = hub ? hub->manager<KWRedDotManager>() : nullptr;
  if (!redDots) return;
  KWRedDotItem item;
  item.redDotId = KWLuckyDrawEntry::kRedDotID;
  // Dated by the cooldown's end, not by the time of this call.
  item.createdAt = endedAt;
  redDots->addRedDots({item});
}

}  // namespace tolvan
