#pragma once
// Stand-in of the sign-up part's e-mail sign-up page: a web page screen that
// closes itself when the page navigates to the web sign-up's return address.

#include <string>

#include "ui/placeholders/KWAccountWebPageViewController.h"

namespace tolvan {

class KWEmailSignupWebViewController : public KWAccountWebPageViewController {
 public:
  // The setting that holds the return address, and its default.
  static constexpr const char* kReturnAddressSetting = "signup.emailReturnAddress";
  static constexpr const char* kDefaultReturnAddress = "http://www.tolvan.test";

  KWEmailSignupWebViewController()
      : KWAccountWebPageViewController("KWEmailSignupWebViewController", "Sign Up") {}
  static std::string returnAddress();
  // The page's navigation policy: a navigation to the return address (by
  // scheme, host and path, never by how the text begins) pops the page and
  // is refused; every other one goes ahead.
  bool shouldBeginNavigation(const std::string& url);
};

}  // namespace tolvan
