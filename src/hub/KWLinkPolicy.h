#pragma once
// Where a link from outside may lead (a deep link's page, a notification's
// link, a banner's tap): an http(s) address opens in the in-app web screen,
// the app's own deep links ("<app scheme>://deeplink?...") go to the deep-link
// manager, and every other scheme (files, scripts, other apps) is refused.

#include <string>

namespace tolvan {

class KWLinkPolicy {
 public:
  enum class Target { Web, AppDeeplink, Refused };
  static Target classify(const std::string& url);
};

}  // namespace tolvan
