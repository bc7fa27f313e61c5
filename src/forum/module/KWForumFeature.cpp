#include "forum/module/KWForumFeature.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "forum/KWForumManager.h"
#include "forum/module/KWForumPickerFlows.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWRCTForumViewWrapper.h"
#include "games/KWGameConfig.h"
#include "games/ports/KWGamePortalConfigs.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "media/KWFileClientManager.h"
#include "media/KWImageManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/model/ports/KWVideoSiteStreams.h"
#include "media/screens/KWMediaRoutes.h"
#include "media/video/KWExportVideoService.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWForumV2ProfileRoutes.h"
#include "ports/KWWebRoutes.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "sharing/KWVideoSharingManager.h"
#include "sharing/model/KWVideoSharingResult.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"
#include "ui/screens/KWViewController.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

// The devserver's demo forum, the default of a deployment without one.
constexpr int64_t kDemoForumID = 101;

KWForumManagerHooks forumManagerHooks(const std::weak_ptr<KWClientStream>& weak) {
  KWForumManagerHooks hooks;
  hooks.sessionKey = [weak]() -> rx::Signal<std::string> {
    auto hub = weak.lock();
    auto login = hub ? hub->manager<KWLoginManager>() : nullptr;
    if (!login) return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
    return login->sessionKeyForAppID(KWForumManager::kForumAppID);
  };
  hooks.useTestServers = [] { return imServerUseTest(); };
  hooks.portalGameID = [weak]() -> uint32_t {
    auto hub = weak.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    return ui ? ui->portalGameID().value_or(0) : 0;
  };
  // A video-site link plays from the video channel's recorded-stream path
  // (its port), the app's one way to a video of that site: without the
  // video channel such a video has no stream.
  hooks.videoSiteStreams = [weak](const std::string& videoID) {
    using Streams = std::map<std::string, std::string>;
    auto hub = weak.lock();
    auto streams = hub ? hub->ports().find<KWVideoSiteStreams>() : nullptr;
    auto url = streams ? streams->streamURLForVideoID(videoID) : std::nullopt;
    if (!url) return rx::Signal<Streams>::just(Streams{});
    return rx::Signal<Streams>::just(Streams{{"hls", *url}});
  };
  // Drafts keep picked photos by their identifier in the library's index.
  hooks.loadAsset = KWAssetsManagerV2::assetImageLoader();
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  // Draft pictures are kept by the session's image manager in the user's folder.
  hooks.saveImage = [weak](ImagePtr image, const std::string& key) {
    if (auto hub = weak.lock())
      if (auto images = hub->manager<KWImageManager>()) images->saveImage(std::move(image), key);
  };
  hooks.savedImageForKey = [weak](const std::string& key) -> ImagePtr {
    auto hub = weak.lock();
    auto images = hub ? hub->manager<KWImageManager>() : nullptr;
    return images ? images->savedImageForKey(key) : nullptr;
  };
  hooks.downloadImage = [weak](const std::string& url) -> rx::Signal<ImagePtr> {
    auto hub = weak.lock();
    auto images = hub ? hub->manager<KWImageManager>() : nullptr;
    if (!images) return rx::Signal<ImagePtr>::error(KWErrorUtility::nilResultError());
    return images->rac_sd_downloadImage(url).flattenMap([](const ImagePtr& image) {
      return image ? rx::Signal<ImagePtr>::just(image)
                   : rx::Signal<ImagePtr>::error(KWErrorUtility::nilResultError());
    });
  };
  hooks.removeSavedImage = [weak](const std::string& key) {
    if (auto hub = weak.lock())
      if (auto images = hub->manager<KWImageManager>()) images->removeSavedImageWithKey(key);
  };
  hooks.currentUsername = [weak]() -> std::string {
    auto hub = weak.lock();
    auto user = hub ? hub->currentUserVM() : nullptr;
    return user ? user->username.value_or("") : std::string();
  };
  // The file client's thumbnail address of the avatar id, its bytes read as text.
  hooks.currentUserAvatarURL = [weak]() -> std::optional<std::string> {
    auto hub = weak.lock();
    auto user = hub ? hub->currentUserVM() : nullptr;
    auto files = hub ? hub->manager<KWFileClientManager>() : nullptr;
    const auto& id = user ? user->avatar_avatarId() : std::nullopt;
    if (!id || id->empty() || !files) return std::nullopt;
    return files->downloadURLWithFileName(std::string(id->begin(), id->end()), true);
  };
  // A trimmed video goes up as an export of the kept part through the
  // video-sharing upload, and the exported file is removed when it is done
  // with. One that breaks off fails with what it left in its error (the
  // exported bytes and the upload address), which the forum keeps with the
  // draft and continues from on the next send.
  hooks.uploadTrimmedVideo = [weak](const KWVideoTrimResult& video,
                                    const std::string& sessionKey) -> rx::Signal<std::string> {
    auto hub = weak.lock();
    if (!hub || !hub->managerFile() || !hub->manager<KWVideoSharingManager>())
      return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    return KWExportVideoService::exportVideo(video, hub->managerFile()->rootUserPath())
        .flattenMap([weak, sessionKey](const platform::URL& file) -> rx::Signal<std::string> {
          const std::filesystem::path path = file.path();
          auto bytes = std::make_shared<platform::Bytes>();
          {
            std::ifstream in(path, std::ios::binary);
            bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
          }
          auto removeFile = [path] {
            std::error_code ec;
            std::filesystem::remove(path, ec);
          };
          auto hub = weak.lock();
          auto sharing = hub ? hub->manager<KWVideoSharingManager>() : nullptr;
          if (!sharing || bytes->empty()) {
            removeFile();
            return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
          }
          return sharing->uploadVideo(*bytes, sessionKey).doDisposed(removeFile);
        });
  };
  hooks.continueVideoUpload = [weak](const KWVideoSharingResult& partial,
                                     const std::string& sessionKey) -> rx::Signal<std::string> {
    auto hub = weak.lock();
    auto sharing = hub ? hub->manager<KWVideoSharingManager>() : nullptr;
    if (!sharing) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    return sharing->continueVideoUpload(partial, sessionKey);
  };
  return hooks;
}

