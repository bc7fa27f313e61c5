/*
 * Builds and recognises errors of the chat domain, and maps a chat id to the user info of its
 * notifications by switching on the chat type.
 */
#include "chat/KWChatIdentifiers.h"

namespace tolvan {

platform::Error chatErrorOfCode(int32_t code) {
  return platform::Error(kKWChatErrorDomain, code);
}

bool isChatErrorOfCode(const platform::Error& error, int32_t code) {
  return error.is(kKWChatErrorDomain, code);
}

std::optional<KWNotifUserInfo> notifUserInfo(const KWChatObjectID& chat) {
  switch (chat.chatType()) {
    case KWChatTypeUser:
      return KWNotifUserInfo{"p2p_message", "from_uid", chat.chatID()};
    case KWChatTypeDiscussion:
      return KWNotifUserInfo{"discussion_message", "discussion_id", chat.chatID()};
    case KWChatTypeSystem:
      return KWNotifUserInfo{"system_message", "", 0};
    case KWChatTypeClan:
      return KWNotifUserInfo{"clan_message", "clan_id", chat.chatID()};
    // Both group types and unknown values end here, so callers must handle an absent result.
    default:
      return std::nullopt;
  }
}

}  // namespace tolvan
