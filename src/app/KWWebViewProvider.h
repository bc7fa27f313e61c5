#pragma once
// What the sign-out needs of the in-app web views until their subsystem
// comes: the place where web views keep their cookies and website data
// ("WebKit" under the app's library area), and clearing it together with
// the shared HTTP cookie storage, so the next user's pages carry no cookie of
// the last one.

#include <filesystem>

namespace tolvan {

class KWWebViewProvider {
 public:
  static std::filesystem::path websiteDataDirectory();
  // Deletes every HTTP cookie and the web views' cookie and website data.
  static void clearAllCookies();
};

}  // namespace tolvan