// The UI stack's services the forum's navigation uses, read from the hub's
// UI manager at each call.
KWForumNavigationServices navigationServices(const std::weak_ptr<KWClientStream>& weak) {
  auto ui = [weak]() -> std::shared_ptr<KWUIManager> {
    auto hub = weak.lock();
    return hub ? hub->manager<KWUIManager>() : nullptr;
  };
  KWForumNavigationServices services;
  services.frontMostNavigationController = [ui]() -> platform::ui::NavigationController* {
    auto m = ui();
    return m ? m->frontMostNavigationController() : nullptr;
  };
  services.frontMostPresentedViewController = [ui]() -> platform::ui::ViewController* {
    auto m = ui();
    return m ? m->frontMostPresentedViewController() : nullptr;
  };
  services.presentLoginViewControllerForGuest = [ui]() {
    auto m = ui();
    return m ? m->presentLoginViewControllerForGuest() : rx::Signal<rx::Unit>::empty();
  };
  services.navigateToWebViewControllerWithURL = [ui](const std::string& url) {
    auto m = ui();
    return m ? m->navigate(kKWWebLinkRoute, {.url = url}) : rx::Signal<rx::Unit>::empty();
  };
  // The thread's page with its comment entry bar and list: the web
  // feature's route (ports/KWWebRoutes.h).
  services.navigateToWebViewControllerWithComments = [ui](const std::string& url, uint64_t threadID,
                                                          uint64_t forumID) {
    auto m = ui();
    return m ? m->navigate(kKWWebForumThreadPageRoute, {.url = url, .threadID = threadID, .forumID = forumID})
             : rx::Signal<rx::Unit>::empty();
  };
  // The newer forum's profile comes from its own feature, by its route: the
  // screen pushed on the front-most navigation controller, its first appearance.
  services.navigateToForumV2UserProfile = [ui](uint64_t userID) {
    auto m = ui();
    return m ? m->navigate(kKWForumV2UserProfileRoute, {.userID = userID})
             : rx::Signal<rx::Unit>::error(KWErrorUtility::nilParamError());
  };
  services.portalGameID = [ui]() -> std::optional<uint32_t> {
    auto m = ui();
    return m ? m->portalGameID() : std::nullopt;
  };
  services.logAnalytics = [weak](const KWAnalyticsModel& record) {
    if (auto hub = weak.lock()) hub->analytics()->logModel(record);
  };
  services.editor.presentImageSelect = [ui](const KWCameraImageSelectOpts& opts) {
    auto m = ui();
    return m ? m->navigate(kKWImagePickerRoute, {.opts = opts})
             : rx::Signal<std::vector<KWImageOrAsset>>::empty();
  };
  services.editor.presentCamera = [ui]() {
    auto m = ui();
    return m ? m->navigate(kKWCameraRoute)
             : rx::Signal<std::vector<std::shared_ptr<platform::ui::Image>>>::empty();
  };
  services.editor.reviewImages = [ui](std::vector<KWImageOrAsset> images, uint64_t limit) {
    auto m = ui();
    // Every list the review publishes: leaving it with Back or a swipe keeps
    // its removals and edits.
    return m ? m->navigate(kKWImageReviewUpdatesRoute, {.imageOrAssets = std::move(images), .limit = limit})
             : rx::Signal<std::vector<KWImageOrAsset>>::empty();
  };
  return services;
}

