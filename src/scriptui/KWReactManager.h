#pragma once
// The script host manager: it owns the one runtime bridge of the process
// (made at launch, re-made on entering the background when the bundle to run
// has changed, announced on didUpdateReactBridge), names the script modules
// native screens show, builds their initial properties, and keeps the portal
// configuration each game's portal script reports (in memory by game, and a
// keyed archive per game, configuration address and theme in the cache root).
//
// Safe forms: a script error is logged (redacted) and never ends the
// process; a game without a configuration URL has the fixed digest field
// "none" in its cache name, for writing and reading alike.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "games/KWGameConfig.h"
#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/URL.h"
#include "platform/script/ScriptBridge.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

struct KWDeeplinkGameDetailRequest;

class KWReactManager : public KWManager, public KWNonSessionManager {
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
  };

  KWReactManager(KWClientStream& stream, Hooks hooks = {});
  ~KWReactManager() override;

  static std::string gameDetailModule() { return "GameDetail"; }
  static std::string tarpoMainModule() { return "TarpoMainProvider"; }
  static std::string tarpoCategoriesModule() { return "TarpoRegionProvider"; }
  static std::string tarpoCategoryModule() { return "KWLiveCategoryProvider"; }

  // Made on first use.
  const std::shared_ptr<platform::script::ScriptBridge>& reactBridge();
  bool hasBridge() const { return bridge_ != nullptr; }
  rx::Signal<rx::Unit> didUpdateReactBridge() const { return didUpdateBridge_.signal(); }
  // Re-makes the bridge when the bundle to run is no longer the one it runs.
  void reInitViewsIfNeeded();

  nlohmann::json commonProps() const;
  nlohmann::json initialPropsForGameDetailWithGameID(uint32_t gameID) const;
  nlohmann::json initialPropsForGameDetailWithDeeplink(const KWDeeplinkGameDetailRequest& request) const;

  void registerGameConfig(const nlohmann::json& config, uint32_t gameID);
  std::optional<KWGameConfig> gameConfigForGameID(uint32_t gameID) const;
  std::string gameConfigCachePathForID(uint32_t gameID) const;
  void exitModule(const std::string& module);

  // The bundle: the file the build joins from the script sources, and the
  // manifest beside it ("version", "bundleURL", "md5").
  platform::URL bundleURL() const;
  platform::URL jsBundleURLInBundle() const;
  std::string bundledManifestName() const;
  const std::optional<nlohmann::json>& bundledManifest() const;
  std::string bundleVersion() const;
  // Where the built bundle and its manifest are (a setting; tests point it elsewhere).
  static std::string bundleDirectory();

  bool handleApplicationDidFinishLaunchingWithOptions(platform::ui::Application*,
                                                      const nlohmann::json& options) override;
  void didEnterBackground(platform::ui::Application*) override;

 private:
  bool useDevBundle() const;
  std::shared_ptr<platform::script::ScriptBridge> makeBridge();
  class BridgeDelegate;

  Hooks hooks_;
  std::shared_ptr<BridgeDelegate> delegate_;
  std::shared_ptr<platform::script::ScriptBridge> bridge_;
  std::map<uint32_t, KWGameConfig> gameIDToConfig_;
  mutable std::optional<nlohmann::json> bundledManifest_;
  rx::Subject<rx::Unit> didUpdateBridge_;
};

}  // namespace tolvan
