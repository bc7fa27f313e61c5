#include "forumv2/module/KWForumV2Feature.h"

#include <nlohmann/json.hpp>

#include "comments/screens/KWCommentForumThreads.h"
#include "forumv2/ForumProfileManager.h"
#include "forumv2/editor/poll/ForumV2VoteImagePicking.h"
#include "forumv2/editor/screen/KWForumV2EditorNavigation.h"
#include "forumv2/module/KWForumV2EditorServicesBinding.h"
#include "forumv2/module/KWForumV2ManagerBinding.h"
#include "forumv2/screens/KWForumV2Adaptor.h"
#include "forumv2/screens/KWForumV2Navigation.h"
#include "forumv2/screens/KWRCTForumV2ViewWrapper.h"
#include "games/KWGameConfig.h"
#include "games/ports/KWGamePortalConfigs.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "media/screens/KWMediaRoutes.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "util/JSONNumbers.h"

namespace tolvan {

std::shared_ptr<ForumV2Opts> kwForumV2PortalOpts(const std::optional<KWGameConfig>& portalConfig,
                                                 const nlohmann::json* configuredForums, uint32_t gameID) {
  const KWGameConfigTab* tab = portalConfig ? portalConfig->forumV2Tab() : nullptr;
  if (!tab) return nullptr;
  nlohmann::json props = {{"gameID", gameID}, {"nestLevel", "tab"}};
  // The tab's own forum, as the portal script hands it to the view.
  if (tab->forum && tab->forum->forumID != 0)
    props["forumID"] = tab->forum->forumID;
  else if (configuredForums)
    if (const auto* id = jsonMember(*configuredForums, std::to_string(gameID))) props["forumID"] = *id;
  return forumV2OptsFromScriptProps(props);
}

namespace {

// The game's portal configuration as the script host keeps it.
std::optional<KWGameConfig> portalConfig(KWClientStream& hub, uint32_t game) {
  auto configs = hub.ports().find<KWGamePortalConfigs>();
  return configs ? configs->gameConfigForGameID(game) : std::nullopt;
}

std::shared_ptr<platform::ui::View> makePortalForumV2View(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  const auto game = ui ? ui->portalGameID() : std::nullopt;
  if (!hub || !game) return nullptr;
  auto configuration = platform::Configuration::current();
  auto opts =
      kwForumV2PortalOpts(portalConfig(*hub, *game),
                          configuration ? configuration->find("forumV2.portalForums") : nullptr, *game);
  if (!opts) return nullptr;
  auto wrapper = std::make_shared<KWRCTForumV2ViewWrapper>(hub->screenContext());
  wrapper->setOpts(std::move(opts));
  return wrapper;
}

// The adaptor's choice: the stack on show is a game portal whose
// configuration has a "ForumV2" tab (also inside a "Tabs" tab).
bool portalStackUsesForumV2(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
  auto* portal = ui ? dynamic_cast<KWUIPortalStack*>(ui->uiStack().get()) : nullptr;
  if (!portal) return false;
  auto config = portalConfig(*hub, portal->gameID());
  return config && config->forumV2Tab();
}

// The poll editor's way to a picture: the photo picker and the image editor
// of the UI stack on show, on a hub held weakly (nothing once it is gone).
class KWForumV2FeatureVoteImagePicking : public ForumV2VoteImagePicking {
 public:
  explicit KWForumV2FeatureVoteImagePicking(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(const KWCameraImageSelectOpts& opts) override {
    auto ui = this->ui();
    return ui ? ui->navigate(kKWImagePickerRoute, {.opts = opts})
              : rx::Signal<std::vector<KWImageOrAsset>>::empty();
  }
  rx::Signal<ImagePtr> navigateToImageEditor(ImagePtr image) override {
    auto ui = this->ui();
    return ui ? ui->navigate(kKWImageEditorRoute, {.image = std::move(image)})
              : rx::Signal<ImagePtr>::empty();
  }

 private:
  std::shared_ptr<KWUIManager> ui() const { return kwHubManager<KWUIManager>(hub_); }

  std::weak_ptr<KWClientStream> hub_;
};

// The comment lists' forum port: the adaptor reads and follows in whichever
// forum the portal on show runs. The adaptor sits below the comment screens,
// so this module hands it to them under their port.
class KWForumV2FeatureCommentThreads final : public KWCommentForumThreads {
 public:
  explicit KWForumV2FeatureCommentThreads(std::shared_ptr<KWForumV2Adaptor> adaptor)
      : adaptor_(std::move(adaptor)) {}
  std::optional<KWForumThread> cachedThreadDetailWithThreadObjectID(
      const KWForumThreadObjectID& objectID) const override {
    return adaptor_->cachedThreadDetailWithThreadObjectID(objectID);
  }
  rx::Signal<KWForumThread> threadDetailWithThreadObjectID(
      const KWForumThreadObjectID& objectID) const override {
    return adaptor_->threadDetailWithThreadObjectID(objectID);
  }
  rx::Signal<KWForumThread> requestFollow(bool follow, const KWForumThread& thread) const override {
    return adaptor_->requestFollow(follow, thread);
  }
  bool useV2Forum() const override { return adaptor_->useV2Forum(); }

