#pragma once
// The e-mail sign-up page: the in-app web page screen, which closes itself
// when the page navigates to the web sign-up's return address (the operator's
// home page) instead of going there.

#include <string>

#include "web/screens/KWWebViewController.h"

namespace tolvan {

class KWEmailSignupWebViewController : public KWWebViewController {
 public:
  // The setting that holds the return address, and its default.
  static constexpr const char* kReturnAddressSetting = "signup.emailReturnAddress";
  static constexpr const char* kDefaultReturnAddress = "http://www.tolvan.test";

  explicit KWEmailSignupWebViewController(KWScreenContext context)
      : KWWebViewController(std::move(context)) {}
  std::string className() const override { return "KWEmailSignupWebViewController"; }
  std::string returnAddress() const;
  // The page's navigation policy: a navigation to the return address (by
  // scheme, host and path, never by how the text begins) pops the page and
  // is refused; every other one goes ahead.
  bool shouldBeginNavigation(const std::string& url);
  bool providerShouldBeginNavigation(KWWebViewProvider& provider, const std::string& url) override;
};

}  // namespace tolvan
