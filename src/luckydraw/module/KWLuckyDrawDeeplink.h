#pragma once
// The lucky draw's deep links, a kind the module registers with the hub's
// deep-link kinds (deeplink/KWDeeplinkTypes.h): "type" "luckydraw" with its
// game in "gameid" (0 or absent: every game's wheel), and the older native
// address "<app scheme>://luckydraw/<game id>" (a path that does not start
// with a number: every game's). Both need a signed-in user, and open the
// lucky draw's route.

#include <cstdint>
#include <memory>
#include <string>

#include "deeplink/KWDeeplinkTypes.h"

namespace tolvan {

struct KWLuckyDrawDeeplinkRequest : KWDeeplinkRouteRequest {
  bool needsUserSession() const override { return true; }
  std::string className() const override { return "KWDeeplinkLuckyDrawRequest"; }
  std::string route() const override;
  nlohmann::json routeParams() const override;
  uint32_t gameID = 0;
};

class KWLuckyDrawDeeplinkType : public KWDeeplinkType {
 public:
  std::string type() const override { return "luckydraw"; }
  std::shared_ptr<KWDeeplinkRouteRequest> requestFromParams(const nlohmann::json& params) const override;
  std::shared_ptr<KWDeeplinkRouteRequest> requestFromOldNativeURL(const platform::URL& url) const override;
};

}  // namespace tolvan
