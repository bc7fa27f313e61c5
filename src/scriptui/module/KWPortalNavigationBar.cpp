/*
 * Builds the callbacks a themed navigation bar uses to show the chat's red dot and to open the
 * chat. They hold the hub weakly and look its managers up at the time of the call, so a bar may
 * outlive its hub: the dot is then off and the chat button gets an empty signal. A change on the
 * hub's bus reaches the bar through a listener that the returned services own.
 */
#include "scriptui/module/KWPortalNavigationBar.h"

#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "notifications/KWRedDotManager.h"
#include "ports/KWChatRoutes.h"
#include "rx/Subject.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// Turns the hub's bus's red-dot store changes into a signal for the bar.
class PortalRedDotStoreListener : public KWNotifyListener {
 public:
  void notifyDidUpdateRedDotStore() override { changes.sendNext(rx::Unit()); }
  rx::Subject<rx::Unit> changes;
};

}  // namespace

KWThemedNavigationBarServices kwPortalNavigationBarServices(std::weak_ptr<KWClientStream> weak) {
  auto listener = std::make_shared<PortalRedDotStoreListener>();
  // If the hub is already gone the listener is never registered, and didUpdateRedDot hands out a
  // signal that stays silent.
  if (auto hub = weak.lock()) hub->notify()->addDelegate(listener, rx::Scheduler::main());
  KWThemedNavigationBarServices services;
  services.shouldShowRedDot = [weak](const std::string& id) {
    auto self = weak.lock();
    return self && self->manager<KWRedDotManager>() && self->manager<KWRedDotManager>()->isShowing(id);
  };
  // The listener lives as long as the services that read it.
  services.didUpdateRedDot = [listener](const std::vector<std::string>&) {
    return listener->changes.signal();
  };
  services.navigateToChat = [weak]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    if (!self || !self->manager<KWUIManager>()) return rx::Signal<rx::Unit>::empty();
    return self->manager<KWUIManager>()
        ->navigate(kKWChatsRoute)
        .catchError([weak](const platform::Error& error) {
          // Only an error whose domain and code both match leads to the guest login; others end in
          // an empty signal.
          const auto wrongSession = KWErrorUtility::wrongSessionError();
          auto me = weak.lock();
          if (me && me->manager<KWUIManager>() && error.is(wrongSession.domain(), wrongSession.code()))
            return me->manager<KWUIManager>()->presentLoginViewControllerForGuest();
          return rx::Signal<rx::Unit>::empty();
        });
  };
  return services;
}

}  // namespace tolvan
