#pragma once
// A hub's door to the analytics framework: each hub owns one
// (KWClientStream::analytics()), which stamps every record with that hub's
// user, region and the time, and offers short operations for screen views,
// taps, switches, application states, device information and structured
// models. Main loop only.
//
// The tracker and the hub are reached through small interfaces: the analytics
// framework's tracker is adapted to KWAnalyticsTracker where the hub is built.
// The framework keeps one tracker per process, so hubs side by side share it
// and each record carries its own hub's context.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"

namespace tolvan {

class KWAnalyticsModel;
class KWAnalyticsProtocol;

class KWAnalyticsTracker {
 public:
  virtual ~KWAnalyticsTracker() = default;
  virtual void logCmd(const std::string& cmd, const std::string& description, uint64_t uid,
                      const std::string& country, platform::WallTime timestamp) = 0;
};

struct KWAnalyticsTrackerSettings {
  std::string trackingID;  // "ids.analyticsTrackingId" of the configuration
  std::string deviceID;
  bool compress = true;
  std::string collectorURL;  // https, the collector's "/report/" path ("analyticsCollector")
  int requestThreshold = 10;
  double requestInterval = 60;
  bool enableLog = false;
};

// What the service reads from the hub and the UI manager.
struct KWAnalyticsContext {
  std::function<uint64_t()> currentUserID;
  std::function<std::string()> region;
  std::function<uint32_t()> portalGameID;
};

class KWAnalyticsService {
 public:
  using TrackerFactory =
      std::function<std::shared_ptr<KWAnalyticsTracker>(const KWAnalyticsTrackerSettings&)>;

  // The tracker the factory makes with the app's settings for this device;
  // null without a factory.
  static std::shared_ptr<KWAnalyticsTracker> makeTracker(const std::string& deviceToken,
                                                         const TrackerFactory& factory);
  static KWAnalyticsTrackerSettings settingsForDeviceToken(const std::string& deviceToken);

  KWAnalyticsService(std::shared_ptr<KWAnalyticsTracker> tracker, KWAnalyticsContext context);

  // The hub's assembly hands over the device's tracker and the portal game
  // once the managers that know them exist; records before that are dropped.
  void setTracker(std::shared_ptr<KWAnalyticsTracker> tracker) { tracker_ = std::move(tracker); }
  void setPortalGameID(std::function<uint32_t()> portalGameID) {
    context_.portalGameID = std::move(portalGameID);
  }

  void logCmd(const std::string& cmd, const std::string& description);
  void logViewWithDesc(const std::string& description) { logCmd("view", description); }
  void logTapWithDesc(const std::string& description) { logCmd("tap", description); }
  void logSwitchTapWithDesc(const std::string& description, bool on) {
    logCmd("tap", description + (on ? "_on" : "_off"));
  }
  // A "view" record with the object's own name; nothing when it has none.
  void logViewDidAppear(const KWAnalyticsProtocol* object);
  void logAppDidEnterForeground();
  void logAppDidEnterBackground();
  void logAppChangedGame();
  void logUserDeviceAndOS();
  void logModel(const KWAnalyticsModel& model);
  void logJSONValue(const KWAnalyticsModel& model, const std::string& key);

  static std::optional<std::string> descriptionForObj(const KWAnalyticsProtocol* object);
  const std::optional<platform::WallTime>& sessionStart() const { return sessionStart_; }

 private:
  void logSession();

  std::shared_ptr<KWAnalyticsTracker> tracker_;
  KWAnalyticsContext context_;
  std::optional<platform::WallTime> sessionStart_;
};

}  // namespace tolvan
