#pragma once
// What the chat engine adds to the chat and message ids of the store: the
// chat error domain, the user info of a chat's local notifications, and the
// payload of a message update.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "store/KWChatObjectID.h"
#include "store/KWMessageObjectID.h"

namespace tolvan {

inline constexpr const char* kKWChatErrorDomain = "com.tolvan.quorvalen.error.chat";

// The chats' red dot (unread messages in any chat), raised and cleared
// through the session's red dots (hub/ports/KWRedDots.h).
inline constexpr const char* kKWChatRedDotID = "com.tolvan.reddot.chat";

enum KWChatErrorCode : int32_t {
  KWChatErrorImageMissing = 0,
  KWChatErrorNoMessageInfo = 1,
  KWChatErrorChatNotFound = 2,
  KWChatErrorStoredImageUnreadable = 4,
  KWChatErrorClanHistoryMalformed = 5,
};

platform::Error chatErrorOfCode(int32_t code);
bool isChatErrorOfCode(const platform::Error& error, int32_t code);

// The chat types of the protocol's sessions.
enum KWChatType : uint32_t {
  KWChatTypeUser = 1,
  KWChatTypeGroup = 2,
  KWChatTypeDiscussion = 3,
  KWChatTypeSystem = 4,
  KWChatTypeGroupSystem = 5,
  KWChatTypeClan = 6,
};

// The user info a local notification about a message of a chat carries:
// "type" and, except for the system chat, one key naming the chat.
struct KWNotifUserInfo {
  std::string type;
  std::string idKey;  // empty for the system chat
  uint64_t id = 0;
  bool operator==(const KWNotifUserInfo&) const = default;
};
std::optional<KWNotifUserInfo> notifUserInfo(const KWChatObjectID& chat);

class KWMessageVM;

// The payload of a message update: the changed messages, and whether the
// update confirms messages this device sent.
class KWMessageUpdateInfo {
 public:
  KWMessageUpdateInfo(std::vector<std::shared_ptr<KWMessageVM>> messages, bool isMySendingMessage)
      : messages_(std::move(messages)), isMySendingMessage_(isMySendingMessage) {}
  const std::vector<std::shared_ptr<KWMessageVM>>& messageArr() const { return messages_; }
  bool isMySendingMessage() const { return isMySendingMessage_; }

 private:
  std::vector<std::shared_ptr<KWMessageVM>> messages_;
  bool isMySendingMessage_;
};

}  // namespace tolvan
