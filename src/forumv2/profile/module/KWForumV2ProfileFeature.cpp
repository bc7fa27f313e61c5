#include "forumv2/profile/module/KWForumV2ProfileFeature.h"

#include <nlohmann/json.hpp>

#include "forumv2/profile/ForumProfileViewController.h"
#include "forumv2/profile/KWForumV2ProfileNavigation.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "shell/KWRoutes.h"
#include "util/JSONNumbers.h"

namespace tolvan {

void KWForumV2ProfileFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWForumV2ProfileNavigation>(
      std::make_shared<KWForumV2ProfileNavigation>(context.hub));
  context.routes.addScreen(
      kUserProfileRoute,
      [hub = context.hub](const nlohmann::json& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto h = hub.lock();
        const auto* id = jsonMember(params, "userID");
        const auto userID = id ? jsonUInt64(*id) : std::nullopt;
        if (!h || !userID) return nullptr;
        return ForumProfileViewController::create(h->screenContext(), *userID);
      });
}

}  // namespace tolvan
