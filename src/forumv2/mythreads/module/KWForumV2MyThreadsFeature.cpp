#include "forumv2/mythreads/module/KWForumV2MyThreadsFeature.h"

#include <nlohmann/json.hpp>

#include "forumv2/mythreads/ForumV2MyThreadsViewController.h"
#include "forumv2/mythreads/KWForumV2MyThreadsNavigation.h"
#include "forumv2/mythreads/module/KWMeForumBarProvider.h"
#include "forumv2/profile/ForumV2FollowingViewController.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "shell/KWRoutes.h"
#include "util/JSONNumbers.h"

namespace tolvan {

namespace {

using Maker = std::shared_ptr<platform::ui::ViewController> (*)(const KWScreenContext&, const ForumV2Opts&);

// A route's screen: whole-number ids of their width and a signed-in user.
std::function<std::shared_ptr<platform::ui::ViewController>(const nlohmann::json&)> route(
    std::weak_ptr<KWClientStream> weak, Maker make) {
  return [weak, make](const nlohmann::json& params) -> std::shared_ptr<platform::ui::ViewController> {
    auto hub = weak.lock();
    const auto* forum = jsonMember(params, "forumID");
    const auto* game = jsonMember(params, "gameID");
    const auto forumID = forum ? jsonUInt64(*forum) : std::nullopt;
    const auto gameID = game ? jsonInteger<uint32_t>(*game) : std::optional<uint32_t>(0);
    if (!hub || hub->sessionType() != 1 || !forumID || !gameID) return nullptr;
    return make(hub->screenContext(), ForumV2Opts(*forumID, *gameID));
  };
}

}  // namespace

void KWForumV2MyThreadsFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWForumV2MyThreadsNavigation>(
      std::make_shared<KWForumV2MyThreadsNavigation>(context.hub));
  // The Me tab's forum bar: the portal game's forum tabs and their lists.
  context.ports.provide<KWMeForumBarSource>(std::make_shared<KWMeForumBarProvider>(context.hub));
  context.routes.addScreen(kMyThreadsRoute,
                           route(context.hub,
                                 [](const KWScreenContext& c,
                                    const ForumV2Opts& o) -> std::shared_ptr<platform::ui::ViewController> {
                                   return KWForumV2MyThreadsNavigation::makeMyThreads(c, o);
                                 }));
  context.routes.addScreen(kFollowedRoute,
                           route(context.hub,
                                 [](const KWScreenContext& c,
                                    const ForumV2Opts& o) -> std::shared_ptr<platform::ui::ViewController> {
                                   return KWForumV2MyThreadsNavigation::makeFollowed(c, o);
                                 }));
  context.routes.addScreen(kFavoritesRoute,
                           route(context.hub,
                                 [](const KWScreenContext& c,
                                    const ForumV2Opts& o) -> std::shared_ptr<platform::ui::ViewController> {
                                   return KWForumV2MyThreadsNavigation::makeFavorites(c, o);
                                 }));
}

}  // namespace tolvan
