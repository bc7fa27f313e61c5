/*
 * Each record locks the weak hub first, and the locked pointer keeps the hub alive until the
 * analytics call returns.
 */
#include "settings/screens/KWSettingsTaps.h"

#include "hub/KWClientStream.h"
#include "util/KWAnalyticsService.h"

namespace tolvan {

void kw_logSettingsTap(const std::weak_ptr<KWClientStream>& hub, const std::string& description) {
  if (auto h = hub.lock()) h->analytics()->logTapWithDesc(description);
}

void kw_logSettingsSwitchTap(const std::weak_ptr<KWClientStream>& hub, const std::string& description,
                             bool on) {
  if (auto h = hub.lock()) h->analytics()->logSwitchTapWithDesc(description, on);
}

}  // namespace tolvan
