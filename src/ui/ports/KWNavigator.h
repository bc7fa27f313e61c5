#pragma once
// The app's navigation as a screen reaches another feature's screen: by the
// route its feature registered (shell/KWRoutes.h), with the access rule of
// that route; the front-most screen, on which a feature presents its alerts;
// and the portal game being shown. The root UI manager provides it.

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWNavigator {
 public:
  virtual ~KWNavigator() = default;
  // Deferred: shows the route's screen when subscribed; fails when no
  // feature offers the route or its access rule refuses.
  virtual rx::Signal<rx::Unit> navigateToRoute(std::string_view path, const nlohmann::json& params) = 0;
  virtual platform::ui::ViewController* frontMostPresentedViewController() = 0;
  // None outside a portal.
  virtual std::optional<uint32_t> portalGameID() const = 0;
};

}  // namespace tolvan
