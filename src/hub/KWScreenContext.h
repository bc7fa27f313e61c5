#pragma once
// What a screen receives in its constructor: the hub it belongs to (weakly:
// the hub outlives no screen by force) and that hub's ports. A screen calls
// its own subsystem's managers through the hub and reaches other subsystems
// only through ports its folder declares:
//
//   explicit KWZeltViewController(KWScreenContext context, ...);
//   auto source = context_.port<KWTVChannelVODDetailSource>();
//
// It never reaches a process-global slot, so two hubs in one process (two
// accounts in a test) each show their own data, drawn with their own theme
// and worded in their own language. The hub's UI manager attaches
// the context to the window it shows (ui/screens/KWWindowScreenContext.h), so
// a base screen or a view reaches its hub's bus and analytics from there.

#include <memory>
#include <utility>

#include "hub/KWPorts.h"

namespace platform {
class Configuration;
}

namespace tolvan {

class KWAnalyticsService;
class KWClientStream;
class KWLanguage;
class KWNotify;
class KWThemeManager;

class KWScreenContext {
 public:
  KWScreenContext() = default;
  KWScreenContext(std::weak_ptr<KWClientStream> hub, std::shared_ptr<const KWPorts> ports)
      : hub_(std::move(hub)), ports_(std::move(ports)) {}

  // The context of a hub that may be gone already (a route's maker or a
  // test holds the hub weakly): empty once it has, so the screen made with
  // it shows nothing of any hub and a debug build stops at its first port.
  static KWScreenContext of(const std::weak_ptr<KWClientStream>& hub);

  const std::weak_ptr<KWClientStream>& hub() const { return hub_; }
  std::shared_ptr<KWClientStream> lockHub() const { return hub_.lock(); }

  // The hub's session notifications and its analytics (records carry this
  // hub's user and region); null once the hub is gone.
  std::shared_ptr<KWNotify> notify() const;
  std::shared_ptr<KWAnalyticsService> analytics() const;
  // The hub's theme manager, phrase table and deployment configuration;
  // null once the hub is gone or when it was made without them. Screens,
  // views and cells read them through ui/KWScreenLooks.h, which stands in
  // the app's own for a null.
  std::shared_ptr<KWThemeManager> themes() const;
  std::shared_ptr<KWLanguage> language() const;
  std::shared_ptr<const platform::Configuration> configuration() const;

  // The provider of Port on this screen's hub; a debug build stops when none
  // is provided (as KWPorts::get).
  template <class Port>
  std::shared_ptr<Port> port() const {
    if (!ports_) return KWPorts().get<Port>();
    return ports_->get<Port>();
  }
  // The provider of Port, or null: for what a screen does after its hub's
  // managers may have gone (a layout or an alert while the hub shuts down),
  // where a missing provider is no wiring fault.
  template <class Port>
  std::shared_ptr<Port> findPort() const {
    return ports_ ? ports_->find<Port>() : nullptr;
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
  std::shared_ptr<const KWPorts> ports_;
};

}  // namespace tolvan
