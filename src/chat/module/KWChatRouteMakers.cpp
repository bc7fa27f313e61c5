#include "chat/module/KWChatRouteMakers.h"

#include <algorithm>

#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWChatVMCache.h"
#include "chat/KWClanChatForwarding.h"
#include "chat/KWClanChatVM.h"
#include "chat/screens/KWChatPickerChats.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/KWSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWPorts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWChatRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "store/MoxChat.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

using UnitSignal = rx::Signal<rx::Unit>;
using Hub = std::weak_ptr<KWClientStream>;
using Screen = std::shared_ptr<KWNonSystemMessageViewController>;
using platform::ui::NavigationController;
using platform::ui::ViewController;

constexpr const char* kKeptChats = "chat.chats";
constexpr const char* kKeptConversation = "chat.conversation";

std::shared_ptr<KWUIStack> stackOf(const Hub& weak) {
  auto ui = KWUIManager::of(weak);
  return ui ? ui->uiStack() : nullptr;
}

std::shared_ptr<KWChatContactsViewController> chatsScreen(KWUIStack& stack, const Hub& weak) {
  return std::static_pointer_cast<KWChatContactsViewController>(stack.keptScreen(
      kKeptChats, [weak] { return KWChatContactsViewController::chatContacts(KWScreenContext::of(weak)); }));
}

