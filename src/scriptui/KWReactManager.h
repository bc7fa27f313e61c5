#pragma once
// The script host manager: it owns the one runtime bridge of the process
// (made at launch, re-made on entering the background when the bundle to run
// has changed, announced on didUpdateReactBridge), names the script modules
// native screens show, builds their initial properties, and keeps the portal
// configuration each game's portal script reports (in memory by game, and a
// keyed archive per game, configuration address and theme in the cache root),
// which every feature reads through KWGamePortalConfigs.
//
// Safe forms: a script error is logged (redacted) and never ends the
// process; a game without a configuration URL has the fixed digest field
// "none" in its cache name, for writing and reading alike. A downloaded
// bundle is installed only once its signed manifest verified it
// (KWReactBundleUpdater), and every new bridge checks it again: the
// installed manifest's signature, and the bundle's bytes against the
// SHA-256 it signs, so a file changed on disk never runs. The bridge is
// re-made whenever the installed bundle changes, and an installed bundle
// that fails either check or fails to run gives way to the shipped one.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "games/KWGameConfig.h"
#include "games/ports/KWGamePortalConfigs.h"
#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/URL.h"
#include "platform/script/ScriptBridge.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "scriptui/bundle/KWReactBundleUpdater.h"
#include "scriptui/bundle/KWReactManifest.h"

namespace tolvan {

struct KWPortalPageLink;

class KWReactManager : public KWManager, public KWNonSessionManager, public KWGamePortalConfigs {
 public:
  static constexpr const char* kNoConfigURLDigest = "none";
  static constexpr const char* kManifestMetaVersion = "v6";

  // What the assembly gives the manager.
  struct Hooks {
    // The native modules and view managers of each new bridge.
    std::function<platform::script::ScriptBridgeModules()> bridgeModules;
    // The portal configuration addresses of a game for the current theme
    // (the content-info manager's).
    std::function<std::optional<platform::URL>(uint32_t gameID)> detailConfigURL;
    std::function<std::optional<platform::URL>(uint32_t gameID)> detailBundleConfigURL;
    // Leaves the script module: the UI manager presents the game chooser.
    std::function<void(const std::string& module)> exitReactModule;
    // The bundle updates' GETs (none: the shared URL session).
    KWReactBundleUpdater::Fetch fetch;
  };

  KWReactManager(KWClientStream& stream, Hooks hooks = {});
  ~KWReactManager() override;

  static std::string gameDetailModule() { return "GameDetail"; }

  // Made on first use.
  const std::shared_ptr<platform::script::ScriptBridge>& reactBridge();
  bool hasBridge() const { return bridge_ != nullptr; }
  rx::Signal<rx::Unit> didUpdateReactBridge() const { return didUpdateBridge_.signal(); }
  // Re-makes the bridge when the bundle to run is no longer the one it runs.
  void reInitViewsIfNeeded();

  nlohmann::json commonProps() const;
  nlohmann::json initialPropsForGameDetailWithGameID(uint32_t gameID) const;
  nlohmann::json initialPropsForGameDetailWithDeeplink(const KWPortalPageLink& request) const;

  void registerGameConfig(const nlohmann::json& config, uint32_t gameID);
  std::optional<KWGameConfig> gameConfigForGameID(uint32_t gameID) const override;
  std::string gameConfigCachePathForID(uint32_t gameID) const;
  void exitModule(const std::string& module);

  // The bundle: the file the build joins from the script sources, and the
  // manifest beside it ("version", "bundleURL", "md5"); the installed copy
  // of a newer one from the CDN.
  platform::URL bundleURL() const;
  platform::URL jsBundleURLInBundle() const;
  std::string bundledManifestName() const;
  const std::optional<nlohmann::json>& bundledManifest() const;
  // The version of the bundle a new bridge runs.
  std::string bundleVersion() const;
  // The CDN's manifest: "https://<cdn>/zub/mobile/ios/<folder>/<manifest name>".
  std::optional<platform::URL> reactManifestURLForMetaVersion(const std::string& metaVersion) const;
  KWReactBundleUpdater::Paths bundlePaths() const;
  std::optional<KWReactManifest> cachedManifest() const;
  // Checks the CDN (its manifest reused for 300 s) and installs a newer,
  // verified bundle; `done` (optional) hears the outcome.
  void updateBundleIfNeeded(KWReactBundleUpdater::Completion done = {});
  // Where the built bundle and its manifest are (a setting; tests point it elsewhere).
  static std::string bundleDirectory();

  bool handleApplicationDidFinishLaunchingWithOptions(platform::ui::Application*,
                                                      const nlohmann::json& options) override;
  void didEnterBackground(platform::ui::Application*) override;
  void didBecomeActive(platform::ui::Application*) override;

 private:
  bool useDevBundle() const;
  // The PEM public key of the bundle's signatures (the configuration's).
  static std::string bundleSigningKey();
  std::shared_ptr<platform::script::ScriptBridge> makeBridge();
  // The installed manifest when a new bridge would run its bundle.
  std::optional<KWReactManifest> runnableInstalledManifest() const;
  // What a new bridge would run: the source and the installed manifest's version.
  std::string sourceKey() const;
  void bridgeDidFail(const platform::script::ScriptBridge* bridge);
  void replaceBridge();
  class BridgeDelegate;

  Hooks hooks_;
  std::shared_ptr<BridgeDelegate> delegate_;
  std::shared_ptr<platform::script::ScriptBridge> bridge_;
  std::map<uint32_t, KWGameConfig> gameIDToConfig_;
  mutable std::optional<nlohmann::json> bundledManifest_;
  std::shared_ptr<KWReactBundleUpdater> updater_;
  std::string bridgeSourceKey_;
  // The installed bundle (by its URL) that failed to run in this process.
  std::optional<std::string> failedBundleURL_;
  platform::Subscription failObserver_;
  rx::Subject<rx::Unit> didUpdateBridge_;
};

}  // namespace tolvan
