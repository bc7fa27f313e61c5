// WebKitEngineFactory (WebKitEngine.h): loads the engine library
// (webkit/WebKitEngine.cpp) from the folder this library was loaded from, on
// the first call that needs the engine, and hands its engines out. Where the
// library will not load, every engine is an UnavailableWebEngine, as where no
// display runs.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/webview/UnavailableWebEngine.h"
#include "platform/webview/WebKitEngine.h"
#include "platform/webview/WebKitEntryPoints.h"

namespace platform::webview {
namespace {

constexpr const char* kEngineLibrary = "libtolvan_platform_webview_webkit.so";

void* openEngineLibrary() {
  // Beside this library (the build's and an install's one library folder);
  // then wherever the dynamic loader looks.
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&openEngineLibrary), &info) && info.dli_fname) {
    const auto beside = std::filesystem::path(info.dli_fname).parent_path() / kEngineLibrary;
    if (void* handle = ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  }
  return ::dlopen(kEngineLibrary, RTLD_NOW | RTLD_LOCAL);
}

// The engine library's entry points, loaded once (never unloaded: its
// toolkit keeps threads and process-long state); null when it would not load.
const WebKitEntryPoints* entryPoints() {
  TOLVAN_ASSERT_MAIN();
  static const WebKitEntryPoints* points = []() -> const WebKitEntryPoints* {
    void* handle = openEngineLibrary();
    if (!handle) {
      const char* why = ::dlerror();
      std::fprintf(stderr, "web engine: %s did not load: %s\n", kEngineLibrary, why ? why : "unknown");
      return nullptr;
    }
    auto entry = reinterpret_cast<WebKitEntryPointsFunction>(::dlsym(handle, kWebKitEntryPointsSymbol));
    if (!entry) {
      std::fprintf(stderr, "web engine: %s has no %s\n", kEngineLibrary, kWebKitEntryPointsSymbol);
      return nullptr;
    }
    return entry();
  }();
  return points;
}

}  // namespace

bool WebKitEngineFactory::isAvailable() {
  const auto* points = entryPoints();
  return points && points->isAvailable();
}

std::shared_ptr<WebEngine> WebKitEngineFactory::makeEngine() {
  if (const auto* points = entryPoints()) {
    if (auto engine = points->makeEngine()) return engine;
  }
  return std::make_shared<UnavailableWebEngine>();
}

void WebKitEngineFactory::clearAllCookies() {
  // Cookies live in the engine's store for the process: an engine never
  // loaded has none, and loading it only to clear nothing would cost its
  // libraries' memory for the rest of the run.
  if (!engineLoaded()) return;
  if (const auto* points = entryPoints()) points->clearAllCookies();
}

void WebKitEngineFactory::clearCaches() {
  // As the cookies: an engine never loaded has cached nothing.
  if (!engineLoaded()) return;
  if (const auto* points = entryPoints()) points->clearCaches();
}

bool WebKitEngineFactory::engineLoaded() {
  void* handle = ::dlopen(kEngineLibrary, RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  ::dlclose(handle);  // NOLOAD took a reference of its own
  return true;
}

}  // namespace platform::webview
