/*
 * Adapts the analytics framework's tracker to the front end's interface. The factory applies the
 * log setting, asks the shared framework object for a tracker and wraps it; logCmd then forwards
 * each record.
 */
#include "app/KWOrtAnalyticsTracker.h"

#include <stdexcept>

#include "frameworks/analytics/OrtAnalytics.h"
#include "util/KWLog.h"

namespace tolvan {

KWOrtAnalyticsTracker::KWOrtAnalyticsTracker(std::shared_ptr<OATracker> tracker)
    : tracker_(std::move(tracker)) {}

KWAnalyticsService::TrackerFactory KWOrtAnalyticsTracker::factory() {
  return [](const KWAnalyticsTrackerSettings& s) -> std::shared_ptr<KWAnalyticsTracker> {
    auto& analytics = OrtAnalytics::sharedInstance();
    analytics.setEnableLog(s.enableLog);
    std::shared_ptr<OATracker> tracker;
    // Refused settings are logged and leave the tracker null, so the app runs on without analytics
    // instead of failing at launch.
    try {
      tracker = analytics.trackerWithTrackingID(s.trackingID, s.deviceID, s.compress, s.collectorURL,
                                                s.requestThreshold, s.requestInterval);
    } catch (const std::invalid_argument& e) {
      KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWOrtAnalyticsTracker"), "factory", KWLogLevelError,
                           "No analytics tracker: %@", std::string(e.what()));
    }
    // Null is never wrapped here, because logCmd uses tracker_ without checking it.
    return tracker ? std::make_shared<KWOrtAnalyticsTracker>(std::move(tracker)) : nullptr;
  };
}

void KWOrtAnalyticsTracker::logCmd(const std::string& cmd, const std::string& description, uint64_t uid,
                                   const std::string& country, platform::WallTime timestamp) {
  // The framework takes a signed id, so the value is converted on the way.
  tracker_->logCmd(cmd, description, static_cast<int64_t>(uid), country, timestamp);
}

}  // namespace tolvan
