/*
 * Answers the Me tab's forum bar in two steps. forumTabsForGameID() combines a game's portal
 * configuration with the deployment's fallback forum ids, and navigateToForumList() takes one of
 * the resulting tabs back and opens a list for it in the newer or the older forum. The hub is held
 * weakly and locked per call; without it the first gives none and the second does nothing.
 */
#include "forumv2/mythreads/module/KWMeForumBarProvider.h"

#include <string>

#include <nlohmann/json.hpp>

#include "forum/screens/KWForumNavigation.h"
#include "forumv2/mythreads/KWForumV2MyThreadsNavigation.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "games/KWGameConfig.h"
#include "games/ports/KWGamePortalConfigs.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "platform/foundation/Configuration.h"
#include "ports/KWForumOpts.h"
#include "util/JSONNumbers.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

namespace {

// The game's portal configuration as the script host keeps it.
std::optional<KWGameConfig> portalConfig(KWClientStream& hub, uint32_t gameID) {
  // Looked up at each call, so a configuration registered while the app runs is seen the next time
  // the bar asks.
  auto configs = hub.ports().find<KWGamePortalConfigs>();
  return configs ? configs->gameConfigForGameID(gameID) : std::nullopt;
}

// The tab's own forum, else the deployment's; none without a usable id.
std::optional<KWMeForumTab> forumOfTab(const KWGameConfigTab* tab, const nlohmann::json* configured,
                                       uint32_t gameID) {
  if (!tab) return std::nullopt;
  // An id of 0 counts as unset, both here and in the deployment's value. A tab with forum id 808
  // gives 808; one with no forum or with 0 gives the deployment's id, say 701. A missing tab stays
  // missing even if the deployment names a forum.
  if (tab->forum && tab->forum->forumID != 0) return KWMeForumTab{tab->forum->forumID, gameID};
  const auto id = configured ? jsonUInt64(*configured) : std::nullopt;
  if (!id || *id == 0) return std::nullopt;
  return KWMeForumTab{*id, gameID};
}

}  // namespace

std::optional<KWMeForumTabs> KWMeForumBarProvider::forumTabsForGameID(uint32_t gameID) {
  auto hub = hub_.lock();
  auto config = hub ? portalConfig(*hub, gameID) : std::nullopt;
  if (!config) return std::nullopt;
  auto deployment = platform::Configuration::current();
  const nlohmann::json* older = deployment ? deployment->find("forum.portalForumID") : nullptr;
  const nlohmann::json* newer = deployment ? deployment->find("forumV2.portalForums") : nullptr;
  // The older forum has one fallback id for all games, the newer one an entry per game keyed by
  // the decimal id: game 7 reads the member "7".
  const nlohmann::json* newerOfGame = newer ? jsonMember(*newer, std::to_string(gameID)) : nullptr;
  KWMeForumTabs tabs;
  tabs.forum = forumOfTab(config->forumTab(), older, gameID);
  tabs.forumV2 = forumOfTab(config->forumV2Tab(), newerOfGame, gameID);
  // A configured game with neither tab still returns a value, with both members empty; none means
  // there was no configuration.
  return tabs;
}

void KWMeForumBarProvider::navigateToForumList(KWMeForumList list, bool forumV2, const KWMeForumTab& tab) {
  auto hub = hub_.lock();
  if (!hub) return;
  if (forumV2) {
    auto navigation = hub->screenContext().port<KWForumV2MyThreadsNavigation>();
    if (!navigation) return;
    const ForumV2Opts opts(tab.forumID, tab.gameID);
    switch (list) {
      case KWMeForumList::MyThreads:
        // The operation is deferred, so without this subscription no screen would be pushed.
        kw_subscribeEmpty(navigation->navigateToForumV2MyThreadsWithOpts(opts));
        break;
      case KWMeForumList::Followed:
        kw_subscribeEmpty(navigation->navigateToForumV2FollowedWithOpts(opts));
        break;
      case KWMeForumList::Favorites:
        kw_subscribeEmpty(navigation->navigateToForumV2FavoritesWithOpts(opts));
        break;
    }
    return;
  }
  auto navigation = hub->screenContext().port<KWForumNavigation>();
  if (!navigation) return;
  // The older forum has its own options type, filled from the same tab; both branches must handle
  // the same set of lists.
  KWForumOpts opts;
  opts.forumID = tab.forumID;
  opts.gameID = tab.gameID;
  switch (list) {
    case KWMeForumList::MyThreads:
      kw_subscribeEmpty(navigation->navigateToForumMyThreadsWithOpts(opts));
      break;
    case KWMeForumList::Followed:
      kw_subscribeEmpty(navigation->navigateToForumFollowedWithOpts(opts));
      break;
    case KWMeForumList::Favorites:
      kw_subscribeEmpty(navigation->navigateToForumFavoritesWithOpts(opts));
      break;
  }
}

}  // namespace tolvan
