/*
 * Makes a session's launch router and fills its slots from two sources, the hub's managers and the
 * ports of the dependencies. Delegates are looked up once, while the router is being made, so a
 * manager that appears later gets no slot. The notification queue works the other way: its
 * callback looks up the UI manager at each event and drops the event if there is none.
 */
#include "deeplink/module/KWLaunchRouterBinding.h"

#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "chat/KWSearchManager.h"
#include "deeplink/KWAppLaunchNavigationManager.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWFullBannerManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "ports/KWLaunchEventTakers.h"
#include "shell/KWUIManager.h"

namespace tolvan {
namespace {

// The search manager answers continued activities of its results.
class KWSearchLaunchDelegate final : public KWAppLaunchNavigationDelegate {
 public:
  explicit KWSearchLaunchDelegate(std::weak_ptr<KWSearchManager> search) : search_(std::move(search)) {}
  std::optional<bool> appLaunchHandleAppContinueUserActivity(const KWUserActivity& activity) override {
    auto search = search_.lock();
    // An empty optional says that nobody answered, which the caller can tell from a search manager
    // that answered false.
    if (!search) return std::nullopt;
    return search->appLaunchHandleAppContinueUserActivity(activity);
  }

 private:
  std::weak_ptr<KWSearchManager> search_;
};

// A manager that answers launch events itself, or none.
template <class T>
std::weak_ptr<KWAppLaunchNavigationDelegate> asDelegate(const std::shared_ptr<T>& manager) {
  // A type that derives from the delegate interface is cast at compile time. For other types, such
  // as a port interface, the object itself is asked at run time whether it also implements the
  // delegate. A null manager, or one that does not implement it, gives an empty weak pointer.
  if constexpr (std::is_base_of_v<KWAppLaunchNavigationDelegate, T>)
    return std::static_pointer_cast<KWAppLaunchNavigationDelegate>(manager);
  else
    return std::dynamic_pointer_cast<KWAppLaunchNavigationDelegate>(manager);
}

}  // namespace

std::shared_ptr<KWAppLaunchNavigationManager> makeLaunchRouter(const KWManagerDeps& deps) {
  KWClientStream& hub = deps.hub();
  auto router = KWManager::make<KWAppLaunchNavigationManager>(hub);
  std::weak_ptr<KWClientStream> weak = hub.shared_from_this();
  router->setQueueNavigationEvent([weak](const nlohmann::json& payload) {
    auto self = weak.lock();
    if (self && self->manager<KWUIManager>()) self->manager<KWUIManager>()->queueNavigationEvent(payload);
  });
  router->setDeepLinkDelegate(asDelegate(hub.manager<KWDeeplinkManager>()));
  router->setGameShareDelegate(asDelegate(deps.port<KWGameShareLaunchEvents>()));
  if (auto found = deps.port<KWSearchManager>()) {
    auto search = std::make_shared<KWSearchLaunchDelegate>(found);
    // Nothing else owns this adapter, so the router is told to keep it; otherwise it would die at
    // the end of this block and leave the search slot without a delegate.
    router->keepDelegate(search);
    router->setSearchDelegate(search);
  }
  router->setAuthorizeDelegate(asDelegate(deps.port<KWAuthorizeLaunchEvents>()));
  router->setQrCodeDelegate(asDelegate(deps.port<KWQRCodeLaunchEvents>()));
  router->setBannerDelegate(asDelegate(hub.manager<KWFullBannerManager>()));
  return router;
}

}  // namespace tolvan
