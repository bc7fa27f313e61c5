#include "profiles/screens/KWProfileTaps.h"

#include "util/KWAnalyticsService.h"

namespace tolvan {

void kw_logProfileTap(const std::string& description) {
  if (auto analytics = KWAnalyticsService::sharedInstance()) analytics->logTapWithDesc(description);
}

}  // namespace tolvan
