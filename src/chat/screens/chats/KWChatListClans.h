#pragma once
// The clans the chats tab lists and names: the clan chats, a clan by id and
// the clan chats' changes (their latest messages and their list). A port
// the clans' module implements over its hub's clan and clan chat managers,
// held weakly; a hub without the clans feature has none, and its chats tab
// lists no clan chats.

#include <cstdint>
#include <memory>
#include <vector>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClanChatVM;
class KWClanVM;

class KWChatListClans {
 public:
  virtual ~KWChatListClans() = default;
  virtual std::vector<std::shared_ptr<KWClanChatVM>> clanChatArr() = 0;
  virtual std::shared_ptr<KWClanVM> clanForClanID(uint32_t clanID) = 0;
  // The clan chat manager's latest-message and chat-list changes, merged.
  virtual rx::Signal<rx::Unit> clanChatsDidChange() = 0;
};

}  // namespace tolvan
