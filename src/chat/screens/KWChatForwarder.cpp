/*
 * Turns each chat chosen in a picker into a confirmation and, on a yes, into a send of the
 * elements followed by the chat itself to the subscriber. The work of forward starts on
 * subscription: it makes a picker, listens to it through forwardFrom and then shows it. The
 * conversations port is fetched once per forwardFrom call and shared by the chats chosen there.
 */
#include "chat/screens/KWChatForwarder.h"

#include "chat/KWChatVM.h"
#include "chat/screens/KWChatConversations.h"
#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "platform/ui/NavigationController.h"

namespace tolvan {

void KWChatForwarder::send(const std::vector<KWMessageElement>& elements, const KWChatVM& chat,
                           KWChatConversations& conversations) {
  for (const auto& element : elements) conversations.sendMessageElement(element, chat.chatID());
}

rx::Signal<KWChatForwarder::ChatPtr> KWChatForwarder::forwardFrom(
    const std::shared_ptr<KWNonSystemChatSelectViewController>& picker,
    std::vector<KWMessageElement> elements, Confirm confirm) {
  auto conversations = picker->context().port<KWChatConversations>();
  return picker->onChatSelect().flattenMap(
      [elements = std::move(elements), confirm, conversations](const ChatPtr& chat) {
        return rx::Signal<ChatPtr>::create(
            [chat, elements, confirm, conversations](const rx::Subscriber<ChatPtr>& s) {
              // Without a confirmation nothing is sent; this chat's signal completes without a
              // value and the picker can go on choosing.
              if (!confirm) {
                s.sendCompleted();
                return rx::Disposable();
              }
              // A failed confirmation ends this chat's forward only, not the picker's.
              return confirm(chat).take(1).subscribeObserver(
                  {[chat, elements, s, conversations](const bool& yes) {
                     if (!yes) return;
                     if (conversations) send(elements, *chat, *conversations);
                     s.sendNext(chat);
                   },
                   [s](const rx::Error&) { s.sendCompleted(); }, [s] { s.sendCompleted(); }},
                  rx::Signal<bool>::attachTo(s));
            });
      });
}

rx::Signal<KWChatForwarder::ChatPtr> KWChatForwarder::forward(
    KWScreenContext context, std::weak_ptr<platform::ui::NavigationController> nav,
    std::vector<KWMessageElement> elements, Confirm confirm) {
  return rx::Signal<ChatPtr>::create([context = std::move(context), nav = std::move(nav),
                                      elements = std::move(elements),
                                      confirm](const rx::Subscriber<ChatPtr>& s) {
    auto controller = nav.lock();
    if (!controller) {
      s.sendCompleted();
      return rx::Disposable();
    }
    auto picker = KWViewController::make<KWNonSystemChatSelectViewController>(context);
    // Subscribed before the push, so that no choice made on the shown picker can be missed.
    auto running = forwardFrom(picker, elements, confirm).subscribe(s);
    controller->pushViewController(picker, true);
    // Disposing the caller's subscription stops the listening; it does not pop the picker.
    return running;
  });
}

}  // namespace tolvan
