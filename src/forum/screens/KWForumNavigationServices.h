#pragma once
// What the older forum's navigation needs of the UI stack in force, which
// the forum's feature module binds to the hub's UI manager: the front-most
// screens, the guest login, the in-app web page and the analytics records.
// Every entry is required: a navigation made without one stops a debug
// build (KWForumNavigation), so a missing way out shows at once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "forum/editor/KWForumCreateThreadViewController.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWAnalyticsModel;

struct KWForumNavigationServices {
  std::function<platform::ui::NavigationController*()> frontMostNavigationController;
  std::function<platform::ui::ViewController*()> frontMostPresentedViewController;
  // A guest: the guest login over the front-most screen (one value once it
  // has appeared); no session at all: an empty value at once.
  std::function<rx::Signal<rx::Unit>()> presentLoginViewControllerForGuest;
  // A web screen loading the address, pushed; one value at its first appearance.
  std::function<rx::Signal<rx::Unit>(const std::string& url)> navigateToWebViewControllerWithURL;
  // The same with the thread's comment entry bar and its comment list open
  // (one value once the page has come).
  std::function<rx::Signal<rx::Unit>(const std::string& url, uint64_t threadID, uint64_t forumID)>
      navigateToWebViewControllerWithComments;
  // The newer forum's user profile (its route; an error without that forum).
  std::function<rx::Signal<rx::Unit>(uint64_t userID)> navigateToForumV2UserProfile;
  // The portal's game; none outside a portal.
  std::function<std::optional<uint32_t>()> portalGameID;
  // The analytics front end's record of a model (the forum screen's views).
  std::function<void(const KWAnalyticsModel&)> logAnalytics;
  // The thread editor's picker, camera and image review (its draft picker
  // is this navigation's own drafts screen).
  KWForumCreateThreadServices editor;
};

}  // namespace tolvan