// The portal page's Forum tab: the native view "KWForum" showing the forum
// of the game's portal configuration (its "Forum" tab's own forum and list
// colour, as the Me tab's forum bar reads it), else the deployment's
// ("forum.portalForumID", "forum.portalListItemBgColor"); the game is
// "forum.portalGameID", the portal's game when unset, and the nest level
// "forum.portalNestLevel". The portal script sets the tab's options as it
// draws the page.
std::shared_ptr<platform::ui::View> makePortalForumView(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  if (!hub) return nullptr;
  auto configuration = platform::Configuration::current();
  auto ui = hub->manager<KWUIManager>();
  const auto portalGame = ui ? ui->portalGameID() : std::nullopt;
  const int64_t game = portalGame.value_or(0);
  nlohmann::json props = {
      {"forumID", configuration ? configuration->integer("forum.portalForumID", kDemoForumID) : kDemoForumID},
      {"gameID", configuration ? configuration->integer("forum.portalGameID", game) : game},
      {"nestLevel",
       configuration ? configuration->string("forum.portalNestLevel", "tab") : std::string("tab")}};
  if (configuration)
    if (auto color = configuration->string("forum.portalListItemBgColor"); !color.empty())
      props["listItemBgColor"] = color;
  // The script's conversion: a configured value it refuses opens the forum
  // of the portal tab, if any, with the other options at their defaults.
  KWForumOpts opts = kwForumOptsFromScriptProps(props).value_or(KWForumOpts{});
  auto configs = hub->ports().find<KWGamePortalConfigs>();
  auto config = configs && portalGame ? configs->gameConfigForGameID(*portalGame) : std::nullopt;
  const KWGameConfigTab* tab = config ? config->forumTab() : nullptr;
  if (tab && tab->forum && tab->forum->forumID != 0) {
    opts.forumID = tab->forum->forumID;
    if (tab->forum->listItemBgColor) opts.listItemBgColor = tab->forum->listItemBgColor;
  }
  auto wrapper = std::make_shared<KWRCTForumViewWrapper>(hub->screenContext());
  wrapper->setOpts(opts);
  return wrapper;
}

}  // namespace

void KWForumFeature::install(const KWFeatureContext& context) {
  // The picker and the review list are this folder's screens.
  kwAddForumPickerRoutes(context.routes, context.hub);
  context.ports.provide<KWForumNavigation>(
      // Held by the hub's own ports: the hub alone, weakly (a context with the
      // ports would keep them alive from inside); the screens it makes get the full one.
      std::make_shared<KWForumNavigation>(KWScreenContext(context.hub, nullptr),
                                          navigationServices(context.hub)));
  context.hostedViews.add(
      KWRCTForumViewWrapper::kNativeViewName, [hub = context.hub] { return makePortalForumView(hub); },
      KWRCTHostedViews::opts<KWRCTForumViewWrapper>(kwForumScriptOptsFields(),
                                                    &KWRCTForumViewWrapper::setOpts));
}

void KWForumFeature::addManagers(KWManagerRegistry& managers) {
  managers.session<KWForumManager>("KWForumManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    return KWManager::make<KWForumManager>(hub, forumManagerHooks(platform::weakSelf(&hub)));
  });
}

}  // namespace tolvan
