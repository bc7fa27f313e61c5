/*
 * Turns incoming chat messages into local notifications, vibrations and the icon badge. Loading
 * wires the environment's signals to handlers that share two per-chat records: a count of
 * notifications and a set of chats that have already vibrated. An ordinary message goes through
 * the notification check and then the vibration check, both built on one common test; a system
 * message bypasses these and is presented directly. Reading or deleting a chat rearms its
 * vibration, coming to the front clears the counts, and logout clears both.
 */
#include "notifications/KWBadgePushManager.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWMessageVM.h"
#include "notifications/KWSoundService.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/notifications/NotificationCenter.h"
#include "protocol/body/KWMessageElement.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

constexpr uint32_t kRequestMessageType = 12;
constexpr uint32_t kBuddyAddRequestType = 257;

KWLogSource badgePushManagerLogSource() {
  return KWLogSource::ofClass("KWBadgePushManager");
}

// A buddy-add request in the system chat raises no notification.
bool isBuddyAddRequest(const KWMessageVM& message) {
  if (message.messageType() != kRequestMessageType) return false;
  // The first Request element decides; later ones are not looked at.
  for (const auto& element : message.elements())
    if (element.type == KWMessageElement::Request)
      return element.request->requestType == kBuddyAddRequestType;
  return false;
}

}  // namespace

void KWBadgePushManager::streamDidLoadAllManagers() {
  auto weak = platform::weakSelf(this);
  const auto& lifetime = sessionLifetime();
  // A source may be unset in the environment, and its handler is then not attached. Erasing the
  // chat lets its next message vibrate again; its notification count is left alone.
  if (env_.didDeleteChat)
    env_.didDeleteChat().subscribe(lifetime, [weak](const std::vector<KWChatObjectID>& chats) {
      if (auto self = weak.lock())
        for (const auto& chat : chats) self->chatVibrated_.erase(chat);
    });
  if (env_.didReadChats)
    env_.didReadChats().subscribe(lifetime, [weak](const std::vector<KWChatObjectID>& chats) {
      if (auto self = weak.lock())
        for (const auto& chat : chats) self->chatVibrated_.erase(chat);
    });
  if (env_.didReceiveNewMessages)
    env_.didReceiveNewMessages().subscribe(lifetime, [weak](const std::vector<MessageVMPtr>& messages) {
      auto self = weak.lock();
      if (!self) return;
      for (const auto& message : messages) {
        if (!message) continue;
        // System messages skip the limit, the mute test and the background test that
        // processMessage applies.
        if (message->messageID().chatID().chatType() == KWChatTypeSystem)
          self->processSystemMessage(message);
        else
          self->processMessage(message);
      }
    });
  if (env_.didReceiveNewClanMessage)
    env_.didReceiveNewClanMessage().subscribe(lifetime, [weak](const MessageVMPtr& message) {
      if (auto self = weak.lock(); self && message) self->processMessage(message);
    });
  if (env_.didUpdateChatsRedDot)
    env_.didUpdateChatsRedDot().subscribe(lifetime, [weak](const rx::Unit&) {
      if (auto self = weak.lock()) self->updateBadgeNumbers();
    });
}

int64_t KWBadgePushManager::maxNotifCountForChat(const KWChatObjectID& chat) {
  switch (chat.chatType()) {
    case KWChatTypeUser:
    case KWChatTypeDiscussion:
    case KWChatTypeClan:
      return 3;
    case KWChatTypeSystem:
      return std::numeric_limits<int64_t>::max();
    default:
      // Zero refuses every alert for the remaining chat types, vibration included, since a count
      // of 0 already reaches the limit.
      return 0;
  }
}

int64_t KWBadgePushManager::notifCount(const KWChatObjectID& chat) const {
  auto it = chatNotifCount_.find(chat);
  return it == chatNotifCount_.end() ? 0 : it->second;
}

