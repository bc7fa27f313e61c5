/*
 * Turns a user id into a profile screen on the front-most navigation controller. The registered
 * route calls openProfile, which picks the own or the friend profile, and both paths end in push,
 * whose signal gives one value when the screen appears. The signed-in id is compared before
 * anything is fetched, so the own profile also opens when no user source is set.
 */
#include "profiles/module/KWProfileRouteMakers.h"

#include "hub/KWClientStream.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWProfileRoutes.h"
#include "profiles/screens/KWFriendProfileViewController.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIUserSources.h"
#include "store/KWUserVM.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

using UnitSignal = rx::Signal<rx::Unit>;
using Hub = std::weak_ptr<KWClientStream>;

// The screen pushed on the front-most navigation controller; one value once it has appeared.
UnitSignal push(const Hub& weak, std::shared_ptr<KWViewController> screen) {
  auto ui = KWUIManager::of(weak);
  auto* front = ui ? ui->frontMostNavigationController() : nullptr;
  // Without a navigation controller in front the signal completes with no value, and nothing is
  // pushed.
  if (!front || !screen) return UnitSignal::empty();
  std::weak_ptr<platform::ui::ViewController> weakNav = front->shared();
  // The push waits for a subscriber. Until then the signal holds the screen strongly and the
  // controller weakly, so a controller that goes away in between ends in a plain completion.
  return UnitSignal::create([screen, weakNav](const rx::Subscriber<rx::Unit>& subscriber) {
    auto nav = std::static_pointer_cast<platform::ui::NavigationController>(weakNav.lock());
    if (!nav) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    // Subscribed before the push: an appearance without animation happens during the push.
    auto appeared = screen->viewAppeared().take(1).subscribe(subscriber);
    nav->pushViewController(screen, true);
    return appeared;
  });
}

UnitSignal openProfile(const Hub& weak, uint64_t userID) {
  auto hub = weak.lock();
  if (!hub) return UnitSignal::empty();
  // With user 7 signed in, id 7 goes straight to push, while id 8 goes through `fetch({8})` first.
  if (userID == hub->currentUserID())
    return push(weak, KWViewController::make<KWMyProfileViewController>(KWScreenContext::of(weak)));
  auto ui = hub->manager<KWUIManager>();
  // The nullptr branch makes this conditional yield a temporary copy, empty without a UI manager,
  // and the const reference keeps it alive to the end of the function.
  const auto& fetch = ui ? ui->userSources().updatedFullInfoUserVMsForUserIDs : nullptr;
  if (!fetch) return UnitSignal::error(KWErrorUtility::nilResultError());
  // One result opens one screen; without take(1) each further result would push another profile.
  // The front-most controller is looked up only after the fetch, so the profile goes to whichever
  // is in front by then.
  return fetch({userID}).take(1).flattenMap([weak](const std::vector<std::shared_ptr<KWUserVM>>& users) {
    auto profile = KWViewController::make<KWFriendProfileViewController>(KWScreenContext::of(weak));
    profile->setUser(users.empty() ? nullptr : users.front());
    return push(weak, profile);
  });
}

}  // namespace

// The route's closure keeps the hub weakly, so a registered route does not prolong the hub's life.
void kwAddProfileRoutes(KWRoutes& routes, const Hub& hub) {
  // Also by its path with {"userID"} (a scanned QR code).
  routes.add(kKWUserProfileRoute,
             [hub](const KWUserProfileParams& params) { return openProfile(hub, params.userID); },
             {.fromJSON = KWJSONFields<KWUserProfileParams>().field("userID", &KWUserProfileParams::userID,
                                                                    KWJSONField::Required)});
}

}  // namespace tolvan
