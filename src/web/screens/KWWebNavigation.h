#pragma once
// The web pages' navigation as screens below the UI stack reach it (the
// sign-up's document links, the profile's VIP row): a port of the hub that
// the web feature implements over the hub's UI manager (web/module); a
// debug build stops when none is provided, and the outcome is not theirs to
// wait for.

#include <string>

namespace tolvan {

class KWWebNavigation {
 public:
  virtual ~KWWebNavigation() = default;
  // The page screen in a navigation controller of its own over the
  // front-most screen: no back button, its close button dismisses it.
  virtual void presentWebViewController(const std::string& url) = 0;
  // The VIP member page of region VN; nothing elsewhere.
  virtual void navigateToVipMemberVC() = 0;
};

}  // namespace tolvan
