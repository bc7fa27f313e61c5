#pragma once
// The web pages' navigation as screens below the UI stack reach it (the
// sign-up's document links, the profile's VIP row): the web feature provides
// it over the hub's UI manager (web/module), and the outcome is not theirs
// to wait for.

#include <functional>
#include <string>

namespace tolvan {

struct KWWebNavigation {
  // The page screen in a navigation controller of its own over the
  // front-most screen: no back button, its close button dismisses it.
  std::function<void(const std::string& url)> presentWebViewController;
  // The VIP member page of region VN; nothing elsewhere.
  std::function<void()> navigateToVipMemberVC;
};

}  // namespace tolvan
