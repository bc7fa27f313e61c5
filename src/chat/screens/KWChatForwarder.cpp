#include "chat/screens/KWChatForwarder.h"

#include "chat/KWChatVM.h"
#include "chat/screens/KWChatScreenServices.h"
#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "platform/ui/NavigationController.h"

namespace tolvan {

void KWChatForwarder::send(const std::vector<KWMessageElement>& elements, const KWChatVM& chat,
                           const KWChatScreenServices& services) {
  const auto& sendElement = services.sendMessageElement;
  if (!sendElement) return;
  for (const auto& element : elements) sendElement(element, chat.chatID());
}

rx::Signal<KWChatForwarder::ChatPtr> KWChatForwarder::forwardFrom(
    const std::shared_ptr<KWNonSystemChatSelectViewController>& picker,
    std::vector<KWMessageElement> elements, Confirm confirm) {
  auto services = picker->chatServices();
  return picker->onChatSelect().flattenMap([elements = std::move(elements), confirm,
                                            services](const ChatPtr& chat) {
    return rx::Signal<ChatPtr>::create([chat, elements, confirm, services](const rx::Subscriber<ChatPtr>& s) {
      if (!confirm) {
        s.sendCompleted();
        return rx::Disposable();
      }
      // A failed confirmation ends this chat's forward only, not the picker's.
      return confirm(chat).take(1).subscribeObserver(
          {[chat, elements, s, services](const bool& yes) {
             if (!yes) return;
             send(elements, *chat, *services);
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
    auto running = forwardFrom(picker, elements, confirm).subscribe(s);
    controller->pushViewController(picker, true);
    return running;
  });
}

}  // namespace tolvan
