#include "comments/module/KWCommentsFeature.h"

#include "comments/KWCommentManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "media/KWFileClientManager.h"
#include "media/KWMediaManager.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "notifications/KWRedDotManager.h"
#include "platform/ui/Image.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// A picture goes to the file server through the session's file client
// (source 6, file type 1); its full-size download address is what the
// comment carries. A library asset has no loader here yet and fails the create.
rx::Signal<std::string> uploadToFileServer(const std::weak_ptr<KWClientStream>& weak,
                                           const KWImageOrAsset& item) {
  return rx::Signal<std::string>::defer([weak, item]() -> rx::Signal<std::string> {
    auto hub = weak.lock();
    if (!hub || !item.image() || !hub->managerFileClient())
      return rx::Signal<std::string>::error(KWErrorUtility::nilParamError());
    return hub->managerFileClient()->uploadImages({item}).flattenMap(
        [](const std::vector<std::string>& urls) {
          return urls.size() == 1 ? rx::Signal<std::string>::just(urls.front())
                                  : rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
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
  // The local copy's avatar: the media manager's address of the user's
  // avatar id (a web address, an uploaded file or a legacy picture).
  hooks.currentUserAvatarURL = [weak]() -> std::optional<std::string> {
    auto hub = weak.lock();
    auto user = hub ? hub->currentUserVM() : nullptr;
    const auto& id = user ? user->avatar_avatarId() : std::nullopt;
    if (!id || !hub->managerMedia()) return std::nullopt;
    auto url = hub->managerMedia()->urlForAvatarId(std::string(id->begin(), id->end()), true);
    return url ? std::optional<std::string>(url->absoluteString()) : std::nullopt;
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
