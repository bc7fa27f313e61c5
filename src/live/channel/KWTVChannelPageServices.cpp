#include "live/channel/KWTVChannelPageServices.h"

namespace tolvan {

namespace {
KWTVChannelPageServices& slot() {
  static KWTVChannelPageServices services;
  return services;
}
}  // namespace

void KWTVChannelPageServices::installShared(KWTVChannelPageServices services) {
  slot() = std::move(services);
}

const KWTVChannelPageServices& KWTVChannelPageServices::shared() {
  return slot();
}

bool KWTVChannelPageServices::openLink(const std::optional<platform::URL>& url) {
  if (!url || url->absoluteString().empty()) return false;
  // A panel's link is the streamer's text: never a script, a file or another
  // app, and only pages the web layer would open with the app's bridge.
  if (!url->isHTTP() || url->host().empty()) return false;
  const auto& services = shared();
  if (!services.isAllowedWebPage || !services.isAllowedWebPage(*url) || !services.openWebPage) return false;
  services.openWebPage(*url);
  return true;
}

}  // namespace tolvan
