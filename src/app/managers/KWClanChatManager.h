#pragma once
// The manager of clan chat: replaced with every session. Its feature fills it in.

#include "app/core/KWManager.h"

namespace tolvan {

class KWClanChatManager : public KWManager {
 public:
  explicit KWClanChatManager(KWClientStream& stream) : KWManager(stream, "KWClanChatManager") {}
};

}  // namespace tolvan