UnitSignal openChats(const Hub& weak) {
  return UnitSignal::create([weak](const rx::Subscriber<rx::Unit>& subscriber) {
    auto stack = stackOf(weak);
    auto* front = stack ? stack->frontMostPresentedNavigationController() : nullptr;
    if (!stack || !front) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto chats = chatsScreen(*stack, weak);
    const auto& held = front->viewControllers();
    const bool holds = stack->keepsScreens() &&
                       std::any_of(held.begin(), held.end(), [&](const auto& vc) { return vc == chats; });
    // Already on top: nothing will appear, so the answer is now.
    if (holds && front->topViewController() == chats.get()) {
      subscriber.sendNext(rx::Unit());
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    // Subscribed first: an appearance without animation happens during the
    // pop or push itself.
    auto appeared = chats->viewAppeared().take(1).subscribe(subscriber);
    auto* home = stack->keepsScreens() ? stack->homeNavigationController() : front;
    if (holds)
      home->popToViewController(chats.get(), false);
    else
      home->pushViewController(chats, true);
    return appeared;
  });
}

std::shared_ptr<KWChatVM> chatOf(const Hub& weak, const KWChatParams& params) {
  if (params.chat) return params.chat;
  if (params.chatID == 0) return nullptr;
  const KWChatObjectID id(params.chatID, params.chatType);
  auto hub = weak.lock();
  // A clan's chat lives with the clan chats, outside the messenger's chat
  // cache: a plain view model of it would read and send nothing there.
  if (params.chatType == MoxChat::kTypeClan) {
    auto clans = hub ? hub->ports().find<KWClanChatForwarding>() : nullptr;
    return clans ? clans->getOrCreateClanChatVMForChatID(id) : nullptr;
  }
  if (auto chats = hub ? hub->manager<KWChatManager>() : nullptr)
    if (auto known = chats->chatVMCache().find(id)) return known;
  return std::make_shared<KWChatVM>(id);
}

// The conversation screen on top of the front-most navigation controller
// when it shows that chat.
KWNonSystemMessageViewController* conversationOnTop(KWUIStack& stack, const KWChatObjectID& id) {
  auto* nav = stack.frontMostPresentedNavigationController();
  auto* top = nav ? dynamic_cast<KWNonSystemMessageViewController*>(nav->topViewController()) : nullptr;
  return top && top->chat() && top->chat()->chatID() == id ? top : nullptr;
}

// Once the kept conversation has appeared, its stack ends in chats tab,
// chat: Back from the chat leads to the chats tab.
void settleChatStack(KWUIStack& stack, const Hub& weak, NavigationController& nav,
                     const std::shared_ptr<ViewController>& chatScreen) {
  auto chats = chatsScreen(stack, weak);
  auto list = nav.viewControllers();
  auto at = std::find(list.begin(), list.end(), chats);
  if (at == list.end()) {
    list.insert(list.end() - 1, chats);
  } else {
    list.erase(at + 1, list.end());
    list.push_back(chatScreen);
  }
  nav.setViewControllers(list, false);
}

rx::Signal<Screen> openChatScreen(const Hub& weak, const KWChatParams& params) {
  auto chat = chatOf(weak, params);
  if (!chat)
    return rx::Signal<Screen>::error(KWErrorUtility::nilResultErrorWithDescription("chatVM is nil!"));
  return rx::Signal<Screen>::create([weak, chat](const rx::Subscriber<Screen>& subscriber) {
    auto hub = weak.lock();
    auto stack = stackOf(weak);
    auto* nav = stack ? stack->frontMostPresentedNavigationController() : nullptr;
    if (!hub || !nav) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    if (const auto& chats = hub->manager<KWChatManager>()) chats->unhideChatIfNeeded(chat->chatID());
    const bool keeps = stack->keepsScreens();
    auto screen = std::static_pointer_cast<KWNonSystemMessageViewController>(stack->keptScreen(
        kKeptConversation,
        [&hub] { return KWViewController::make<KWNonSystemMessageViewController>(hub->screenContext()); }));
    // The chat already on screen: nothing is pushed.
    if (auto* shown = conversationOnTop(*stack, chat->chatID()); shown && (!keeps || shown == screen.get())) {
      subscriber.sendNext(platform::sharedSelf(shown));
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    // Out of its stack first: a kept screen on top leaves its old chat as it
    // disappears (draft, read mark), before it takes the new one.
    if (auto* holder = keeps ? screen->navigationController() : nullptr) {
      auto kept = holder->viewControllers();
      std::erase(kept, screen);
      holder->setViewControllers(kept, false);
    }
    screen->setChat(chat);
    std::weak_ptr<KWNonSystemMessageViewController> weakScreen = screen;
    std::weak_ptr<NavigationController> weakNav = platform::weakSelf(nav);
    std::weak_ptr<KWUIStack> weakStack = stack;
    // Subscribed before the push: an appearance without animation happens
    // during the push itself.
    auto appeared = screen->viewAppeared()
                        .take(1)
                        .map([weak, weakStack, weakScreen, weakNav, keeps](const rx::Unit&) -> Screen {
                          auto shown = weakScreen.lock();
                          auto s = weakStack.lock();
                          auto n = weakNav.lock();
                          if (keeps && s && shown && n) settleChatStack(*s, weak, *n, shown);
                          return shown;
                        })
                        .subscribe(subscriber);
    nav->pushViewController(screen, true);
    return appeared;
  });
}

UnitSignal openSystemChat(const Hub& weak) {
  return UnitSignal::create([weak](const rx::Subscriber<rx::Unit>& subscriber) {
    auto hub = weak.lock();
    auto stack = stackOf(weak);
    auto* nav = stack ? stack->frontMostPresentedNavigationController() : nullptr;
    if (!hub || !nav) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto screen = KWViewController::make<KWSystemMessageViewController>(hub->screenContext());
    if (auto chats = kwHubProvider<KWChatPickerChats>(hub)) screen->setChat(chats->systemChat());
    auto appeared = screen->viewAppeared().take(1).subscribe(subscriber);
    nav->pushViewController(screen, true);
    return appeared;
  });
}

}  // namespace

void kwAddChatRoutes(KWRoutes& routes, const Hub& hub) {
  routes.add(kKWChatsRoute, [hub](const KWNoParams&) { return openChats(hub); },
             {.access = KWRoutes::Access::UserOrWrongSession});
  routes.add(kKWChatScreenRoute, [hub](const KWChatParams& params) { return openChatScreen(hub, params); },
             {.access = KWRoutes::Access::UserOrWrongSession});
  routes.add(kKWChatRoute,
             [hub](const KWChatParams& params) {
               auto forwarded = params.forwardedElement;
               return openChatScreen(hub, params).map([forwarded](const Screen& screen) {
                 if (screen && forwarded) screen->showConfirmAlertForForwardMessageElement(*forwarded);
                 return rx::Unit();
               });
             },
             // Also by its path with {"chatID", "chatType"} (a group's QR code).
             {.access = KWRoutes::Access::UserOrWrongSession,
              .fromJSON = KWJSONFields<KWChatParams>()
                              .field("chatID", &KWChatParams::chatID, KWJSONField::Required)
                              .field("chatType", &KWChatParams::chatType)});
  routes.add(kKWSystemChatRoute, [hub](const KWNoParams&) { return openSystemChat(hub); },
             {.access = KWRoutes::Access::UserOrWrongSession});
}

}  // namespace tolvan
