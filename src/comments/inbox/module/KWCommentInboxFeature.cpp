/*
 * Registers the inbox's service binding and its notification screen, giving both a weak hub so
 * that neither registration keeps the hub alive.
 */
#include "comments/inbox/module/KWCommentInboxFeature.h"

#include <nlohmann/json.hpp>

#include "comments/inbox/KWCommentInboxServices.h"
#include "comments/inbox/KWCommentsNotifViewController.h"
#include "comments/inbox/module/KWCommentInboxBinding.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "ports/KWCommentRoutes.h"
#include "shell/KWRoutes.h"
#include "util/JSONNumbers.h"
#include "util/KWLog.h"

namespace tolvan {

void KWCommentInboxFeature::install(const KWFeatureContext& context) {
  auto weak = context.hub;
  context.ports.provide<KWCommentInboxServices>(std::make_shared<KWCommentInboxBinding>(weak));
  context.routes.addScreen(
      kKWCommentNotifRoute,
      [weak](const KWCommentNotifParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        // This runs when the route is opened, not at install, so the hub may be gone by then; a
        // null result means there is no screen to show.
        auto hub = weak.lock();
        if (!hub) return nullptr;
        return KWViewController::make<KWCommentsNotifViewController>(hub->screenContext(), params.gameID);
      },
      {.access = KWRoutes::Access::User});
}

}  // namespace tolvan
