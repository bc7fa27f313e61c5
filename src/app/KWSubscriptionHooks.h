#pragma once
// The chat screen's subscription sheet and expiry reminder in the app: the
// reminder alert is presented from the UI manager's front-most screen.

#include <memory>

namespace tolvan {

class KWClientStream;
class KWTVManager;
struct KWTVChatScreenHooks;

void installChatSubscriptionHooks(KWTVChatScreenHooks& hooks, const std::weak_ptr<KWTVManager>& manager,
                                  const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
