#include "comments/compose/module/KWCommentComposeFeature.h"

#include <nlohmann/json.hpp>

#include "comments/KWCommentManager.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "comments/compose/KWCommentCreateViewController.h"
#include "comments/compose/KWCommentErrorAlert.h"
#include "comments/compose/KWRCTWebViewEntryBar.h"
#include "comments/compose/module/KWCommentComposeBinding.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWCommentRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/views/ViewHud.h"

namespace tolvan {
namespace {

// The reply composer of a comment: 300 characters, the answered user's name
// as the tag, the draft (object, comment, 0); Send creates the reply by the
// comment's id and closes the screen, a failure keeps it open with the error.
std::shared_ptr<platform::ui::ViewController> makeReplyComposer(const std::weak_ptr<KWClientStream>& weak,
                                                                const KWCommentReplyParams& params) {
  auto hub = weak.lock();
  if (!hub || params.threadID.empty()) return nullptr;
  const std::string objectID = params.threadID;
  auto opts = std::make_shared<KWCommentCreateOpts>();
  opts->maxWordLimit = 300;
  if (!params.username.empty()) opts->replyTag = params.username;
  opts->draftID = KWCommentDraftID(objectID, params.commentID, 0);
  auto screenSlot = std::make_shared<std::weak_ptr<KWCommentCreateViewController>>();
  const auto draftID = opts->draftID;
  const uint64_t id = params.commentID;
  opts->sendBlock = [weak, screenSlot, objectID, id, draftID](const std::shared_ptr<platform::ui::View>& view,
                                                              const KWCommentCreateParams& sent) {
    auto hub = weak.lock();
    auto manager = hub ? hub->manager<KWCommentManager>() : nullptr;
    if (!manager) return;
    if (view) hudShowLoadingInView(*view);
    KWCommentCreateParams params = sent;
    params.objectID = objectID;
    std::weak_ptr<platform::ui::View> weakView = view;
    auto services = hub->ports().find<KWCommentComposeServices>();
    manager->requestCreateCommentReplyWithParamsCommentID(params, id)
        .subscribe(
            [weakView, screenSlot, weak, draftID](const rx::Unit&) {
              if (auto v = weakView.lock()) hudHideInView(*v);
              if (auto screen = screenSlot->lock())
                if (auto* nav = screen->navigationController()) nav->popViewController(true);
              if (auto h = weak.lock())
                if (auto m = h->manager<KWCommentManager>()) m->clearDraftForID(draftID);
            },
            [weakView, services](const platform::Error& error) {
              if (auto v = weakView.lock()) hudHideInView(*v);
              kwCommentPresentErrorAlert(services.get(), error);
            })
        .detach();
  };
  auto screen = KWViewController::make<KWCommentCreateViewController>(hub->screenContext(), opts);
  *screenSlot = screen;
  return screen;
}

}  // namespace

void KWCommentComposeFeature::install(const KWFeatureContext& context) {
  auto weak = context.hub;
  // The comments bar of the script's web view is the comment entry bar.
  context.ports.provide<KWRCTWebViewCommentsBarMaker>(std::make_shared<KWRCTWebViewEntryBarMaker>(weak));
  context.ports.provide<KWCommentComposeServices>(std::make_shared<KWCommentComposeBinding>(weak));
  // {"threadID", "commentID", "username"}: a signed-in user's reply; anyone
  // else's navigation fails with the wrong-session error, no login shown.
  context.routes.addScreen(
      kKWCommentReplyComposerRoute,
      [weak](const KWCommentReplyParams& params) { return makeReplyComposer(weak, params); },
      {.access = KWRoutes::Access::UserOrWrongSession});
}

}  // namespace tolvan
