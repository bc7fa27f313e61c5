#pragma once
// The ways into the signed-in user's own Forum V2 lists from the rest of the
// app (the Me tab's forum bar, the profile screens): the user's threads and
// drafts, the followed users and the favourite threads of a forum. The
// my-threads feature module provides one per hub as a port. It reaches the
// UI stack through the older forum's navigation services (front-most
// navigation controller, guest login), read at each call.
//
// Every operation is deferred: nothing happens until it is subscribed, and
// each subscription pushes a new screen on the front-most navigation
// controller and sends that screen's first appearance. Anyone but a
// signed-in user gets the guest login's signal instead and no screen. With
// no hub or no navigation controller it fails with the nil-parameter error.

#include <functional>
#include <memory>

#include "forumv2/screens/ForumV2Opts.h"
#include "hub/KWScreenContext.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class ForumV2FollowingViewController;
class ForumV2MyThreadsViewController;
class ForumV2ThreadListViewController;
class KWClientStream;

class KWForumV2MyThreadsNavigation {
 public:
  explicit KWForumV2MyThreadsNavigation(std::weak_ptr<KWClientStream> hub);

  rx::Signal<rx::Unit> navigateToForumV2MyThreadsWithOpts(const ForumV2Opts& opts);
  // Titled with the phrase "ky_following_users".
  rx::Signal<rx::Unit> navigateToForumV2FollowedWithOpts(const ForumV2Opts& opts);
  // The favourite threads: the favourites' empty state, authors and counts,
  // no write button; titled with the phrase "ky_favorites".
  rx::Signal<rx::Unit> navigateToForumV2FavoritesWithOpts(const ForumV2Opts& opts);

  // The screens as these operations make them (the routes make them too).
  static std::shared_ptr<ForumV2MyThreadsViewController> makeMyThreads(const KWScreenContext& context,
                                                                       const ForumV2Opts& opts);
  static std::shared_ptr<ForumV2FollowingViewController> makeFollowed(const KWScreenContext& context,
                                                                      const ForumV2Opts& opts);
  static std::shared_ptr<ForumV2ThreadListViewController> makeFavorites(const KWScreenContext& context,
                                                                        const ForumV2Opts& opts);

 private:
  using ScreenMaker = std::function<std::shared_ptr<platform::ui::ViewController>(const KWScreenContext&)>;
  rx::Signal<rx::Unit> pushForUser(ScreenMaker make) const;

  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
