#include "comments/module/KWCommentsFeature.h"

#include "chat/KWFileServerUpload.h"
#include "comments/KWCommentManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "notifications/KWRedDotManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

// The file server's base ("<fileServer>/fileserver"), or empty when the
// session's configuration names none.
std::string fileServerBase(const KWClientStream& hub) {
  auto login = hub.managerLogin();
  auto config = login ? login->serverConfig() : nullptr;
  std::string base = config ? config->fileServer() : std::string();
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The file service lives under "/fileserver" of the configured host.
  return base.empty() ? std::string() : base + "/fileserver";
}

// A picture goes to the file server as the signed-in user (source 6, file
// type 1); its full-size download address is what the comment carries. A
// library asset has no loader here yet and fails the create.
rx::Signal<std::string> uploadToFileServer(const std::weak_ptr<KWClientStream>& weak,
                                           const KWImageOrAsset& item) {
  return rx::Signal<std::string>::defer([weak, item]() -> rx::Signal<std::string> {
    auto hub = weak.lock();
    if (!hub || !item.image()) return rx::Signal<std::string>::error(KWErrorUtility::nilParamError());
    const std::string base = fileServerBase(*hub);
    auto png = platform::ui::encodePNG(*item.image());
    if (base.empty() || !png) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    KWFileServerUploadRequest request;
    request.serverURL = base;
    request.sender = hub->currentUserID();
    if (auto login = hub->managerLogin(); login && login->sessionKey()) request.token = *login->sessionKey();
    request.source = 6;
    request.fileType = 1;
    const auto agent = KWWebUtility::userAgentEnvironment();
    request.version = agent.shortVersion;
    request.model = agent.deviceModel;
    request.content = platform::Bytes(png->begin(), png->end());
    return KWFileServerUpload::upload(std::move(request)).map([base](const KWFileClientUploadItem& uploaded) {
      return base + "/download/" + uploaded.filename;
    });
  });
}

KWCommentManagerHooks commentManagerHooks(const std::weak_ptr<KWClientStream>& weak) {
  KWCommentManagerHooks hooks;
  hooks.gameRedDotID = [](uint32_t gameID) { return KWRedDotManager::gameRedDotIDForGameID(gameID); };
  hooks.addRedDots = [weak](const std::vector<std::pair<std::string, platform::WallTime>>& dots) {
    auto hub = weak.lock();
    auto redDots = hub ? hub->managerRedDot() : nullptr;
    if (!redDots) return;
    std::vector<KWRedDotItem> items;
    for (const auto& [id, created] : dots) items.emplace_back(id, created);
    redDots->addRedDots(items);
  };
  hooks.clearRedDot = [weak](const std::string& id) {
    auto hub = weak.lock();
    if (auto redDots = hub ? hub->managerRedDot() : nullptr) redDots->clearRedDotWithId(id, true);
  };
  hooks.shouldShowRedDot = [weak](const std::string& id) {
    auto hub = weak.lock();
    auto redDots = hub ? hub->managerRedDot() : nullptr;
    return redDots && redDots->shouldShowRedDotWithId(id);
  };
  // The script UI host keeps no portal configuration yet: no portal has a forum tab.
  hooks.gameHasForumTab = [](uint32_t) { return false; };
  hooks.uploadImage = [weak](const KWImageOrAsset& item) { return uploadToFileServer(weak, item); };
  hooks.currentUserDisplayName = [weak] {
    auto hub = weak.lock();
    auto user = hub ? hub->currentUserVM() : nullptr;
    return user ? user->displayName() : std::string();
  };
  // The local copy's avatar: an avatar id that is itself a web address. Ids
  // of uploaded or legacy pictures wait for the media manager's avatar
  // addresses; until then the row shows the theme's placeholder.
  hooks.currentUserAvatarURL = [weak]() -> std::optional<std::string> {
    auto hub = weak.lock();
    auto user = hub ? hub->currentUserVM() : nullptr;
    const auto& id = user ? user->avatar_avatarId() : std::nullopt;
    if (!id) return std::nullopt;
    std::string text(id->begin(), id->end());
    if (text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0) return text;
    return std::nullopt;
  };
  hooks.portalGameID = [weak]() -> std::optional<uint32_t> {
    auto hub = weak.lock();
    auto ui = hub ? hub->managerUI() : nullptr;
    return ui ? ui->portalGameID() : std::nullopt;
  };
  hooks.useTestServers = [] { return imServerUseTest(); };
  return hooks;
}

}  // namespace

void KWCommentsFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWCommentManager>([](KWClientStream& hub) {
    return KWManager::make<KWCommentManager>(hub, commentManagerHooks(hub.weak_from_this()));
  });
}

}  // namespace tolvan
