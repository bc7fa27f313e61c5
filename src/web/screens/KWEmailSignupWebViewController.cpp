/*
 * Puts the return-address test in front of the base screen's navigation policy, so that an address
 * refused here never reaches the base.
 */
#include "web/screens/KWEmailSignupWebViewController.h"

#include "platform/foundation/Configuration.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "util/URLUtilities.h"

namespace tolvan {

std::string KWEmailSignupWebViewController::returnAddress() const {
  return kwConfigurationOf(*this)->string(kReturnAddressSetting, kDefaultReturnAddress);
}

bool KWEmailSignupWebViewController::shouldBeginNavigation(const std::string& url) {
  if (!kw_isURLUnderAddress(url, returnAddress())) return true;
  // Without a navigation controller there is nothing to pop, and the navigation is refused all the
  // same.
  if (auto* nav = navigationController()) nav->popViewController(true);
  return false;
}

bool KWEmailSignupWebViewController::providerShouldBeginNavigation(KWWebViewProvider& provider,
                                                                   const std::string& url) {
  return shouldBeginNavigation(url) && KWWebViewController::providerShouldBeginNavigation(provider, url);
}

}  // namespace tolvan
