#pragma once
// The Facebook sign-up page: the sign-on site's registration of a new
// account from a Facebook identity, in the in-app web page screen. A
// navigation to the registration's return address (the one the account
// chooser sends as "redirect_uri") ends it: the page does not go there, but
// signs in with the Facebook identity the account was made for and launches
// the app as that user. Every other navigation goes ahead.

#include <functional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {

class KWFacebookSignupWebViewController : public KWWebViewController {
 public:
  // What the page runs at the return address; the chooser fills both.
  struct Flow {
    // The Facebook sign-in, then the messenger's login with its token.
    std::function<rx::Signal<rx::Unit>()> login;
    // The launch as the signed-in user (the application delegate's launch).
    std::function<void()> launch;
  };

  KWFacebookSignupWebViewController(KWScreenContext context, Flow flow)
      : KWWebViewController(std::move(context)), flow_(std::move(flow)) {}
  std::string className() const override { return "KWFacebookSignupWebViewController"; }

  // The page's navigation policy: the return address (by scheme, host and
  // path, never by how the text begins) is refused and starts the login,
  // once while one runs; every other address goes ahead.
  bool shouldBeginNavigation(const std::string& url);
  bool providerShouldBeginNavigation(KWWebViewProvider& provider, const std::string& url) override;
  bool isLoggingIn() const { return loggingIn_; }

 private:
  void logIn();

  Flow flow_;
  bool loggingIn_ = false;
  platform::Subscription login_;
};

}  // namespace tolvan
