/*
 * Answers the comment manager's questions and commands from the hub's other managers and from the
 * server configuration. Where a manager is needed it is looked up anew through the weak hub, so
 * none is cached here across calls. The string made by gameRedDotID is the kind of key the three
 * dot methods work with. When a manager is missing, commands do nothing, plain reads give an empty
 * or false value, and the two signals fail with an error.
 */
#include "comments/module/KWCommentManagerBinding.h"

#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "media/KWFileClientManager.h"
#include "media/KWMediaManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "notifications/KWRedDotManager.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

std::string KWCommentManagerBinding::gameRedDotID(uint32_t gameID) const {
  return KWRedDotManager::gameRedDotIDForGameID(gameID);
}

void KWCommentManagerBinding::addRedDots(
    const std::vector<std::pair<std::string, platform::WallTime>>& dots) const {
  auto redDots = kwHubManager<KWRedDotManager>(hub_);
  if (!redDots) return;
  std::vector<KWRedDotItem> items;
  for (const auto& [id, created] : dots) items.emplace_back(id, created);
  redDots->addRedDots(items);
}

void KWCommentManagerBinding::clearRedDot(const std::string& redDotID) const {
  if (auto redDots = kwHubManager<KWRedDotManager>(hub_)) redDots->clearRedDotWithId(redDotID, true);
}

bool KWCommentManagerBinding::shouldShowRedDot(const std::string& redDotID) const {
  auto redDots = kwHubManager<KWRedDotManager>(hub_);
  return redDots && redDots->shouldShowRedDotWithId(redDotID);
}

// Deferred, so the file client is the session's of the moment the upload starts.
rx::Signal<std::string> KWCommentManagerBinding::uploadImage(const KWImageOrAsset& item) const {
  std::weak_ptr<KWClientStream> weak = hub_;
  // The closure copies the item and the weak hub instead of capturing this, so a subscription made
  // after the binding is destroyed still works on valid data.
  return rx::Signal<std::string>::defer([weak, item]() -> rx::Signal<std::string> {
    auto files = kwHubManager<KWFileClientManager>(weak);
    if (!files) return rx::Signal<std::string>::error(KWErrorUtility::nilParamError());
    return files->uploadImages({item}, KWAssetsManagerV2::assetImageLoader())
        .flattenMap([](const std::vector<std::string>& urls) {
          // The file client answers with a list even for one picture. Exactly one address is
          // passed on; an empty list or one of two addresses becomes an error, so the caller never
          // gets a guess.
          return urls.size() == 1 ? rx::Signal<std::string>::just(urls.front())
                                  : rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
        });
  });
}

std::string KWCommentManagerBinding::currentUserDisplayName() const {
  auto hub = hub_.lock();
  auto user = hub ? hub->currentUserVM() : nullptr;
  return user ? user->displayName() : std::string();
}

// The local copy's avatar: the media manager's address of the user's avatar
// id (a web address, an uploaded file or a legacy picture).
std::optional<std::string> KWCommentManagerBinding::currentUserAvatarURL() const {
  auto hub = hub_.lock();
  auto user = hub ? hub->currentUserVM() : nullptr;
  // The conditional makes a temporary optional, and binding it to a const reference keeps it alive
  // to the end of the function.
  const auto& id = user ? user->avatar_avatarId() : std::nullopt;
  auto media = hub ? hub->manager<KWMediaManager>() : nullptr;
  if (!id || !media) return std::nullopt;
  auto url = media->urlForAvatarId(std::string(id->begin(), id->end()), true);
  return url ? std::optional<std::string>(url->absoluteString()) : std::nullopt;
}

std::optional<uint32_t> KWCommentManagerBinding::portalGameID() const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  return ui ? ui->portalGameID() : std::nullopt;
}

bool KWCommentManagerBinding::useTestServers() const {
  return imServerUseTest();
}

// The failure comes through the signal, so callers handle a missing login manager in the same
// place as a failed key request.
rx::Signal<std::string> KWCommentManagerBinding::sessionKey() const {
  auto login = kwHubManager<KWLoginManager>(hub_);
  return login ? login->requestSessionKeyIfNeeded()
               : rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
}

}  // namespace tolvan
