#pragma once
// The app's own links ("<scheme>://deeplink?...", "<scheme>://chat/...") as
// other features hand them on: a message's link, a page's or a script's
// call. The deep-link manager (deeplink/KWDeeplinkManager) implements it and
// the deep links' module provides it; without that feature nobody provides
// it and a caller's link opens nothing.

#include <string>

namespace tolvan {

class KWNativeLinks {
 public:
  virtual ~KWNativeLinks() = default;
  // Leads to the place the link names; false when it names none.
  virtual bool handleNativeURL(const std::string& url) = 0;
};

}  // namespace tolvan
