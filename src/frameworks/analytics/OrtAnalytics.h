#pragma once
// OrtAnalytics: stamps, signs, stores and uploads the app's analytics records.
// This is the library's whole public interface; it needs nothing but the
// standard library, so a program can use libOrtAnalytics.so with this header alone.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#if defined(ORT_ANALYTICS_BUILDING)
#define ORT_ANALYTICS_EXPORT __attribute__((visibility("default")))
#else
#define ORT_ANALYTICS_EXPORT
#endif

namespace tolvan {

// The collector used when the configuration names none. The configured one
// ("hosts.live.analyticsCollector") wins; see OrtAnalytics::defaultServerURL().
ORT_ANALYTICS_EXPORT extern const char* const kOrtAnalyticsDefaultServerURL;
ORT_ANALYTICS_EXPORT extern const int64_t kOrtAnalyticsDefaultRequestThreshold;  // records
ORT_ANALYTICS_EXPORT extern const int64_t kOrtAnalyticsDefaultRequestInterval;   // seconds
// At most this many unsent records are kept; the oldest go first past it.
ORT_ANALYTICS_EXPORT extern const int64_t kOrtAnalyticsMaxStoredRecords;
// At most this many records go out in one upload.
ORT_ANALYTICS_EXPORT extern const int64_t kOrtAnalyticsMaxBatchRecords;
ORT_ANALYTICS_EXPORT extern const double OrtAnalyticsVersionNumber;
ORT_ANALYTICS_EXPORT extern const char* const OrtAnalyticsVersionString;

// The tracker. Logging may be called from any thread; records are built,
// stored and uploaded on the tracker's own queue ("com.ortanalytics.tracker"),
// the record file is written on "com.ortanalytics.filesystem.write", and the
// periodic timer and upload completions run on the main loop.
class ORT_ANALYTICS_EXPORT OATracker {
 public:
  using Date = std::chrono::system_clock::time_point;

  // Throws std::invalid_argument ("Invalid arguement": "ID, DeviceID, URL or
  // requestThreshold invalid") for an empty tracking id, device id or URL, or
  // a threshold of 0. Starts the periodic upload at once.
  OATracker(std::string_view trackingID, std::string_view deviceID, bool compress, std::string_view url,
            int64_t requestThreshold, double requestInterval);
  ~OATracker();
  OATracker(const OATracker&) = delete;
  OATracker& operator=(const OATracker&) = delete;

  void logCmd(std::string_view cmd, std::string_view description);
  void logCmd(std::string_view cmd, std::string_view description, int64_t uid);
  void logCmd(std::string_view cmd, std::string_view description, int64_t uid, std::string_view country);
  void logCmd(std::string_view cmd, std::string_view description, int64_t uid, std::string_view country,
              Date timestamp);
  void logCmd(std::string_view cmd, std::string_view description, int64_t uid, std::string_view country,
              Date timestamp, std::string_view appVersion);

  const std::string& trackingID() const;
  const std::string& deviceID() const;
  const std::string& url() const;
  int64_t requestThreshold() const;
  double requestInterval() const;
  bool compress() const;
  bool isSending() const;
  // Records not yet accepted by the collector (waits for the tracker's queue).
  int64_t unsentCount() const;

  // Schedules one send attempt on the tracker's queue and returns at once.
  void sendLogData();
  void startPeriodicUpdate();
  void stopPeriodicUpdate();
  // Write the unsent records to the record file.
  void handleAppDidEnterBackground();
  void handleAppWillResignActive();
  // Returns once everything queued on the tracker's queue and file queue so
  // far has run (shutdown, tests).
  void waitUntilIdle() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

class ORT_ANALYTICS_EXPORT OrtAnalytics {
 public:
  static OrtAnalytics& sharedInstance();

  // The console log of the whole library.
  void setEnableLog(bool enable);
  bool enableLog() const;

  // The one tracker: made by the first successful call, which trims the ids;
  // later calls return it and ignore their arguments. Null when either id is
  // empty after trimming.
  std::shared_ptr<OATracker> trackerWithTrackingID(std::string_view trackingID, std::string_view deviceID,
                                                   bool compress, std::string_view url,
                                                   int64_t requestThreshold, double requestInterval);
  // With the configured collector, the default threshold and interval.
  std::shared_ptr<OATracker> trackerWithTrackingID(std::string_view trackingID, std::string_view deviceID,
                                                   bool compress);
  std::shared_ptr<OATracker> defaultTracker() const;
  std::shared_ptr<OATracker> tracker() const { return defaultTracker(); }
  std::string deviceID() const;

  // The collector's report URL from the deployment configuration
  // ("hosts.live.analyticsCollector" + "/report/"), else kOrtAnalyticsDefaultServerURL.
  static std::string defaultServerURL();
  // The tracking id (also the signing key) from the configuration ("ids.analyticsTrackingId").
  static std::string configuredTrackingID();

 private:
  OrtAnalytics();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tolvan
