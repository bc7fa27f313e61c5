/*
 * Wraps posting in one free function, so that callers need include neither the notification
 * centre's header nor the application's.
 */
#include "platform/ui/UiNotifications.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"

namespace platform::ui {

void postUiNotification(std::string_view name, const nlohmann::json& userInfo) {
  NotificationCenter::defaultCenter().postNotificationName(name, &Application::shared(), userInfo);
}

}  // namespace platform::ui
