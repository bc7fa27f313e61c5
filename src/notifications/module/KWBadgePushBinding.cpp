/*
 * Builds the Environment through which KWBadgePushManager reaches the hub's managers, ports and
 * store. The closures that need the hub hold it weakly and lock it on each call, so the
 * Environment does not keep a hub alive and can be made before its managers exist. When something
 * is absent, each closure gives a fixed answer: event streams stay silent, signals that a caller
 * may wait on give one value, and questions get a default chosen for each. The text closures share
 * one BadgeMessageTexts, which looks up phrases, names and the current user.
 */
#include "notifications/module/KWBadgePushBinding.h"

#include <nlohmann/json.hpp>

#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWClanChatForwarding.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWChatActivity.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "notifications/KWAPNManager.h"
#include "notifications/KWBadgePushManager.h"
#include "notifications/KWRedDotManager.h"
#include "platform/ui/Application.h"
#include "ports/KWMessengerSettings.h"
#include "shell/KWUIManager.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxUser.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

using MessageVMPtr = KWBadgePushManager::MessageVMPtr;

// Phrases from the language table, names from the user manager's store.
class BadgeMessageTexts final : public KWMessageTextContext {
 public:
  explicit BadgeMessageTexts(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::string phrase(std::string_view key) const override { return localizedPhrase(key); }
  uint64_t currentUserID() const override {
    auto hub = hub_.lock();
    // With the hub gone the user is 0, so texts and the outgoing check still run, just without a
    // signed-in user.
    return hub ? hub->currentUserID() : 0;
  }
  // The user's own choice (on unless set off): whether a notification shows the message.
  bool showNotificationPreview() const override {
    auto hub = hub_.lock();
    auto settings = hub ? hub->ports().find<KWMessengerSettings>() : nullptr;
    // Missing settings count as preview on, matching the default described above.
    return !settings || settings->showNotificationPreview();
  }
  std::optional<std::string> userName(uint64_t userID) const override {
    auto hub = hub_.lock();
    auto user = hub && hub->manager<KWUserManager>() ? hub->manager<KWUserManager>()->userVMForUserID(userID)
                                                     : nullptr;
    if (!user) return std::nullopt;
    return user->displayName();
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

// The statuses in which the user's own device may raise notifications.
bool statusAllowsLocalNotifications(uint32_t status) {
  // Any status not listed here makes showLocalNotif answer false for the signed-in user.
  return status == MoxUser::kStatusOffline || status == MoxUser::kStatusPcAway ||
         status == MoxUser::kStatusMobileInactive || status == MoxUser::kStatusMobileActive ||
         status == MoxUser::kStatusMobileAppearOffline;
}

}  // namespace

KWBadgePushManager::Environment makeBadgePushEnvironment(const std::weak_ptr<KWClientStream>& weak) {
  auto texts = std::make_shared<BadgeMessageTexts>(weak);
  KWBadgePushManager::Environment env;
  env.didReceiveNewMessages = [weak]() -> rx::Signal<std::vector<MessageVMPtr>> {
    auto hub = weak.lock();
    // never() neither sends nor completes, so a subscriber needs no special case for an absent
    // manager. The check runs when the closure is called, not when the Environment is built.
    if (!hub || !hub->manager<KWChatManager>()) return rx::Signal<std::vector<MessageVMPtr>>::never();
    return hub->manager<KWChatManager>()->didReceiveNewMessages().map(
        [](const KWChatManager::MessageVMList& list) {
          // Copies the list element by element, because the manager expects its own pointer type
          // in the vector.
          return std::vector<MessageVMPtr>(list.begin(), list.end());
        });
  };
  // Clan messages stay out of the messenger store: the clan chat manager announces them.
  env.didReceiveNewClanMessage = [weak]() -> rx::Signal<MessageVMPtr> {
    auto hub = weak.lock();
    auto clans = hub ? hub->ports().find<KWClanChatForwarding>() : nullptr;
    if (!clans) return rx::Signal<MessageVMPtr>::never();
    return clans->didReceiveNewClanMessage().map(
        [](const std::shared_ptr<KWMessageVM>& message) { return MessageVMPtr(message); });
  };
  env.didDeleteChat = [weak]() -> rx::Signal<std::vector<KWChatObjectID>> {
    auto hub = weak.lock();
    if (!hub || !hub->manager<KWChatManager>()) return rx::Signal<std::vector<KWChatObjectID>>::never();
    return hub->manager<KWChatManager>()->didDeleteChat();
  };
  env.didReadChats = [weak]() -> rx::Signal<std::vector<KWChatObjectID>> {
    auto hub = weak.lock();
    if (!hub || !hub->moxStorage() || !hub->manager<KWChatManager>())
      return rx::Signal<std::vector<KWChatObjectID>>::never();
    return hub->moxStorage()->observer().notifChat().map([weak](const KWChatChangeSet& changes) {
      std::vector<KWChatObjectID> read;
      // Locked again because this runs on later store changes, when the hub seen at subscription
      // may be gone. Capturing that one strongly would let the hub's own signal keep it alive.
      auto hub = weak.lock();
      // Only updated chats are looked at; a change set without updates gives an empty list, which
      // is still sent on.
      auto updated = changes.find(KWStoreChangeKind::Updated);
      if (!hub || !hub->manager<KWChatManager>() || updated == changes.end()) return read;
      for (const auto& [id, object] : updated->second) {
        auto vm = hub->manager<KWChatManager>()->chatVMCache().chatVMWithMoxChat(MoxChat(object));
        // A chat counts as read to the end when its last read message is its newest verified one:
        // 30 and 30 is reported, 30 and 29 is not. Both IDs must exist, so a chat lacking either
        // is left out.
        if (vm && vm->latestVerifiedMessageID() && vm->lastReadMessageID() &&
            vm->latestVerifiedMessageID()->messageID() == vm->lastReadMessageID()->messageID())
          read.push_back(id);
      }
      return read;
    });
  };
  env.didUpdateChatsRedDot = [weak]() -> rx::Signal<rx::Unit> {
    auto hub = weak.lock();
    if (!hub || !hub->manager<KWRedDotManager>()) return rx::Signal<rx::Unit>::never();
    // Only one id is asked for, so its value says nothing and is reduced to a plain signal.
    return hub->manager<KWRedDotManager>()
        ->didUpdateRedDotWithIDs({KWRedDotManager::chatRedDotID()})
        .mapToUnit();
  };
  env.isBackground = [] {
    return platform::ui::Application::shared().applicationState() ==
           platform::ui::ApplicationState::Background;
  };
  env.isChatMuted = [weak](const KWChatObjectID& chat) {
    auto hub = weak.lock();
    // If the hub or the chat manager is absent, the chat counts as not muted.
    return hub && hub->manager<KWChatManager>() && hub->manager<KWChatManager>()->isChatMuted(chat);
  };
  env.acceptMessageFromStranger = [weak] {
    auto hub = weak.lock();
    auto settings = hub ? hub->ports().find<KWMessengerSettings>() : nullptr;
    // Missing settings refuse strangers, the opposite of the preview default in BadgeMessageTexts.
    return settings && settings->acceptMessageFromStranger();
  };
  env.isBuddy = [weak](uint64_t userID) {
    auto hub = weak.lock();
    auto vm = hub && hub->manager<KWUserManager>() ? hub->manager<KWUserManager>()->userVMForUserID(userID)
                                                   : nullptr;
    // A user the store does not know is treated as a stranger, so acceptMessageFromStranger
    // matters for that sender.
    return vm && vm->isBuddy;
  };
  env.showLocalNotif = [weak] {
    auto hub = weak.lock();
    auto me = hub ? hub->currentUserVM() : nullptr;
    // Without a current user there is no status to forbid notifications, so they are allowed.
    return !me || statusAllowsLocalNotifications(me->status);
  };
  env.isNonSystemChatActive = [weak](uint64_t chatID) {
    auto hub = weak.lock();
    return hub && hub->manager<KWUIManager>() &&
           kwIsNonSystemChatActive(hub->manager<KWUIManager>()->frontMostNavigationController(), chatID);
  };
  // The texts object is passed for its currentUserID, which is read from the hub at the time of
  // the call.
  env.isOutgoing = [texts](const KWMessageVM& message) { return message.isOutGoing(*texts); };
  env.chatsRedDotShows = [weak] {
    auto hub = weak.lock();
    return hub && hub->manager<KWRedDotManager>() &&
           hub->manager<KWRedDotManager>()->shouldShowRedDotWithIDs({KWRedDotManager::chatRedDotID()});
  };
  env.notificationText = [texts](const KWMessageVM& message, bool isLast) {
    return message.notificationTextIsLast(isLast, *texts);
  };
  env.notifText = [texts](const KWMessageVM& message) { return message.notifText(*texts); };
  env.refreshSender = [weak](uint64_t sender) -> rx::Signal<rx::Unit> {
    auto hub = weak.lock();
    // Gives a value here and not never(), since a caller waiting for the refresh before it
    // notifies would otherwise wait forever.
    if (!hub || !hub->manager<KWUserManager>()) return rx::Signal<rx::Unit>::just(rx::unit);
    // The appended unit comes once the update completes, so the caller gets a value even if the
    // update sends none of its own.
    return hub->manager<KWUserManager>()
        ->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, {sender})
        .concat(rx::Signal<rx::Unit>::just(rx::unit));
  };
  env.hasEnabledPushNotificationSound = [weak]() -> rx::Signal<bool> {
    auto hub = weak.lock();
    // Answers false at once when the manager is absent: the notification is silent but is not held
    // up.
    if (!hub || !hub->manager<KWAPNManager>()) return rx::Signal<bool>::just(false);
    return hub->manager<KWAPNManager>()->hasEnabledPushNotificationSound();
  };
  return env;
}

}  // namespace tolvan
