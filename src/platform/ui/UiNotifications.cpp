#include "platform/ui/UiNotifications.h"

#include <nlohmann/json.hpp>

namespace platform::ui {

namespace {
UiNotificationSink& sink() {
  static UiNotificationSink s;
  return s;
}
}  // namespace

void setUiNotificationSink(UiNotificationSink s) { sink() = std::move(s); }

void postUiNotification(std::string_view name, const nlohmann::json& userInfo) {
  if (auto s = sink()) s(name, userInfo);
}

}  // namespace platform::ui
