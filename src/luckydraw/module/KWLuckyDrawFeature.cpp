#include "luckydraw/module/KWLuckyDrawFeature.h"

#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "hub/KWPorts.h"
#include "luckydraw/KWLuckyDrawManager.h"
#include "luckydraw/views/KWLuckyDrawViewServices.h"
#include "net/KWLoginManager.h"
#include "settings/KWUserSettingManager.h"
#include "shell/KWUIManager.h"
#include "store/KWUserManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

KWLuckyDrawManagerHooks luckyDrawManagerHooks(const std::weak_ptr<KWClientStream>& weak) {
  KWLuckyDrawManagerHooks hooks;
  hooks.requestSessionKeyIfNeeded = [weak]() -> rx::Signal<std::string> {
    auto hub = weak.lock();
    auto login = hub ? hub->managerLogin() : nullptr;
    return login ? login->requestSessionKeyIfNeeded()
                 : rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
  };
  hooks.clearSessionKey = [weak] {
    auto hub = weak.lock();
    if (auto login = hub ? hub->managerLogin() : nullptr) login->clearSessionKey();
  };
  hooks.recentGameIDs = [weak](bool force) -> rx::Signal<std::vector<int64_t>> {
    auto hub = weak.lock();
    auto games = hub ? hub->managerGame() : nullptr;
    return games ? games->updatedUserGameIDArrForceUpdate(force)
                 : rx::Signal<std::vector<int64_t>>::error(KWErrorUtility::nilResultError());
  };
  hooks.allowLuckyDrawNotification = [weak] {
    auto hub = weak.lock();
    auto settings = hub ? hub->managerUserSetting() : nullptr;
    return !settings || settings->allowLuckyDrawNotification();
  };
  return hooks;
}

}  // namespace

void KWLuckyDrawFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWLuckyDrawManager>([](KWClientStream& hub) {
    return KWManager::make<KWLuckyDrawManager>(hub, luckyDrawManagerHooks(hub.weak_from_this()));
  });
}

void KWLuckyDrawFeature::install(const KWFeatureContext& context) {
  auto services = std::make_shared<KWLuckyDrawViewServices>();
  std::weak_ptr<KWClientStream> weak = context.hub;
  services->isFacebookConnected = [weak] {
    auto hub = weak.lock();
    auto users = hub ? hub->managerUser() : nullptr;
    if (!users) return false;
    MoxUser user = users->currentMoxUser();
    return user && user.isFacebookConnectedValue();
  };
  services->navigateToFBConnect = [weak]() -> rx::Signal<rx::Unit> {
    auto hub = weak.lock();
    auto ui = hub ? hub->managerUI() : nullptr;
    return ui ? ui->navigateToFBConnect() : rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
  };
  services->frontMostPresentedViewController = [weak]() -> platform::ui::ViewController* {
    auto hub = weak.lock();
    auto ui = hub ? hub->managerUI() : nullptr;
    return ui ? ui->frontMostPresentedViewController() : nullptr;
  };
  context.ports.provide<KWLuckyDrawViewServices>(std::move(services));
}

}  // namespace tolvan
