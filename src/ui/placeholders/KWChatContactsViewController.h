#pragma once
// Stand-in of the chat screens' chats-and-contacts tab until that subsystem
// builds it: holds its two pages.

#include <memory>

#include "ui/placeholders/KWChatsViewController.h"
#include "ui/placeholders/KWContactsViewController.h"

namespace tolvan {

class KWChatContactsViewController : public KWPlaceholderViewController {
 public:
  KWChatContactsViewController(std::shared_ptr<KWChatsViewController> chatsVC,
                               std::shared_ptr<KWContactsViewController> contactsVC)
      : KWPlaceholderViewController("KWChatContactsViewController", "Chats"),
        chatsVC_(std::move(chatsVC)),
        contactsVC_(std::move(contactsVC)) {}
  const std::shared_ptr<KWChatsViewController>& chatsVC() const { return chatsVC_; }
  const std::shared_ptr<KWContactsViewController>& contactsVC() const { return contactsVC_; }

 private:
  std::shared_ptr<KWChatsViewController> chatsVC_;
  std::shared_ptr<KWContactsViewController> contactsVC_;
};

}  // namespace tolvan
