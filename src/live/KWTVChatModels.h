#pragma once
// What the live chat's room carries as far as the live manager needs it: the
// join reply with the room's limits, a message to send and the server's
// acceptance of it, a pushed room message, and the local system lines the
// manager adds to the room itself. A room line is one of the three.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "live/KWTVContentModels.h"

namespace tolvan {

struct KWTVChatRoomJoinRoomResponse {
  uint64_t roomID = 0;  // the room asked for (not sent by the server)
  uint32_t messageSizeLimit = 0;
  uint32_t messageRateLimit = 0;
  uint32_t messageRateInterval = 0;
};

inline constexpr uint32_t kKWTVChatMessageTypeText = 1;
inline constexpr uint32_t kKWTVChatMessageTypeSticker = 11;

struct KWTVChatRoomMessageSendParams {
  uint64_t roomID = 0;
  std::string message;
  // The typed data object ({"emotes", "color"} or {"sticker", "color"}); null for none.
  std::shared_ptr<const nlohmann::json> data;
  uint32_t type = 0;
};

struct KWTVChatRoomMessageSendResponse {
  std::string message;
  std::shared_ptr<const nlohmann::json> data;
  uint32_t type = 0;
  uint32_t role = 0;
  uint32_t waitTime = 0;
  uint32_t createTime = 0;  // the reply's server time
};

struct KWTVChatRoomMessageNotify {
  uint64_t uid = 0;
  std::string username;
  std::string message;
  uint32_t type = 0;
  uint32_t createTime = 0;
  uint32_t role = 0;
  std::shared_ptr<const nlohmann::json> data;
};

enum class KWTVSystemMessageType : uint32_t {
  reconnecting = 0,
  roomJoined = 1,
  watchOnPC = 2,
  sendingFailed = 3,
};

struct KWTVSystemMessageRichText {
  KWTVSystemMessageType systemMessageType = KWTVSystemMessageType::reconnecting;
  std::string text;
  std::optional<std::string> link;  // shown in the link colour (the watch-on-PC line)

  static KWTVSystemMessageRichText reconnectingMessage();
  static KWTVSystemMessageRichText roomJoinedMessage();
  static KWTVSystemMessageRichText watchOnPCWithChannelLink(const std::string& link);
  // The reason alone when there is one, else "<failed phrase> <text>".
  static KWTVSystemMessageRichText sendingFailedWithMessage(const std::string& text,
                                                            const std::optional<std::string>& reason);
  static KWTVSystemMessageRichText sendingFailedWithSticker(const std::optional<std::string>& reason);
};

using KWTVChatLine =
    std::variant<KWTVChatRoomMessageNotify, KWTVChatRoomMessageSendResponse, KWTVSystemMessageRichText>;
using KWTVChatLines = std::vector<KWTVChatLine>;

struct KWTVChatNotifyPacket {
  uint32_t cmd = 0;
  uint32_t time = 0;
  // For pushes of room messages: the elements that read as messages, in order.
  std::vector<KWTVChatRoomMessageNotify> messages;
};

// The echo key of a message: "<type>:<time>:<text>" and, with data,
// ":<compact JSON>". A sticker's key leaves its data out: the room's echo of
// a sticker carries none, while the send reply does, and the two must meet.
std::string kwTVChatMessageID(uint32_t type, const std::string& message, const nlohmann::json* data,
                              uint32_t createTime);

}  // namespace tolvan
