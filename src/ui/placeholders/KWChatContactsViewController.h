#pragma once
// The chats-and-contacts container under a segmented control: the chats
// screen (a stand-in until the chat screens build it) and the contacts
// screen it is given, in that order. Switching ends the search of the screen
// left. Until the chat screens own it, it stays here.

#include <memory>

#include "ui/placeholders/KWChatsViewController.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWChatContactsViewController : public KWSectionViewController {
 public:
  KWChatContactsViewController(std::shared_ptr<KWChatsViewController> chatsVC,
                               std::shared_ptr<KWViewController> contactsVC)
      : chatsVC_(std::move(chatsVC)), contactsVC_(std::move(contactsVC)) {}
  std::string className() const override { return "KWChatContactsViewController"; }
  const std::shared_ptr<KWChatsViewController>& chatsVC() const { return chatsVC_; }
  const std::shared_ptr<KWViewController>& contactsVC() const { return contactsVC_; }

  void viewDidLoad() override {
    setUpChildren({chatsVC_, contactsVC_});
    KWSectionViewController::viewDidLoad();
  }

 private:
  std::shared_ptr<KWChatsViewController> chatsVC_;
  std::shared_ptr<KWViewController> contactsVC_;
};

}  // namespace tolvan
