/*
 * Registers what the app needs to reach the user pages: one navigation object as a port, and two
 * routes that build the profile and threads screens from typed parameters. The route closures keep
 * only a weak hub and lock it when a screen is asked for.
 */
#include "forumv2/profile/module/KWForumV2ProfileFeature.h"

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2Follow.h"
#include "forumv2/profile/ForumProfileViewController.h"
#include "forumv2/profile/ForumV2UserThreadsViewController.h"
#include "forumv2/profile/KWForumV2ProfileNavigation.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "ports/KWForumV2ProfileRoutes.h"
#include "shell/KWRoutes.h"

namespace tolvan {

void KWForumV2ProfileFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWForumV2ProfileNavigation>(
      std::make_shared<KWForumV2ProfileNavigation>(context.hub));
  context.routes.addScreen(
      kKWForumV2UserProfileRoute,
      [hub = context.hub](
          const KWForumV2ProfileParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto h = hub.lock();
        // With the hub gone there is no screen context to build from, so the route answers with no
        // screen.
        if (!h) return nullptr;
        return ForumProfileViewController::create(h->screenContext(), params.userID);
      },
      {.fromJSON = KWJSONFields<KWForumV2ProfileParams>().field("userID", &KWForumV2ProfileParams::userID,
                                                                KWJSONField::Required)});
  context.routes.addScreen(
      kKWForumV2UserThreadsRoute,
      [hub = context.hub](
          const KWForumV2UserThreadsParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto h = hub.lock();
        if (!h) return nullptr;
        // A missing name becomes an empty string, which the screen then takes as its title;
        // avatar, signature and timestamp are passed on as they came.
        const ForumV2ForumUser user{params.userID, params.name.value_or(""), params.avatar, params.signature,
                                    params.activeTimestamp};
        return KWViewController::make<ForumV2UserThreadsViewController>(h->screenContext(), user,
                                                                        params.forumID);
      });
}

}  // namespace tolvan
