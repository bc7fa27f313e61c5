/*
 * Builds a container of the chats and contacts screens and decides when it turns back to Chats.
 * chatContacts makes the two screens and hands them to create, which wires the children, the tab
 * item and the app notification. Appearing and becoming active both end in
 * selectChatsWhileRedDotUnseen, which asks the chat list port at that moment.
 */
#include "chat/screens/chats/KWChatContactsViewController.h"

#include "chat/KWChatIdentifiers.h"
#include "chat/screens/chats/KWChatListChats.h"
#include "chat/screens/chats/KWChatListNavigation.h"
#include "chat/screens/chats/KWChatsViewController.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/UiNotifications.h"
#include "rx/Scheduler.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {

std::shared_ptr<KWChatContactsViewController> KWChatContactsViewController::chatContacts(
    KWScreenContext context) {
  auto chats = KWChatsViewController::create(context);
  auto navigation = chats->listContext().port<KWChatListNavigation>();
  // Without the navigation port, or when it makes no screen, a plain controller takes the contacts
  // place, so the container still has two children.
  auto contacts = navigation ? navigation->makeContactsScreen() : nullptr;
  if (!contacts) contacts = KWViewController::make<KWViewController>();
  return create(std::move(chats), std::move(contacts));
}

std::shared_ptr<KWChatContactsViewController> KWChatContactsViewController::create(
    std::shared_ptr<KWChatsViewController> chatsVC,
    std::shared_ptr<platform::ui::ViewController> contactsVC) {
  auto container = make<KWChatContactsViewController>();
  container->chatsVC_ = chatsVC;
  container->contactsVC_ = contactsVC;
  container->setUpChildren({chatsVC, contactsVC});
  // Titled like the Chats screen.
  container->tabBarItem().setTitle(chatsVC->tabBarItem().title());
  container->tabBarItem().setImage(chatsVC->tabBarItem().image());
  container->tabBarItem().setSelectedImage(chatsVC->tabBarItem().selectedImage());
  container->setTitle(chatsVC->title());
  // The container owns appEvents_, so a strong capture would let the observer keep its own owner
  // alive.
  std::weak_ptr<KWChatContactsViewController> weak = container;
  container->appEvents_.add(platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidBecomeActiveNotification, nullptr, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->applicationDidBecomeActive();
      }));
  return container;
}

void KWChatContactsViewController::selectChatsWhileRedDotUnseen() {
  // The default constructor is public and leaves chatsVC_ null until create fills it.
  if (!chatsVC_) return;
  auto chats = chatsVC_->listContext().port<KWChatListChats>();
  // With the dot seen, or no port to ask, the user's current choice of screen stays.
  if (chats && chats->shouldShowChatRedDot()) setSelectedViewController(chatsVC_);
}

void KWChatContactsViewController::viewWillAppear(bool animated) {
  KWSectionViewController::viewWillAppear(animated);
  selectChatsWhileRedDotUnseen();
}

void KWChatContactsViewController::applicationDidBecomeActive() {
  selectChatsWhileRedDotUnseen();
}

std::vector<std::string> KWChatContactsViewController::redDotIDsToObserve() const {
  return {kKWChatRedDotID};
}

}  // namespace tolvan
