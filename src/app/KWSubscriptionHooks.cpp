/*
 * Connects the chat screen's subscription host to the UI manager: the front-most screen is looked
 * up whenever the host asks, through a weak hub, and the answer is null once the hub or its UI
 * manager is gone.
 */
#include "app/KWSubscriptionHooks.h"

#include "hub/KWClientStream.h"
#include "live/KWTVManager.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/subscriptions/KWTVChatSubscriptionHost.h"
#include "shell/KWUIManager.h"

namespace tolvan {

void installChatSubscriptionHooks(KWTVChatScreenHooks& hooks, const std::weak_ptr<KWTVManager>& manager,
                                  const std::weak_ptr<KWClientStream>& hub) {
  KWTVChatSubscriptionHost::install(hooks, manager, [hub]() -> platform::ui::ViewController* {
    auto stream = hub.lock();
    return stream && stream->managerUI() ? stream->managerUI()->frontMostPresentedViewController() : nullptr;
  });
}

}  // namespace tolvan
