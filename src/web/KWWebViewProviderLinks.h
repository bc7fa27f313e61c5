#pragma once
// Where a page's provider sends what leaves the page: a new-window link (a
// new page screen), the app's own deep link (the deep-link manager) and a
// finished load-time measurement (the hub's analytics). A port of the hub
// (hub/KWPorts.h) that the web module provides over the hub it holds weakly,
// so once the hub is gone nothing opens and nothing is logged; a page screen
// reads its context's, and a debug build stops when none is provided.

#include <string>

#include "platform/foundation/Clock.h"

namespace tolvan {

class KWWebViewProviderLinks {
 public:
  virtual ~KWWebViewProviderLinks() = default;
  // A page's new-window link: a new page screen for the address.
  virtual void openNewWindow(const std::string& url) = 0;
  // The app's own deep link, for the deep-link manager.
  virtual void handleDeeplink(const std::string& url) = 0;
  // A finished load-time measurement (address, start, end).
  virtual void logLoadTime(const std::string& url, platform::WallTime start, platform::WallTime end) = 0;
};

}  // namespace tolvan
