/*
 * Turns the contact screens' requests to go elsewhere into route openings: each method passes the
 * weakly held hub, a route key and, for profile and chat, the parameters to kwNavigate, and hands
 * the resulting signal back to the caller.
 */
#include "contacts/module/KWContactsRouteNavigation.h"

#include "ports/KWChatRoutes.h"
#include "ports/KWContactsRoutes.h"
#include "ports/KWProfileRoutes.h"
#include "shell/KWUIManager.h"

namespace tolvan {

rx::Signal<rx::Unit> KWContactsRouteNavigation::navigateToUserProfile(uint64_t userID) {
  return kwNavigate(hub_, kKWUserProfileRoute, {.userID = userID});
}

rx::Signal<rx::Unit> KWContactsRouteNavigation::navigateToChat(const KWChatParams& chat) {
  return kwNavigate(hub_, kKWChatRoute, chat);
}

rx::Signal<rx::Unit> KWContactsRouteNavigation::navigateToFindBuddy() {
  return kwNavigate(hub_, kKWFindBuddyRoute);
}

rx::Signal<rx::Unit> KWContactsRouteNavigation::navigateToCreateTag() {
  return kwNavigate(hub_, kKWCreateTagRoute);
}

}  // namespace tolvan
