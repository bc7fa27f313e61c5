/*
 * Turns requests for user pages into signals that push a screen, and passes on a few UI services
 * of the older forum's navigation. The page methods give pushAndAppear a closure that builds their
 * screen, and it runs at subscription with the hub's screen context. The hub is held weakly and
 * locked anew for each use, so this object does not keep it alive.
 */
#include "forumv2/profile/KWForumV2ProfileNavigation.h"

#include "forum/screens/KWForumNavigation.h"
#include "forumv2/profile/ForumProfileViewController.h"
#include "forumv2/profile/ForumV2FollowingViewController.h"
#include "forumv2/profile/ForumV2UserThreadsViewController.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "hub/KWClientStream.h"
#include "platform/ui/NavigationController.h"
#include "ui/language/KWLanguage.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using UnitSignal = rx::Signal<rx::Unit>;

KWForumV2ProfileNavigation::KWForumV2ProfileNavigation(std::weak_ptr<KWClientStream> hub)
    : hub_(std::move(hub)) {}

// Null both when the hub has gone and when no older navigation was provided as a port; callers
// treat the two alike.
std::shared_ptr<KWForumNavigation> KWForumV2ProfileNavigation::olderNavigation() const {
  auto hub = hub_.lock();
  if (!hub || !hub->ports().has<KWForumNavigation>()) return nullptr;
  return hub->ports().get<KWForumNavigation>();
}

UnitSignal KWForumV2ProfileNavigation::pushAndAppear(ScreenMaker make) const {
  std::weak_ptr<KWClientStream> weakHub = hub_;
  return UnitSignal::defer([weakHub, make = std::move(make)]() -> UnitSignal {
    auto hub = weakHub.lock();
    // A temporary object built from the weak hub does the lookup, so the closure need not capture
    // this and can run after the navigation object has gone.
    auto older = KWForumV2ProfileNavigation(weakHub).olderNavigation();
    auto* nav = older && older->services().frontMostNavigationController
                    ? older->services().frontMostNavigationController()
                    : nullptr;
    // Checked before make runs, so no screen is built that could not be pushed.
    if (!hub || !nav) return UnitSignal::error(KWErrorUtility::nilParamError());
    auto screen = make(hub->screenContext());
    nav->pushViewController(screen, true);
    // take(1) ends the signal at the first appearance, so coming back to the screen later sends
    // nothing more. A screen that is not a KWViewController has no such signal and counts as
    // appeared once pushed.
    if (auto base = std::dynamic_pointer_cast<KWViewController>(screen)) return base->viewAppeared().take(1);
    return UnitSignal::just(rx::Unit());
  });
}

UnitSignal KWForumV2ProfileNavigation::navigateToForumV2UserProfile(uint64_t userID) {
  return pushAndAppear([userID](const KWScreenContext& context) {
    return ForumProfileViewController::create(context, userID);
  });
}

UnitSignal KWForumV2ProfileNavigation::navigateToForumV2UserThreadsWithForumID(uint64_t forumID,
                                                                               const KWForumUser& user) {
  return pushAndAppear([forumID, user](const KWScreenContext& context) {
    return KWViewController::make<ForumV2UserThreadsViewController>(context, forumUserFromKWForumUser(user),
                                                                    forumID);
  });
}

UnitSignal KWForumV2ProfileNavigation::navigateToForumV2UserThreads(const ForumV2Opts& opts,
                                                                    const ForumV2ForumUser& user) {
  // Read now, since opts is only a reference and may be gone by the time the signal is subscribed.
  const uint64_t forumID = opts.forumID();
  return pushAndAppear([forumID, user](const KWScreenContext& context) {
    return KWViewController::make<ForumV2UserThreadsViewController>(context, user, forumID);
  });
}

UnitSignal KWForumV2ProfileNavigation::navigateToForumV2FollowedWithOpts(const ForumV2Opts& opts) {
  // The options are copied for the same reason; subscriptions to the returned signal share this
  // one copy.
  auto shared = std::make_shared<ForumV2Opts>(opts);
  return pushAndAppear([shared](const KWScreenContext& context) {
    auto screen = KWViewController::make<ForumV2FollowingViewController>(context, *shared);
    screen->setTitlePhrase("ky_following_users");
    return screen;
  });
}

// Unlike the page methods, this looks up the service when called, not when subscribed. A missing
// service gives an empty signal, which completes without a value instead of failing.
UnitSignal KWForumV2ProfileNavigation::navigateToWebViewControllerWithURL(const std::string& url) const {
  auto older = olderNavigation();
  if (!older || !older->services().navigateToWebViewControllerWithURL) return UnitSignal::empty();
  return older->services().navigateToWebViewControllerWithURL(url);
}

UnitSignal KWForumV2ProfileNavigation::presentLoginViewControllerForGuest() const {
  auto older = olderNavigation();
  if (!older || !older->services().presentLoginViewControllerForGuest) return UnitSignal::empty();
  return older->services().presentLoginViewControllerForGuest();
}

std::optional<uint32_t> KWForumV2ProfileNavigation::portalGameID() const {
  auto older = olderNavigation();
  if (!older || !older->services().portalGameID) return std::nullopt;
  return older->services().portalGameID();
}

}  // namespace tolvan
