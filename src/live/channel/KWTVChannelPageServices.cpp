#include "live/channel/KWTVChannelPageServices.h"

namespace tolvan {

bool KWTVChannelPageServices::openLink(const std::optional<platform::URL>& url) {
  if (!url || url->absoluteString().empty()) return false;
  // A panel's link is the streamer's text: never a script, a file or another
  // app, and only pages the web layer would open with the app's bridge.
  if (!url->isHTTP() || url->host().empty()) return false;
  if (!isAllowedWebPage(*url)) return false;
  openWebPage(*url);
  return true;
}

}  // namespace tolvan