 private:
  std::shared_ptr<KWForumV2Adaptor> adaptor_;
};

}  // namespace

void KWForumV2Feature::addManagers(KWManagerRegistry& managers) {
  managers.session<ForumV2Manager>("ForumV2Manager").unlisted().make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    return std::make_shared<ForumV2Manager>(hub, makeForumV2ManagerHooks(platform::weakSelf(&hub)));
  });
  managers.session<ForumProfileManager>("ForumProfileManager").unlisted().provides<KWForumRankIcons>();
}

void KWForumV2Feature::install(const KWFeatureContext& context) {
  context.ports.provide<ForumV2EditorServices>(std::make_shared<KWForumV2EditorServicesBinding>(context.hub));
  // Held by the hub's own ports: the hub alone, weakly (a context with the
  // ports would keep them alive from inside); the screens it makes get the full one.
  auto editors = std::make_shared<KWForumV2EditorNavigation>(KWScreenContext(context.hub, nullptr));
  context.ports.provide<KWForumV2EditorNavigation>(editors);
  context.ports.provide<KWJSBridgeForumV2Editing>(editors);
  auto navigation = std::make_shared<KWForumV2Navigation>(KWScreenContext(context.hub, nullptr));
  std::weak_ptr<KWForumV2EditorNavigation> weakEditors = editors;
  navigation->setThreadEditorOpener([weakEditors](uint64_t forumID, bool voteOnly) {
    auto e = weakEditors.lock();
    return e ? e->navigateToForumV2ThreadCreateEditorWithForumID(forumID, voteOnly)
             : rx::Signal<uint64_t>::empty();
  });
  context.ports.provide<KWForumV2Navigation>(navigation);
  context.ports.provide<ForumV2VoteImagePicking>(
      std::make_shared<KWForumV2FeatureVoteImagePicking>(context.hub));
  context.ports.provide<KWCommentForumThreads>(std::make_shared<KWForumV2FeatureCommentThreads>(
      std::make_shared<KWForumV2Adaptor>(KWScreenContext(context.hub, nullptr),
                                         [hub = context.hub] { return portalStackUsesForumV2(hub); })));
  context.hostedViews.add(
      KWRCTForumV2ViewWrapper::kNativeViewName, [hub = context.hub] { return makePortalForumV2View(hub); },
      KWRCTHostedViews::opts<KWRCTForumV2ViewWrapper>(
          forumV2ScriptOptsFields(), [](KWRCTForumV2ViewWrapper& wrapper, const ForumV2ScriptOpts& values) {
            wrapper.setOpts(forumV2OptsFromScriptOpts(values));
          }));
}

}  // namespace tolvan
