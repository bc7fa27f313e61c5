#pragma once
// What the WebKitGTK engine library (webkit/, libtolvan_platform_webview_webkit)
// hands the factory that loads it: the toolkit and its seventy-odd libraries
// come into the process with the first page, not at launch, where they would
// be a third of the idle app's resident memory.

#include <memory>

namespace platform::webview {

class WebEngine;

struct WebKitEntryPoints {
  // Whether the toolkit could start here (a display is reachable); the first
  // call starts it, on the main loop.
  bool (*isAvailable)();
  // An engine; null when the toolkit cannot start.
  std::shared_ptr<WebEngine> (*makeEngine)();
  // Deletes every cookie of the engine's store.
  void (*clearAllCookies)();
  // Empties the engine's memory and disk caches of pages and their files.
  void (*clearCaches)();
};

// The library's one exported symbol, looked up by this name.
inline constexpr const char* kWebKitEntryPointsSymbol = "tolvanWebKitEntryPoints";
using WebKitEntryPointsFunction = const WebKitEntryPoints* (*)();

}  // namespace platform::webview
