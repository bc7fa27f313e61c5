#pragma once
// What the launch router asks of the managers that take launch events (deep
// links, game shares, search results, authorisations, QR codes, banners).
// Every operation is optional: a delegate that does not offer one answers
// none, and the router skips it.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWEvents.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWAppLaunchNavigationDelegate {
 public:
  virtual ~KWAppLaunchNavigationDelegate() = default;

  virtual std::optional<bool> appLaunchHandleAppDidFinishLaunchingWithOptions(
      const nlohmann::json& /*options*/) {
    return std::nullopt;
  }
  virtual std::optional<bool> appLaunchHandleAppContinueUserActivity(const KWUserActivity& /*activity*/) {
    return std::nullopt;
  }
  virtual std::optional<bool> appLaunchHandleAppOpenURL(const std::string& /*url*/) { return std::nullopt; }
  // Called without asking: a delegate without banners shows none.
  virtual bool appLaunchHandleShowingBanner() { return false; }
  // A signal that sends once the banners on screen are gone.
  virtual std::optional<rx::Signal<rx::Unit>> appLaunchHandleRemoveBanners() { return std::nullopt; }
  virtual void appLaunchEnableBanners() {}
};

}  // namespace tolvan
