#pragma once
// The manager of chats and messages: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWChatManager : public KWManager {
 public:
  explicit KWChatManager(KWClientStream& stream) : KWManager(stream, "KWChatManager") {}
};

}  // namespace tolvan
