#include "platform/webview/WebEngineEnvironment.h"

#include <dlfcn.h>

#include <cstdlib>

namespace platform::webview {
namespace {

bool webEngineEnvironmentSetDefault(const char* name, const char* value) {
  return std::getenv(name) || ::setenv(name, value, 0) == 0;
}

// The EGL library's vendor list read with no vendor named; the library
// stays loaded (the engine links it, and glvnd keeps what it read).
void webEngineEnvironmentReadNoEGLVendor() {
  const char* kVariable = "__EGL_VENDOR_LIBRARY_FILENAMES";
  // Someone who named the vendors wants those: nothing to do.
  if (std::getenv(kVariable)) return;
  if (::setenv(kVariable, "/dev/null", 0) != 0) return;
  if (void* egl = ::dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL)) {
    using QueryString = const char* (*)(void*, int);
    constexpr int kEGLExtensions = 0x3055;
    if (auto query = reinterpret_cast<QueryString>(::dlsym(egl, "eglQueryString")))
      (void)query(nullptr, kEGLExtensions);
  }
  ::unsetenv(kVariable);
}

bool webEngineEnvironmentPrepare() {
  bool ok = webEngineEnvironmentSetDefault("WEBKIT_DISABLE_DMABUF_RENDERER", "1");
  ok = webEngineEnvironmentSetDefault("WEBKIT_DISABLE_COMPOSITING_MODE", "1") && ok;
  ok = webEngineEnvironmentSetDefault("GDK_BACKEND", "x11") && ok;
  ok = webEngineEnvironmentSetDefault("GDK_GL", "disable") && ok;
  webEngineEnvironmentReadNoEGLVendor();
  return ok;
}

// At load: this library is shared in every build (the platform layer), so
// its initialisers run before main, whichever program links it.
const bool gWebEngineEnvironmentPrepared = webEngineEnvironmentPrepare();

}  // namespace

bool webEngineEnvironmentPrepared() {
  return gWebEngineEnvironmentPrepared;
}

}  // namespace platform::webview
