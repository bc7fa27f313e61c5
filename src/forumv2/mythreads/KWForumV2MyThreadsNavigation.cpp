/*
 * Opens the signed-in user's own lists of a forum: their threads, the followed users and the
 * favourites. Each entry point wraps its options in a maker and hands it to pushForUser, whose
 * signal does nothing until it is subscribed to. Then a user session gets the screen built and
 * pushed, and a guest gets the login instead. The login and the navigation controller come from
 * the services of the older forum's navigation, which must be registered in the hub's ports.
 */
#include "forumv2/mythreads/KWForumV2MyThreadsNavigation.h"

#include "forum/screens/KWForumNavigation.h"
#include "forumv2/ForumV2ViewType.h"
#include "forumv2/mythreads/ForumV2MyThreadsViewController.h"
#include "forumv2/profile/ForumV2FollowingViewController.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "hub/KWClientStream.h"
#include "platform/ui/NavigationController.h"
#include "ui/language/KWLanguage.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

using UnitSignal = rx::Signal<rx::Unit>;

constexpr int kSessionTypeUser = 1;
// The older forum's empty state of the favourites.
constexpr uint32_t kFavoritesEmptyViewType = 3;

}  // namespace

KWForumV2MyThreadsNavigation::KWForumV2MyThreadsNavigation(std::weak_ptr<KWClientStream> hub)
    : hub_(std::move(hub)) {}

UnitSignal KWForumV2MyThreadsNavigation::pushForUser(ScreenMaker make) const {
  std::weak_ptr<KWClientStream> weakHub = hub_;
  // Captures the hub weakly and not this object, so the signal may outlive both. Session and
  // navigation controller are read at each subscription, so a sign-in made in between counts.
  return UnitSignal::defer([weakHub, make = std::move(make)]() -> UnitSignal {
    auto hub = weakHub.lock();
    auto older =
        hub && hub->ports().has<KWForumNavigation>() ? hub->ports().get<KWForumNavigation>() : nullptr;
    if (!hub || !older) return UnitSignal::error(KWErrorUtility::nilParamError());
    const auto& services = older->services();
    // Without a login service the signal completes with no value, which a caller can tell from a
    // shown screen.
    if (hub->sessionType() != kSessionTypeUser)
      return services.presentLoginViewControllerForGuest ? services.presentLoginViewControllerForGuest()
                                                         : UnitSignal::empty();
    auto* nav = services.frontMostNavigationController ? services.frontMostNavigationController() : nullptr;
    if (!nav) return UnitSignal::error(KWErrorUtility::nilParamError());
    auto screen = make(hub->screenContext());
    nav->pushViewController(screen, true);
    // Ends at the first appearance, so coming back to the screen later is not reported. A screen
    // of another base class reports right after the push.
    if (auto base = std::dynamic_pointer_cast<KWViewController>(screen)) return base->viewAppeared().take(1);
    return UnitSignal::just(rx::Unit());
  });
}

std::shared_ptr<ForumV2MyThreadsViewController> KWForumV2MyThreadsNavigation::makeMyThreads(
    const KWScreenContext& context, const ForumV2Opts& opts) {
  return ForumV2MyThreadsViewController::create(context, opts);
}

std::shared_ptr<ForumV2FollowingViewController> KWForumV2MyThreadsNavigation::makeFollowed(
    const KWScreenContext& context, const ForumV2Opts& opts) {
  auto screen = KWViewController::make<ForumV2FollowingViewController>(context, opts);
  screen->setTitlePhrase("ky_following_users");
  return screen;
}

std::shared_ptr<ForumV2ThreadListViewController> KWForumV2MyThreadsNavigation::makeFavorites(
    const KWScreenContext& context, const ForumV2Opts& opts) {
  auto logic = std::make_shared<ForumV2ThreadListLogic>(
      opts.forumID(), ForumV2ThreadListType::favorite(), kFavoritesEmptyViewType,
      kForumV2ThreadListShowUser | kForumV2ThreadListShowViewAndCommentCounts | kForumV2ThreadListEmptyView);
  auto screen = ForumV2ThreadListViewController::create(context, std::move(logic), true);
  // Favourites are marked on existing threads, so this list offers no button for writing one.
  screen->setHideCreateThread(true);
  screen->setTitlePhrase("ky_favorites");
  return screen;
}

UnitSignal KWForumV2MyThreadsNavigation::navigateToForumV2MyThreadsWithOpts(const ForumV2Opts& opts) {
  // The maker runs after this call has returned, so it owns a copy of the options instead of a
  // reference to the caller's.
  auto shared = std::make_shared<ForumV2Opts>(opts);
  return pushForUser([shared](const KWScreenContext& context) { return makeMyThreads(context, *shared); });
}

UnitSignal KWForumV2MyThreadsNavigation::navigateToForumV2FollowedWithOpts(const ForumV2Opts& opts) {
  auto shared = std::make_shared<ForumV2Opts>(opts);
  return pushForUser([shared](const KWScreenContext& context) { return makeFollowed(context, *shared); });
}

UnitSignal KWForumV2MyThreadsNavigation::navigateToForumV2FavoritesWithOpts(const ForumV2Opts& opts) {
  auto shared = std::make_shared<ForumV2Opts>(opts);
  return pushForUser([shared](const KWScreenContext& context) { return makeFavorites(context, *shared); });
}

}  // namespace tolvan
