#pragma once
// The chats-and-contacts tab: the Chats screen and the contacts screen under
// a segmented header, Chats first. It turns to Chats on appearing and when
// the app becomes active while the chats red dot is unseen.

#include <memory>
#include <string>
#include <vector>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "ui/screens/KWElementsViewController.h"
#include "ui/screens/KWRedDotable.h"

namespace tolvan {

class KWChatsViewController;

class KWClientStream;

class KWChatContactsViewController : public KWSectionViewController, public KWRedDotable {
 public:
  // A new container with a new Chats screen and the app's contacts screen,
  // over the chat list ports of the context's hub.
  static std::shared_ptr<KWChatContactsViewController> chatContacts(KWScreenContext context);
  // The container of the two screens, themed and listening to the app.
  static std::shared_ptr<KWChatContactsViewController> create(
      std::shared_ptr<KWChatsViewController> chatsVC,
      std::shared_ptr<platform::ui::ViewController> contactsVC);
  KWChatContactsViewController() = default;
  std::string className() const override { return "KWChatContactsViewController"; }

  const std::shared_ptr<KWChatsViewController>& chatsVC() const { return chatsVC_; }
  const std::shared_ptr<platform::ui::ViewController>& contactsVC() const { return contactsVC_; }

  void viewWillAppear(bool animated) override;
  // The application became active (the platform application's notification).
  void applicationDidBecomeActive();
  std::vector<std::string> redDotIDsToObserve() const override;

 private:
  void selectChatsWhileRedDotUnseen();

  std::shared_ptr<KWChatsViewController> chatsVC_;
  std::shared_ptr<platform::ui::ViewController> contactsVC_;
  platform::Lifetime appEvents_;
};

}  // namespace tolvan
