#pragma once
// The real engine: WebKitGTK, drawn offscreen (the view shows its pictures)
// with taps and scrolls forwarded, glib's main context driven from the main
// loop. It reaches the host table's hosts only, through HostProxy, and trusts
// the configured CA (the devserver's) for those hosts alone; every other
// certificate is checked as the system checks it. Channels are reachable
// from the main frame's page world only. Cookies live for the process.
//
// Needs a display: where none runs, the factory hands out an engine that
// fails every load with kWebEngineUnavailable, so a page shows its error.
//
// The engine is a library of its own (webkit/), which the factory loads on
// the first call that needs it: an app that shows no page keeps the toolkit
// and its libraries out of memory.

#include <memory>

#include "platform/webview/WebEngine.h"

namespace platform::webview {

class WebKitEngineFactory : public WebEngineFactory {
 public:
  // Whether the toolkit could start here (a display is reachable); the first
  // call starts it, on the main loop.
  static bool isAvailable();
  std::shared_ptr<WebEngine> makeEngine() override;
  // Deletes every cookie of the engine's store (none to delete, and nothing
  // loaded, before the engine has been).
  static void clearAllCookies();
  // Empties the engine's caches of pages and files (nothing to empty before
  // the engine has been loaded).
  static void clearCaches();
  // Whether the engine library is in the process.
  static bool engineLoaded();
};

}  // namespace platform::webview