// An unset question has a fixed answer here: not muted, strangers not accepted, not a buddy,
// notifications not shown. The mute test covers discussion chats only; the notification check
// tests mute for every type itself. With a limit of 3, counts 0 to 2 pass and 3 fails.
bool KWBadgePushManager::isAlertForMessageEnabled(const KWMessageVM& message) {
  const KWChatObjectID& chat = message.messageID().chatID();
  if (notifCount(chat) >= maxNotifCountForChat(chat)) return false;
  if (chat.chatType() == KWChatTypeDiscussion && env_.isChatMuted && env_.isChatMuted(chat)) return false;
  if (chat.chatType() == KWChatTypeUser) {
    const bool strangers = env_.acceptMessageFromStranger && env_.acceptMessageFromStranger();
    const bool buddy = env_.isBuddy && env_.isBuddy(chat.chatID());
    if (!strangers && !buddy) return false;
  }
  return env_.showLocalNotif && env_.showLocalNotif();
}

bool KWBadgePushManager::shouldShowLocalNotificationForMessage(const KWMessageVM& message) {
  const KWChatObjectID& chat = message.messageID().chatID();
  return isBackground() && !(env_.isOutgoing && env_.isOutgoing(message)) && (message.flag() & 1u) == 0 &&
         !(env_.isChatMuted && env_.isChatMuted(chat)) && isAlertForMessageEnabled(message);
}

// Answers and records in one step: a true answer marks the chat, so asking twice about one message
// gives true, then false. Marking comes last, so a refused message does not use up the chat's
// vibration.
bool KWBadgePushManager::shouldVibrateForMessage(const KWMessageVM& message) {
  const KWChatObjectID& chat = message.messageID().chatID();
  if (chatVibrated_.count(chat)) return false;
  if (env_.isNonSystemChatActive && env_.isNonSystemChatActive(chat.chatID())) return false;
  if (!isAlertForMessageEnabled(message)) return false;
  chatVibrated_.insert(chat);
  return true;
}

void KWBadgePushManager::processMessage(const MessageVMPtr& message) {
  if (!message) return;
  if (shouldShowLocalNotificationForMessage(*message)) showLocalNotificationForMessage(message);
  if (shouldVibrateForMessage(*message)) KWSoundService::sharedInstance().vibrate();
}

void KWBadgePushManager::processSystemMessage(const MessageVMPtr& message) {
  if (!message || isBuddyAddRequest(*message)) return;
  // A missing text does not stop a system notification, whereas it drops one for an ordinary chat.
  const auto text = env_.notifText ? env_.notifText(*message) : std::nullopt;
  showLocalNotificationMessage(text.value_or(""), nlohmann::json{{"data", {{"type", "system_message"}}}},
                               std::string(platform::notifications::kDefaultSoundName), std::nullopt);
}

std::optional<nlohmann::json> KWBadgePushManager::pathOfChat(const KWChatObjectID& chat) {
  auto info = notifUserInfo(chat);
  if (!info) return std::nullopt;
  nlohmann::json path = {{"type", info->type}};
  if (!info->idKey.empty()) path[info->idKey] = info->id;
  return path;
}

