#pragma once
// Stand-in of the chat screens's screen "Chats" until that subsystem builds it.

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWChatsViewController : public KWPlaceholderViewController {
 public:
  KWChatsViewController() : KWPlaceholderViewController("KWChatsViewController", "Chats") {}
};

}  // namespace tolvan
