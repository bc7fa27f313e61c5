/*
 * Assembles the user's own Forum V2 lists into the app: install() offers two ports and registers
 * three screen routes on the context it is given. The routes build their screens with the
 * navigation port's static makers, so a list is set up alike whichever way it is reached. Each
 * route holds the hub weakly and takes a fresh screen context from it at every opening.
 */
#include "forumv2/mythreads/module/KWForumV2MyThreadsFeature.h"

#include <nlohmann/json.hpp>

#include "forumv2/mythreads/ForumV2MyThreadsViewController.h"
#include "forumv2/mythreads/KWForumV2MyThreadsNavigation.h"
#include "forumv2/mythreads/KWForumV2MyThreadsRoutes.h"
#include "forumv2/mythreads/module/KWMeForumBarProvider.h"
#include "forumv2/profile/ForumV2FollowingViewController.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "shell/KWRoutes.h"

namespace tolvan {

namespace {

using Maker = std::shared_ptr<platform::ui::ViewController> (*)(const KWScreenContext&, const ForumV2Opts&);

void addList(KWRoutes& routes, KWRoute<KWForumV2ListParams> route, std::weak_ptr<KWClientStream> weak,
             Maker make) {
  routes.addScreen(
      route,
      [weak, make](const KWForumV2ListParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        // The route table must not keep the hub alive, so it is locked per opening; once the hub
        // is gone the route gives no screen.
        auto hub = weak.lock();
        if (!hub) return nullptr;
        // A link without "gameID" arrives here with the struct's default 0, since that field is
        // not required; one without "forumID" is refused before this runs.
        return make(hub->screenContext(), ForumV2Opts(params.forumID, params.gameID));
      },
      {.access = KWRoutes::Access::UserOrWrongSession,
       .fromJSON = KWJSONFields<KWForumV2ListParams>()
                       .field("forumID", &KWForumV2ListParams::forumID, KWJSONField::Required)
                       .field("gameID", &KWForumV2ListParams::gameID)});
}

}  // namespace

void KWForumV2MyThreadsFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWForumV2MyThreadsNavigation>(
      std::make_shared<KWForumV2MyThreadsNavigation>(context.hub));
  // The Me tab's forum bar: the portal game's forum tabs and their lists.
  context.ports.provide<KWMeForumBarSource>(std::make_shared<KWMeForumBarProvider>(context.hub));
  // The lambda captures nothing, so it converts to the plain function pointer addList takes. It
  // also widens the maker's shared_ptr to the base view controller, which needs the screen's full
  // class from its header.
  addList(
      context.routes, kKWForumV2MyThreadsRoute, context.hub,
      [](const KWScreenContext& c, const ForumV2Opts& o) -> std::shared_ptr<platform::ui::ViewController> {
        return KWForumV2MyThreadsNavigation::makeMyThreads(c, o);
      });
  addList(
      context.routes, kKWForumV2FollowedRoute, context.hub,
      [](const KWScreenContext& c, const ForumV2Opts& o) -> std::shared_ptr<platform::ui::ViewController> {
        return KWForumV2MyThreadsNavigation::makeFollowed(c, o);
      });
  addList(
      context.routes, kKWForumV2FavoritesRoute, context.hub,
      [](const KWScreenContext& c, const ForumV2Opts& o) -> std::shared_ptr<platform::ui::ViewController> {
        return KWForumV2MyThreadsNavigation::makeFavorites(c, o);
      });
}

}  // namespace tolvan
