#include "app/KWWebViewProvider.h"

#include <system_error>

#include "platform/foundation/AppPaths.h"
#include "platform/net/HTTPCookieStorage.h"

namespace tolvan {

std::filesystem::path KWWebViewProvider::websiteDataDirectory() {
  return platform::appPaths().library() / "WebKit";
}

void KWWebViewProvider::clearAllCookies() {
  platform::net::HTTPCookieStorage::shared().removeAll();
  // A folder that cannot be removed now (busy, no access) is left; nothing
  // else depends on it.
  std::error_code ec;
  std::filesystem::remove_all(websiteDataDirectory(), ec);
}

}  // namespace tolvan