void KWBadgePushManager::showLocalNotificationForMessage(const MessageVMPtr& message) {
  if (!message || (env_.isOutgoing && env_.isOutgoing(*message))) return;
  const KWChatObjectID chat = message->messageID().chatID();
  const int64_t n = notifCount(chat);
  const int64_t m = maxNotifCountForChat(chat);
  // Counted before the sender is refreshed, so messages handled while that is pending see the new
  // count and cannot pass the limit. A notification dropped in a later step still uses up its
  // place.
  if (n < m) chatNotifCount_[chat] = n + 1;
  const uint64_t sender = message->fromUserID();
  if (sender == 0 || !env_.refreshSender || !env_.hasEnabledPushNotificationSound) return;
  // True for the message that fills the limit: with m = 3 and n = 2, n + 1 is 3, so the text is
  // asked for as the last one.
  const bool isLast = n + 1 == m;
  auto weak = platform::weakSelf(this);
  auto sound = env_.hasEnabledPushNotificationSound;
  // The text is built only after the sender refresh has answered and the sound setting is known.
  // take(1) on both keeps this to one notification per message even if a source emits again.
  env_.refreshSender(sender)
      .take(1)
      .flattenMap([sound](const rx::Unit&) { return sound().take(1); })
      .subscribe(
          sessionLifetime(),
          [weak, message, isLast, chat](const bool& soundOn) {
            auto self = weak.lock();
            if (!self) return;
            auto text =
                self->env_.notificationText ? self->env_.notificationText(*message, isLast) : std::nullopt;
            auto path = pathOfChat(chat);
            if (!text || !path) return;
            self->showLocalNotificationMessage(
                *text, nlohmann::json{{"data", *path}},
                soundOn ? std::optional<std::string>(platform::notifications::kDefaultSoundName)
                        : std::nullopt,
                std::nullopt);
          },
          [](const rx::Error&) {});  // a failed step drops the notification
}

void KWBadgePushManager::showLocalNotificationMessage(const std::string& text,
                                                      const nlohmann::json& userInfo) {
  showLocalNotificationMessage(text, userInfo, std::nullopt, std::nullopt);
}

void KWBadgePushManager::showLocalNotificationMessage(const std::string& text, const nlohmann::json& path,
                                                      const std::optional<std::string>& sound,
                                                      const std::optional<std::string>& type) {
  // A bare path is wrapped: {"type": "x"} becomes {"data": {"type": "x"}}, while an object that
  // already has "data" is kept as it is. notiType goes beside data, not inside it.
  nlohmann::json userInfo = path.is_object() && path.contains("data") ? path : nlohmann::json{{"data", path}};
  if (type) userInfo["notiType"] = *type;
  platform::notifications::LocalNotification notification;
  notification.alertBody = text;
  notification.soundName = sound;
  notification.userInfoJSON = userInfo.dump();
  // resetBadgeNumbers cancels by this owner; a notification without it would stay when the app
  // comes to the front.
  notification.owner = kKWBadgePushNotificationOwner;
  platform::notifications::NotificationCenter::shared()->presentLocalNotificationNow(notification);
}

void KWBadgePushManager::resetBadgeNumbers() {
  auto center = platform::notifications::NotificationCenter::shared();
  center->setApplicationIconBadgeNumber(0);
  // Only this manager's own notifications: other features' reminders stay.
  center->cancelLocalNotifications(kKWBadgePushNotificationOwner);
  KWLog::KWLogInfoSelf(badgePushManagerLogSource(), "resetBadgeNumbers", KWLogLevelInfo,
                       "Reset Application badge:%d", 0);
}

void KWBadgePushManager::updateBadgeNumbers() {
  // An unset question counts as no red dot and gives 0.
  const int64_t badge = env_.chatsRedDotShows && env_.chatsRedDotShows() ? 1 : 0;
  platform::notifications::NotificationCenter::shared()->setApplicationIconBadgeNumber(badge);
  KWLog::KWLogInfoSelf(badgePushManagerLogSource(), "updateBadgeNumbers", KWLogLevelInfo,
                       "Application badge:%@", badge);
}

void KWBadgePushManager::willEnterForeground(Application*) {
  chatNotifCount_.clear();
  // The order matters: the reset cancels the notifications and sets 0, then the update puts 1 back
  // if the red dot still shows. Reversed, the badge would stay at 0. chatVibrated_ is kept, so a
  // chat left unread does not vibrate again.
  resetBadgeNumbers();
  updateBadgeNumbers();
}

void KWBadgePushManager::willLogout() {
  KWManager::willLogout();
  // Cleared so that nothing recorded in this session holds back alerts in a later one.
  chatNotifCount_.clear();
  chatVibrated_.clear();
}

}  // namespace tolvan
