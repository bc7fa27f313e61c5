/*
 * Publishes the list of event names to the script and turns the platform's memory warnings into
 * one of those events.
 */
#include "scriptui/modules/KWRCTEventEmitter.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UiNotifications.h"

namespace tolvan {

// The script gets this list as the "events" constant, so a new event name has to be added here
// too.
std::vector<std::string> KWRCTEventEmitter::supportedEvents() {
  return {kNotifUnreadUpdated, kRedDotUpdated,       kReachabilityChange,   kReturnToNative,
          kMemoryWarning,      kChannelFollowUpdate, kSafeAreaInsetsUpdated};
}

KWRCTEventEmitter::KWRCTEventEmitter(std::weak_ptr<platform::script::ScriptBridge> bridge)
    : KWRCTModule(std::move(bridge)) {
  // Delivered on the main loop; the member holds the observation.
  memoryWarnings_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidReceiveMemoryWarningNotification, nullptr,
      platform::NotificationCenter::Delivery::mainLoop(),
      [weak = bridge_](const platform::Notification&) { send(weak, kMemoryWarning, nullptr); });
}

}  // namespace tolvan
