#pragma once
// Stand-in of the sign-up part's e-mail sign-up page: a web page screen.

#include "ui/placeholders/KWWebViewController.h"

namespace tolvan {

class KWEmailSignupWebViewController : public KWWebViewController {
 public:
  KWEmailSignupWebViewController() : KWWebViewController("KWEmailSignupWebViewController", "Sign Up") {}
};

}  // namespace tolvan
