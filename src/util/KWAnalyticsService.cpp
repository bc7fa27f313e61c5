/*
 * Turns app events into analytics records and sends them to the tracker. Views, taps, states and
 * models all end in logCmd, which adds the user, region and time. The session start links the
 * state calls: entering the foreground or changing game sets it, and entering the background or
 * changing game logs the span from it.
 */
#include "util/KWAnalyticsService.h"

#include <sys/utsname.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Configuration.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan {
KWAnalyticsTrackerSettings KWAnalyticsService::settingsForDeviceToken(const std::string& deviceToken) {
  auto config = platform::Configuration::current();
  KWAnalyticsTrackerSettings s;
  s.trackingID = config->string("ids.analyticsTrackingId");
  s.deviceID = deviceToken;
  // Without a configured collector the URL stays empty. Fields not set in this function keep the
  // struct's defaults.
  if (auto endpoint = config->service(platform::Environment::Live, "analyticsCollector")) {
    // The path the collector serves; the framework posts to the URL as given.
    s.collectorURL = endpoint->baseURL() + "/report/";
  }
  return s;
}

std::shared_ptr<KWAnalyticsTracker> KWAnalyticsService::makeTracker(const std::string& deviceToken,
                                                                    const TrackerFactory& factory) {
  return factory ? factory(settingsForDeviceToken(deviceToken)) : nullptr;
}

KWAnalyticsService::KWAnalyticsService(std::shared_ptr<KWAnalyticsTracker> tracker,
                                       KWAnalyticsContext context)
    : tracker_(std::move(tracker)), context_(std::move(context)) {}

void KWAnalyticsService::logCmd(const std::string& cmd, const std::string& description) {
  // Tested before the context callbacks run, so with no tracker they are not called. An unset
  // callback gives user 0 or an empty region.
  if (!tracker_) return;
  tracker_->logCmd(cmd, description, context_.currentUserID ? context_.currentUserID() : 0,
                   context_.region ? context_.region() : std::string(), platform::clock().now());
}

std::optional<std::string> KWAnalyticsService::descriptionForObj(const KWAnalyticsProtocol* object) {
  return object ? object->analyticsDescription() : std::nullopt;
}

void KWAnalyticsService::logViewDidAppear(const KWAnalyticsProtocol* object) {
  if (auto description = descriptionForObj(object)) logViewWithDesc(*description);
}

void KWAnalyticsService::logSession() {
  // The game is read now, at the end of the span, not remembered from its start.
  const uint32_t game = context_.portalGameID ? context_.portalGameID() : 0;
  logModel(KWAnalyticsSessionTimestamp(game, sessionStart_, platform::clock().now()));
}

void KWAnalyticsService::logAppDidEnterForeground() {
  logCmd("app_state", "foreground");
  sessionStart_ = platform::clock().now();
}

void KWAnalyticsService::logAppDidEnterBackground() {
  logCmd("app_state", "background");
  logSession();
}

void KWAnalyticsService::logAppChangedGame() {
  logSession();
  // Moved only after the old span is logged: foreground at 100 s, game change at 160 and
  // background at 200 give sessions 100 to 160 and 160 to 200.
  sessionStart_ = platform::clock().now();
}

void KWAnalyticsService::logUserDeviceAndOS() {
  struct utsname u {};
  ::uname(&u);
  logCmd("user_os", std::string("ios_") + u.release);
  logCmd("user_device", u.machine);
  logCmd("app_version", platform::AppInfo::current().shortVersion);
}

void KWAnalyticsService::logModel(const KWAnalyticsModel& model) {
  logJSONValue(model, model.key());
}

void KWAnalyticsService::logJSONValue(const KWAnalyticsModel& model, const std::string& key) {
  std::string text;
  try {
    // Strict mode throws on invalid UTF-8, such as a bad byte in a url, instead of replacing it;
    // -1 keeps the text on one line.
    text = model.toJSON().dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
  } catch (const nlohmann::json::exception&) {
    return;  // not serialisable: nothing is sent
  }
  logCmd(key, text);
}

}  // namespace tolvan
