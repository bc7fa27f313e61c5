#pragma once
// New chat messages alert the user three ways while the messenger runs: a
// local notification (in the background), a vibration (when the chat is not
// the one on screen) and the icon badge. This session manager decides for
// each new message which apply, limits the notifications of one chat (3 for
// buddy, discussion and clan chats until the app next comes to the front,
// none for groups, no limit for the system chat), and keeps the badge at 1
// while the chats' red dot shows and 0 otherwise. Its notifications carry the
// chat's path, so opening one leads to the chat; resetting the badge
// cancels only the notifications this manager raised. What it reads of other
// subsystems comes through its environment, which the assembly fills
// (notifications/module/KWBadgePushBinding.cpp). Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWManager.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

class KWMessageVM;

inline constexpr const char* kKWBadgePushNotificationOwner = "KWBadgePushManager";

class KWBadgePushManager : public KWManager {
 public:
  using MessageVMPtr = std::shared_ptr<const KWMessageVM>;
  struct Environment {
    // Sources.
    std::function<rx::Signal<std::vector<MessageVMPtr>>()> didReceiveNewMessages;
    std::function<rx::Signal<MessageVMPtr>()> didReceiveNewClanMessage;
    std::function<rx::Signal<std::vector<KWChatObjectID>>()> didDeleteChat;
    // Chats whose every message has been read (the store's chat changes).
    std::function<rx::Signal<std::vector<KWChatObjectID>>()> didReadChats;
    std::function<rx::Signal<rx::Unit>()> didUpdateChatsRedDot;
    // Questions.
    std::function<bool()> isBackground;
    std::function<bool(const KWChatObjectID&)> isChatMuted;
    std::function<bool()> acceptMessageFromStranger;
    std::function<bool(uint64_t userID)> isBuddy;
    std::function<bool()> showLocalNotif;
    std::function<bool(uint64_t chatID)> isNonSystemChatActive;
    std::function<bool(const KWMessageVM&)> isOutgoing;
    std::function<bool()> chatsRedDotShows;
    // Texts and steps of a notification.
    std::function<std::optional<std::string>(const KWMessageVM&, bool isLast)> notificationText;
    std::function<std::optional<std::string>(const KWMessageVM&)> notifText;
    std::function<rx::Signal<rx::Unit>(uint64_t senderID)> refreshSender;
    std::function<rx::Signal<bool>()> hasEnabledPushNotificationSound;
  };

  explicit KWBadgePushManager(KWClientStream& stream) : KWManager(stream, "KWBadgePushManager") {}
  void setEnvironment(Environment env) { env_ = std::move(env); }

  void streamDidLoadAllManagers() override;

  void processMessage(const MessageVMPtr& message);
  void processSystemMessage(const MessageVMPtr& message);
  bool isAlertForMessageEnabled(const KWMessageVM& message);
  bool shouldShowLocalNotificationForMessage(const KWMessageVM& message);
  bool shouldVibrateForMessage(const KWMessageVM& message);
  bool isBackground() const { return env_.isBackground && env_.isBackground(); }
  static int64_t maxNotifCountForChat(const KWChatObjectID& chat);
  void showLocalNotificationForMessage(const MessageVMPtr& message);
  void showLocalNotificationMessage(const std::string& text, const nlohmann::json& userInfo);
  void showLocalNotificationMessage(const std::string& text, const nlohmann::json& userInfo,
                                    const std::optional<std::string>& sound,
                                    const std::optional<std::string>& type);
  void resetBadgeNumbers();
  void updateBadgeNumbers();

  void didEnterBackground(Application*) override { updateBadgeNumbers(); }
  void willEnterForeground(Application*) override;
  void willLogout() override;

  const std::unordered_set<KWChatObjectID>& chatVibrated() const { return chatVibrated_; }
  int64_t notifCount(const KWChatObjectID& chat) const;

 private:
  static std::optional<nlohmann::json> pathOfChat(const KWChatObjectID& chat);

  Environment env_;
  std::unordered_set<KWChatObjectID> chatVibrated_;
  std::unordered_map<KWChatObjectID, int64_t> chatNotifCount_;
};

}  // namespace tolvan
