/*
 * Holds the one analytics tracker of the process and works out which collector it reports to. The
 * first successful trackerWithTrackingID() call creates the tracker, and later calls and
 * defaultTracker() hand out the same object. The tracker and its device id share one mutex, so
 * these calls may come from different threads. The URL and tracking id are read from the current
 * configuration at each request and are not cached here.
 */
#include "frameworks/analytics/OrtAnalytics.h"

#include <mutex>

#include "frameworks/analytics/OALogger.h"
#include "frameworks/analytics/OAText.h"
#include "platform/foundation/Configuration.h"

namespace tolvan {

const char* const kOrtAnalyticsDefaultServerURL = "https://collector.tolvan.test/report/";
const int64_t kOrtAnalyticsDefaultRequestThreshold = 10;
const int64_t kOrtAnalyticsDefaultRequestInterval = 60;
// A full store of 1000 records takes ten uploads of 100 to empty.
const int64_t kOrtAnalyticsMaxStoredRecords = 1000;
const int64_t kOrtAnalyticsMaxBatchRecords = 100;
const double OrtAnalyticsVersionNumber = 1.0;
const char* const OrtAnalyticsVersionString = "@(#)PROGRAM:OrtAnalytics  PROJECT:OrtAnalytics-1.0";

// Both fields are read and written under the mutex.
struct OrtAnalytics::State {
  mutable std::mutex mutex;
  std::shared_ptr<OATracker> tracker;
  std::string deviceID;
};

OrtAnalytics::OrtAnalytics() : state_(std::make_unique<State>()) {}

OrtAnalytics& OrtAnalytics::sharedInstance() {
  // Never deleted, so it stays valid for code that runs during process exit.
  static OrtAnalytics* instance = new OrtAnalytics();  // lives for the process
  return *instance;
}

void OrtAnalytics::setEnableLog(bool enable) {
  OALogger::sharedInstance().setEnableLog(enable);
}

bool OrtAnalytics::enableLog() const {
  return OALogger::sharedInstance().enableLog();
}

std::shared_ptr<OATracker> OrtAnalytics::trackerWithTrackingID(std::string_view trackingID,
                                                               std::string_view deviceID, bool compress,
                                                               std::string_view url, int64_t requestThreshold,
                                                               double requestInterval) {
  std::lock_guard lock(state_->mutex);
  // Checked before the ids, so once a tracker exists even blank ids get it back.
  if (state_->tracker) return state_->tracker;
  const std::string trimmedID = oaTrimmed(trackingID);
  const std::string trimmedDevice = oaTrimmed(deviceID);
  if (trimmedID.empty() || trimmedDevice.empty()) return nullptr;
  state_->deviceID = trimmedDevice;
  // The constructor throws for an empty URL or a threshold of 0. The tracker then stays null and a
  // later call can still create it.
  state_->tracker =
      std::make_shared<OATracker>(trimmedID, trimmedDevice, compress, url, requestThreshold, requestInterval);
  return state_->tracker;
}

std::shared_ptr<OATracker> OrtAnalytics::trackerWithTrackingID(std::string_view trackingID,
                                                               std::string_view deviceID, bool compress) {
  // Takes no lock itself: the full overload locks the mutex, which is not recursive.
  return trackerWithTrackingID(trackingID, deviceID, compress, defaultServerURL(),
                               kOrtAnalyticsDefaultRequestThreshold,
                               static_cast<double>(kOrtAnalyticsDefaultRequestInterval));
}

std::shared_ptr<OATracker> OrtAnalytics::defaultTracker() const {
  std::lock_guard lock(state_->mutex);
  // The shared_ptr is copied under the lock, so the caller's copy keeps the tracker alive.
  return state_->tracker;
}

std::string OrtAnalytics::deviceID() const {
  std::lock_guard lock(state_->mutex);
  return state_->deviceID;
}

std::string OrtAnalytics::defaultServerURL() {
  auto endpoint =
      platform::Configuration::current()->service(platform::Environment::Live, "analyticsCollector");
  // A missing entry and an entry without a host both fall back to the built-in URL.
  if (!endpoint || endpoint->host.empty()) return kOrtAnalyticsDefaultServerURL;
  // A configured host without a scheme gets https. A scheme that is given is kept.
  if (endpoint->scheme.empty()) endpoint->scheme = "https";
  return endpoint->baseURL() + "/report/";
}

std::string OrtAnalytics::configuredTrackingID() {
  return platform::Configuration::current()->string("ids.analyticsTrackingId");
}

}  // namespace tolvan
