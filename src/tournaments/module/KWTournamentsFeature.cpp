#include "tournaments/module/KWTournamentsFeature.h"

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "live/KWTVManager.h"
#include "settings/KWSettingsManager.h"
#include "tournaments/data/KWTournamentManager.h"
#include "util/KWErrorUtility.h"
#include "util/KWInternalSettings.h"

namespace tolvan {
namespace {

KWTournamentManagerHooks tournamentManagerHooks(const std::weak_ptr<KWClientStream>& weak) {
  KWTournamentManagerHooks hooks;
  hooks.useTestServers = [] { return KWInternalSettings::sharedInstance().imServerUseTest(); };
  hooks.domainCode = [](const std::string& region) {
    return KWSettingsManager::domainCodeForZubCountryCode(region);
  };
  hooks.channelThumbnail = [weak](uint64_t channelID) -> rx::Signal<std::string> {
    auto hub = weak.lock();
    auto tv = hub ? hub->managerTV() : nullptr;
    if (!tv) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    return tv->channelInfoForID(channelID).map([](const KWTVChannel& channel) { return channel.thumbnail; });
  };
  return hooks;
}

}  // namespace

void KWTournamentsFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWTournamentManager>([](KWClientStream& hub) {
    return KWManager::make<KWTournamentManager>(hub, tournamentManagerHooks(hub.weak_from_this()));
  });
}

}  // namespace tolvan
