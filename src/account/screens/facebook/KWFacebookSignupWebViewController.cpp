/*
 * Turns the page's arrival at the return address into a login and, on its first value, a launch.
 * The provider's question goes through shouldBeginNavigation, which starts logIn unless loggingIn_
 * says one is running. Value and error both end in done, which clears the flag and the HUD.
 */
#include "account/screens/facebook/KWFacebookSignupWebViewController.h"

#include "account/signup/KWSignupManager.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/views/ViewHud.h"
#include "util/URLUtilities.h"

namespace tolvan {

bool KWFacebookSignupWebViewController::shouldBeginNavigation(const std::string& url) {
  if (!kw_isURLUnderAddress(url, KWSignupManager::emailSignupReturnAddress())) return true;
  if (!loggingIn_) logIn();
  return false;
}

bool KWFacebookSignupWebViewController::providerShouldBeginNavigation(KWWebViewProvider& provider,
                                                                      const std::string& url) {
  // The own check comes first, so a refused return address never reaches the base class's policy.
  return shouldBeginNavigation(url) && KWWebViewController::providerShouldBeginNavigation(provider, url);
}

void KWFacebookSignupWebViewController::logIn() {
  if (!flow_.login) return;
  // Set before subscribing: a login that ends at once runs done inside subscribe, and setting it
  // afterwards would leave it stuck at true.
  loggingIn_ = true;
  if (isViewLoaded()) hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  auto done = [weak]() -> std::shared_ptr<KWFacebookSignupWebViewController> {
    auto me = weak.lock();
    if (!me) return nullptr;
    me->loggingIn_ = false;
    if (me->isViewLoaded()) hudHideInView(*me->view());
    return me;
  };
  login_ = flow_.login().take(1).subscribe(
      [done](const rx::Unit&) {
        // The root is rebuilt for the new user; this page leaves with the old one.
        if (auto me = done(); me && me->flow_.launch) me->flow_.launch();
      },
      [done](const platform::Error&) { (void)done(); });
}

}  // namespace tolvan
