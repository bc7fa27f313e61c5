/*
 * Builds the hooks that connect the share managers to the rest of the hub. The share and game
 * share managers get a navigator that forwards to the UI manager's routes, the picture share gets
 * an upload that ends in a download address, and video sharing gets a session key source and the
 * server choice. Hooks that need the hub hold it weakly and look up its managers when called, so a
 * missing one shows up as an error, an empty signal or null.
 */
#include "sharing/module/KWSharingManagerBinding.h"

#include <nlohmann/json.hpp>

#include "chat/KWImageMessageSender.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "media/model/KWMediaShare.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/Configuration.h"
#include "sharing/KWSharingRoutes.h"
#include "sharing/KWUINavShare.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// The share navigation of the UI manager's current stack.
class KWUIManagerShareNavigator final : public KWShareNavigator {
 public:
  explicit KWUIManagerShareNavigator(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  // Without a UI manager this fails, while the link, invite and login calls below complete without
  // a value. A caller sees an error here but must be ready for silence there.
  rx::Signal<bool> selectChatAndShareGameItem(const std::shared_ptr<KWGameShareItem>& item) override {
    auto ui = manager();
    return ui ? ui->navigate(kKWShareGameItemRoute, {.item = item})
              : rx::Signal<bool>::error(KWErrorUtility::wrongResultError());
  }
  rx::Signal<rx::Unit> presentShareViewControllerWithURL(const std::string& url, uint32_t gameID) override {
    auto ui = manager();
    return ui ? ui->navigate(kKWShareLinkRoute, {.url = url, .gameID = gameID})
              : rx::Signal<rx::Unit>::empty();
  }
  rx::Signal<bool> showInviteSentAlertWithOpts(const KWGameInviteSentViewOpts& opts) override {
    auto ui = manager();
    return ui ? ui->navigate(kKWInviteSentRoute, {.opts = opts}) : rx::Signal<bool>::empty();
  }
  platform::ui::ViewController* frontMostPresentedViewController() override {
    auto ui = manager();
    return ui ? ui->frontMostPresentedViewController() : nullptr;
  }
  rx::Signal<rx::Unit> presentLoginViewControllerForGuest() override {
    auto ui = manager();
    return ui ? ui->presentLoginViewControllerForGuest() : rx::Signal<rx::Unit>::empty();
  }

 private:
  // Looked up for each call and returned as a shared pointer, which keeps the manager alive until
  // the forwarded call returns.
  std::shared_ptr<KWUIManager> manager() const {
    auto hub = hub_.lock();
    return hub ? hub->manager<KWUIManager>() : nullptr;
  }
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

KWShareManager::Hooks makeShareManagerHooks(const std::weak_ptr<KWClientStream>& hub) {
  // One navigator is made per hook set and handed out on each call. It holds the hub weakly, so
  // the closure can own it without forming a cycle.
  auto navigator = std::make_shared<KWUIManagerShareNavigator>(hub);
  return {[navigator]() -> std::shared_ptr<KWShareNavigator> { return navigator; }};
}

KWGameShareManager::Hooks makeGameShareManagerHooks(const std::weak_ptr<KWClientStream>& hub) {
  auto navigator = std::make_shared<KWUIManagerShareNavigator>(hub);
  return {[navigator]() -> std::shared_ptr<KWUINavShare> { return navigator; }};
}

KWFBShareManager::Hooks makeFBShareManagerHooks(const std::weak_ptr<KWClientStream>& weakHub) {
  KWFBShareManager::Hooks hooks;
  // The file server keeps the picture; its download address is shared.
  hooks.uploadImage = [weakHub](std::shared_ptr<platform::ui::Image> image) -> rx::Signal<std::string> {
    auto hub = weakHub.lock();
    // The conditional yields a temporary, whose life the const reference extends to the end of the
    // hook.
    const auto& sender = hub ? hub->imageMessageSender() : nullptr;
    auto media = sender ? sender->media() : nullptr;
    if (!media) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    // The upload's continuation must not keep the media object alive, so it is locked again once
    // the upload answers. The same object is needed then to build the address.
    std::weak_ptr<KWMediaShare> weakMedia = media;
    return media->uploadImage(std::move(image), 3, 1)
        .flattenMap([weakMedia](const KWFileClientUploadItem& item) {
          auto m = weakMedia.lock();
          // Without a file name no download address can be formed, so an empty one counts as a
          // failed upload.
          if (!m || item.filename.empty())
            return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
          return rx::Signal<std::string>::just(m->downloadURLWithFileName(item.filename, false));
        });
  };
  return hooks;
}

KWVideoSharingManager::Hooks makeVideoSharingManagerHooks(const std::weak_ptr<KWClientStream>& weakHub) {
  KWVideoSharingManager::Hooks hooks;
  // The web session key of the video-sharing service's app (a setting). The
  // token service is reached over https only (the manager refuses any other
  // address), so the key never travels in the clear.
  hooks.sessionKeyForURL = [weakHub](const std::string&) -> rx::Signal<std::string> {
    auto hub = weakHub.lock();
    // A session of another type gets the wrong-session error before any key is requested. The
    // address passed in is ignored: the key depends on the app id alone.
    if (!hub || hub->sessionType() != KWSessionTypeUser || !hub->manager<KWLoginManager>())
      return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
    // The setting is read on each call, with 10001 used when it is absent.
    const auto appID = platform::Configuration::current()->integer("ids.videoSharingAppId", 10001);
    return hub->manager<KWLoginManager>()->sessionKeyForAppID(static_cast<uint32_t>(appID));
  };
  hooks.useTestServers = [] { return imServerUseTest(); };
  return hooks;
}

}  // namespace tolvan
