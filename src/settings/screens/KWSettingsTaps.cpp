#include "settings/screens/KWSettingsTaps.h"

#include "util/KWAnalyticsService.h"

namespace tolvan {

void kw_logSettingsTap(const std::string& description) {
  if (auto analytics = KWAnalyticsService::sharedInstance()) analytics->logTapWithDesc(description);
}

void kw_logSettingsSwitchTap(const std::string& description, bool on) {
  if (auto analytics = KWAnalyticsService::sharedInstance()) analytics->logSwitchTapWithDesc(description, on);
}

}  // namespace tolvan
