#pragma once
// The region's content info: fetched from the content CDN
// ("zub/game_info/<region>.json", "zub_dev/..." while the game list uses the
// test servers) and kept in the manager cache for 300 s (shared by all users,
// one entry per region and environment; a failed fetch serves the kept info
// of any age), with the copy among the app's resources answering until a
// download has arrived. Picks a game's portal configuration address for the
// current theme and answers whether some game content shows without a login.
// A region code forms file names and addresses only when it is one of the
// known codes. Session manager; main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "games/KWGameCCMSInfo.h"
#include "games/KWGameConfig.h"
#include "games/ports/KWGameContentPictures.h"
#include "games/ports/KWGamePortalConfigs.h"
#include "hub/KWManager.h"
#include "hub/KWManagerCacheOptions.h"
#include "platform/foundation/URL.h"
#include "rx/Signal.h"

namespace tolvan {

class KWGameCCMSManager : public KWManager, public KWGameContentPictures {
 public:
  static constexpr double kCacheSeconds = 300;

  // `portalConfigs`: the games' portal configurations as the script host
  // above keeps them; without it (the host left out of the app) only the
  // shipped configuration files answer.
  explicit KWGameCCMSManager(KWClientStream& stream,
                             std::shared_ptr<const KWGamePortalConfigs> portalConfigs = nullptr)
      : KWManager(stream, "KWGameCCMSManager"), portalConfigs_(std::move(portalConfigs)) {}

  // "https://<cdn>/zub/game_info/<region>.json" ("zub_dev" in the test setting).
  static std::optional<platform::URL> gameCCMSInfoURLWithRegion(const std::string& region);
  rx::Signal<KWGameCCMSInfo> requestGameCCMSInfoForRegion(const std::string& region);
  std::optional<KWManagerCacheOptions> cacheOptsForce(bool force);
  rx::Signal<KWGameCCMSInfo> requestGameCCMSInfoIfNeededForce(bool force);

  // The kept info of any age, or none; never requests.
  std::optional<KWGameCCMSInfo> gameCCMSInfo();
  // The copy among the resources, read anew each call.
  std::optional<KWGameCCMSInfo> bundledInfo() const;
  std::optional<KWGameCCMSGame> gameCCMSForGameID(uint32_t gameID);
  std::optional<platform::URL> netErrorImageForGameID(uint32_t gameID) override;
  std::optional<platform::URL> detailConfigURLForGameID(uint32_t gameID);
  std::optional<platform::URL> detailBundleConfigURLForGameID(uint32_t gameID) const;
  static bool portalMatchesCurrentTheme(const KWGameCCMSPortal& portal);
  bool hasGameContentWithoutLoginForGame(uint32_t gameID);
  bool hasGameContentWithoutLogin();

 private:
  static bool isTest();
  std::shared_ptr<const KWGamePortalConfigs> portalConfigs_;
};

}  // namespace tolvan
