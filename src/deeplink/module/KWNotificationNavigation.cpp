/*
 * Carries a notification's path to a screen. The callback installed on the UI manager first turns
 * the path into a payload, then navigateWithPayload parses that into push parameters and picks a
 * route by their type. Installation needs the UI manager to exist already and otherwise does
 * nothing.
 */
#include "deeplink/module/KWNotificationNavigation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "chat/KWChatVM.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWPushParams.h"
#include "deeplink/KWZeltScheduleNotification.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "ports/KWChatRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// These lines are logged under the UI manager's name, so that is the source to search for.
KWLogSource logSource() {
  return KWLogSource::ofClass("KWUIManager");
}

// The payload is logged before the checks, so one that leads nowhere still leaves a trace.
void navigateWithPayload(const std::weak_ptr<KWClientStream>& weak, const nlohmann::json& payload) {
  KWLog::KWLogInfoSelf(logSource(), "navigateToPathWithJSON:", KWLogLevelInfo, "nav to path : %@",
                       payload.dump());
  auto hub = weak.lock();
  if (!hub || !hub->manager<KWUIManager>()) return;
  auto params = KWPushParams::fromJSONDictionary(payload);
  if (!params) return;
  auto ui = hub->manager<KWUIManager>();
  // Navigations are started for their effect: values and errors are dropped.
  auto start = [](const rx::Signal<rx::Unit>& signal) { kw_subscribeEmpty(signal); };
  switch (params->type) {
    case KWPushParams::kPrivateChat: {
      const uint64_t userID = params->userID;
      // A zero id means no user: no chat is opened and no info is requested.
      if (userID == 0) return;
      // A buddy chat's id is the user's.
      start(ui->navigate(kKWChatRoute, {.chatID = userID}));
      // The chat opens without waiting for the user's info. Basic info is requested if the user is
      // unknown, is not a buddy or has none loaded; a buddy whose info is present causes no
      // request, while a non-buddy is asked for each time.
      if (auto users = hub->manager<KWUserManager>()) {
        auto vm = users->userVMForUserID(userID);
        if (!vm || !vm->isBuddy || !vm->hasBasicInfo)
          kw_subscribeEmpty(users->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, {userID}));
      }
      break;
    }
    case KWPushParams::kDiscussionChat:
      // Discussions open only in a user session and with a non-zero id; otherwise the notification
      // is ignored.
      if (params->discussionID != 0 && hub->sessionType() == KWSessionTypeUser)
        start(ui->navigate(kKWChatRoute,
                           {.chatID = params->discussionID, .chatType = KWChatVM::kTypeDiscussion}));
      break;
    case KWPushParams::kSystemChat:
      start(ui->navigate(kKWSystemChatRoute));
      break;
    case KWPushParams::kDeepLink:
      // Deep links go to the deep-link manager and not to a route of the UI manager, since the
      // request can lead to many kinds of destination.
      if (params->deepLinkRequest && hub->manager<KWDeeplinkManager>())
        hub->manager<KWDeeplinkManager>()->handleRequest(params->deepLinkRequest);
      break;
    case KWPushParams::kClanChat:
      // The stack's chat navigation refuses it outside a user session.
      if (params->clanID != 0)
        start(ui->navigate(kKWChatRoute, {.chatID = params->clanID, .chatType = KWChatVM::kTypeClan}));
      break;
    case KWPushParams::kKESKLive:
      // The reminder is optional in the parameters, so it is checked before being dereferenced for
      // the route.
      if (params->scheduleNotif) start(ui->navigate(kKWZeltReminderRoute, *params->scheduleNotif));
      break;
    // A type without a case above is ignored; a new kind of notification needs its own case to
    // open anything.
    default:
      break;
  }
}

}  // namespace

std::optional<nlohmann::json> kwNotificationPayloadForPath(const nlohmann::json& path) {
  return KWPushParams::payloadForPath(path);
}

void installNotificationNavigation(KWClientStream& hub) {
  if (!hub.manager<KWUIManager>()) return;
  std::weak_ptr<KWClientStream> weak = hub.shared_from_this();
  // The callback lives in a manager of the hub, hence the weak capture. A path that yields no
  // payload ends here, before anything is logged.
  hub.manager<KWUIManager>()->setNavigateToPath([weak](const nlohmann::json& path) {
    if (auto payload = kwNotificationPayloadForPath(path)) navigateWithPayload(weak, *payload);
  });
}

}  // namespace tolvan
