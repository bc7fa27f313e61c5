/*
 * Locks the hub just for the call, so logging a tap never keeps it alive.
 */
#include "profiles/screens/KWProfileTaps.h"

#include "hub/KWClientStream.h"
#include "util/KWAnalyticsService.h"

namespace tolvan {

void kw_logProfileTap(const std::weak_ptr<KWClientStream>& hub, const std::string& description) {
  if (auto h = hub.lock()) h->analytics()->logTapWithDesc(description);
}

}  // namespace tolvan
