#pragma once
// The clan chat manager's parsed records that the chat and message view
// models are built from. Clan chats live outside the messenger store; the
// clan subsystem parses its server's replies into these and hands them down.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "protocol/body/KWMessageElement.h"
#include "store/KWMessageObjectID.h"

namespace tolvan {

struct KWClanChatBuilder {
  std::optional<platform::WallTime> latestMessageTime;
};

struct KWClanMessageBuilder {
  KWMessageObjectID messageID;
  std::optional<platform::WallTime> createTime;
  uint64_t fromUserID = 0;
  int32_t status = 0;  // 0 sent, 1 sending, 2 failed
  std::vector<KWMessageElement> elements;
  uint32_t messageType = 0;
};

// The server's answer to a sent clan message.
struct KWClanMessageSendMsgBuilder {
  KWMessageObjectID messageID;
  std::optional<platform::WallTime> createTime;
  int32_t status = 0;
  uint64_t seqID = 0;
};

// A later change of a sent clan message's status.
struct KWClanMessageSendStatusBuilder {
  KWMessageObjectID messageID;
  int32_t status = 0;
};

}  // namespace tolvan
