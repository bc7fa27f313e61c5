#include "comments/inbox/module/KWCommentInboxFeature.h"

#include <nlohmann/json.hpp>

#include "comments/inbox/KWCommentInboxServices.h"
#include "comments/inbox/KWCommentsNotifViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "notifications/KWRedDotManager.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "util/JSONNumbers.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

std::shared_ptr<KWUIManager> uiOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}

}  // namespace

void KWCommentInboxFeature::install(const KWFeatureContext& context) {
  auto weak = context.hub;
  auto s = std::make_shared<KWCommentInboxServices>();
  s->openWebPage = [weak](const std::string& url) {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->navigate(kKWWebLinkRoute, {.url = url}));
  };
  s->openReplyScreen = [weak](uint64_t rootCommentID, const std::string& objectID,
                              const std::optional<std::string>&) {
    auto ui = uiOf(weak);
    if (!ui) return;
    // The comment screens register the reply list; without them the route
    // is not offered (and logged).
    kw_subscribeEmpty(
        ui->navigate(kKWCommentReplyListRoute, {.threadID = objectID, .commentID = rootCommentID}));
  };
  s->clearGameRedDot = [weak](uint32_t gameID) {
    auto hub = weak.lock();
    if (auto dots = hub ? hub->manager<KWRedDotManager>() : nullptr)
      dots->clearRedDotWithId(KWRedDotManager::gameRedDotIDForGameID(gameID), true);
  };
  context.ports.provide<KWCommentInboxServices>(std::move(s));
  context.routes.addScreen(
      kKWCommentNotifRoute,
      [weak](const KWCommentNotifParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto hub = weak.lock();
        if (!hub) return nullptr;
        return KWViewController::make<KWCommentsNotifViewController>(hub->screenContext(), params.gameID);
      },
      {.access = KWRoutes::Access::User});
}

}  // namespace tolvan
