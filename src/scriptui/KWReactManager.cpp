/*
 * Chooses between the shipped script bundle and a newer installed one, and builds, watches and
 * replaces the bridge that runs it. runnableInstalledManifest() makes the choice; the bundle
 * address, the reported version, the expected digest and the source key derive from it, so they
 * agree. A newly installed bundle does not disturb the running bridge: on entering the background
 * the recorded source key is compared with the current one, and a difference makes and announces a
 * new bridge. A failing installed bundle goes through the same replacement. The rest builds the
 * properties of script screens and stores the configurations games report.
 */
#include "scriptui/KWReactManager.h"

#include <filesystem>
#include <fstream>

#include "config/KWContentHost.h"
#include "games/KWGameStoreArchive.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Redaction.h"
#include "platform/foundation/WeakSelf.h"
#include "ports/KWPortalPage.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"

#ifndef TOLVAN_SCRIPT_BUNDLE_DIR
// The fallback for a build that defines no directory; the "scriptui.bundleDirectory" setting
// overrides either value at run time.
#define TOLVAN_SCRIPT_BUNDLE_DIR "scriptui"
#endif

namespace tolvan {

using nlohmann::json;

namespace {

const KWLogSource& reactLog() {
  static const auto source = KWLogSource::ofClass("KWReactManager");
  return source;
}

// Passed both when archiving and when unarchiving a configuration, so the two calls must keep the
// same name.
constexpr const char* kGameConfigClass = "KWGameConfig";

}  // namespace

// Answers the bridge's questions from the manager's present choice of bundle. It holds a plain
// reference, so it must not be asked anything once the manager is gone.
class KWReactManager::BridgeDelegate : public platform::script::ScriptBridgeDelegate {
 public:
  explicit BridgeDelegate(KWReactManager& manager) : manager_(manager) {}
  platform::URL sourceURLForBridge(const platform::script::ScriptBridge&) override {
    return manager_.bundleURL();
  }
  // No digest is given for the shipped bundle; for an installed one it is the value its signed
  // manifest carries. This uses the same choice as sourceURLForBridge(), so address and digest
  // belong to the same bundle as long as nothing changes between the two calls.
  std::optional<std::string> expectedSourceSHA256ForBridge(const platform::script::ScriptBridge&) override {
    auto installed = manager_.runnableInstalledManifest();
    return installed ? installed->sha256 : std::nullopt;
  }

 private:
  KWReactManager& manager_;
};

// The updater takes its fetch function from hooks_, which is declared earlier and so is already
// initialised. The delegate receives *this before construction has finished, which works because
// it merely stores the reference. The error handler is static to ScriptBridge and captures
// nothing, so it does not depend on this manager's lifetime.
KWReactManager::KWReactManager(KWClientStream& stream, Hooks hooks)
    : KWManager(stream, "KWReactManager"),
      hooks_(std::move(hooks)),
      delegate_(std::make_shared<BridgeDelegate>(*this)),
      updater_(std::make_shared<KWReactBundleUpdater>(hooks_.fetch)) {
  // What the runtime reports as fatal is logged and goes no further: a
  // broken script never ends the app.
  platform::script::ScriptBridge::setErrorHandler([](const std::string& message) {
    KWLog::KWLogInfoSelf(reactLog(), "fatalError", KWLogLevelError, "%@", platform::redact(message));
  });
}

// Ends the update signal for its subscribers while the subject still exists.
KWReactManager::~KWReactManager() {
  didUpdateBridge_.sendCompleted();
}

std::string KWReactManager::bundleDirectory() {
  return platform::Configuration::current()->string("scriptui.bundleDirectory", TOLVAN_SCRIPT_BUNDLE_DIR);
}

bool KWReactManager::useDevBundle() const {
  return KWInternalSettings::sharedInstance().reactGameDetailUseDev();
}

std::string KWReactManager::bundledManifestName() const {
  return std::string(useDevBundle() ? "bundle.manifest.dev." : "bundle.manifest.") + kManifestMetaVersion +
         ".json";
}

// Reads the shipped manifest lazily and keeps it once it is an object with string "version" and
// "md5" fields. A parse error gives a discarded value instead of an exception, and is_object() is
// tested first because value() throws on anything but an object.
const std::optional<json>& KWReactManager::bundledManifest() const {
  if (!bundledManifest_) {
    std::ifstream in(std::filesystem::path(bundleDirectory()) / bundledManifestName());
    auto document = in ? json::parse(in, nullptr, false) : json();
    // Read again at the next use when missing or not valid.
    if (document.is_object() && document.value("version", json()).is_string() &&
        document.value("md5", json()).is_string())
      bundledManifest_ = std::move(document);
  }
  return bundledManifest_;
}

std::string KWReactManager::bundleVersion() const {
  if (auto installed = runnableInstalledManifest()) return installed->version;
  const auto& manifest = bundledManifest();
  return manifest ? manifest->value("version", std::string()) : std::string();
}

// With meta version "v6", the default folder and the development switch off, the path is
// "/zub/mobile/ios/react/bundle.manifest.v6.json".
std::optional<platform::URL> KWReactManager::reactManifestURLForMetaVersion(
    const std::string& metaVersion) const {
  const auto folder = platform::Configuration::current()->string("scriptui.cdnFolder", "react");
  const auto name =
      std::string(useDevBundle() ? "bundle.manifest.dev." : "bundle.manifest.") + metaVersion + ".json";
  return KWContentHost::urlForPath("/zub/mobile/ios/" + folder + "/" + name);
}

// The manifest lies under the root path and the bundle under the cache root, with separate names
// for development so that the two kinds do not overwrite each other. Without a file manager the
// roots are empty and the paths relative, so cachedManifest() and updateBundleIfNeeded() test for
// one first.
KWReactBundleUpdater::Paths KWReactManager::bundlePaths() const {
  const bool dev = useDevBundle();
  const auto& files = stream().managerFile();
  const auto root = files ? files->rootPath() : std::filesystem::path();
  const auto cacheRoot = files ? files->rootCachePath() : std::filesystem::path();
  const std::string manifest = std::string(dev ? "com.tolvan.quorvalen.react.bundle.manifest.dev."
                                               : "com.tolvan.quorvalen.react.bundle.manifest.") +
                               kManifestMetaVersion;
  return {root / manifest,
          cacheRoot / (std::string(dev ? "com.tolvan.quorvalen.react.jsbundle.dev."
                                       : "com.tolvan.quorvalen.react.jsbundle.") +
                       kManifestMetaVersion),
          root / (manifest + ".fetched")};
}

std::optional<KWReactManifest> KWReactManager::cachedManifest() const {
  if (!stream().managerFile()) return std::nullopt;
  return KWReactBundleUpdater::installedManifest(bundlePaths());
}

std::string KWReactManager::bundleSigningKey() {
  return platform::Configuration::current()->string("keys.scriptBundlePEM");
}

// Returns the installed manifest when it passes three tests: its address has not failed here, its
// signature verifies, and it is newer than the shipped one. The bundle's bytes are not read at
// this point.
std::optional<KWReactManifest> KWReactManager::runnableInstalledManifest() const {
  auto installed = cachedManifest();
  if (!installed || (failedBundleURL_ && *failedBundleURL_ == installed->bundleURL)) return std::nullopt;
  // The files on disk are checked again each time: a manifest changed
  // there does not verify, and the bridge runs the bundle only when its
  // bytes have the SHA-256 this manifest signs (the delegate's digest).
  if (!installed->hasValidSignature(bundleSigningKey())) return std::nullopt;
  const auto& bundled = bundledManifest();
  // The update check is used with the installed manifest as the candidate and the shipped one as
  // the current version. Installed 1.10 against shipped 1.9 passes; installed 1.9 against shipped
  // 1.10 does not, so an app update that ships a newer bundle wins over an old download.
  if (!KWReactManifest::bundleNeedsUpdate(installed,
                                          bundled ? KWReactManifest::fromJSON(*bundled) : std::nullopt))
    return std::nullopt;
  return installed;
}

std::string KWReactManager::sourceKey() const {
  auto installed = runnableInstalledManifest();
  // For the shipped bundle the part after the line break is empty. For installed ones the file
  // address stays the same from 1.10 to 1.11, and the manifest's address and version make the keys
  // differ.
  return bundleURL().absoluteString() + "\n" +
         (installed ? installed->bundleURL + "\n" + installed->version : "");
}

void KWReactManager::updateBundleIfNeeded(KWReactBundleUpdater::Completion done) {
  auto url = reactManifestURLForMetaVersion(kManifestMetaVersion);
  const auto& bundled = bundledManifest();
  // Here `done` is called before the function returns, whereas the updater may report later;
  // callers must cope with both.
  if (!url || !stream().managerFile()) {
    if (done) done(KWReactBundleUpdater::Outcome::Failed, "no content CDN");
    return;
  }
  const auto key = bundleSigningKey();
  // The callback captures `done` and not the manager, so an outcome that arrives after the manager
  // is destroyed touches nothing of it.
  updater_->update(url->absoluteString(), bundlePaths(),
                   bundled ? KWReactManifest::fromJSON(*bundled) : std::nullopt, key,
                   [done](KWReactBundleUpdater::Outcome outcome, const std::string& reason) {
                     if (outcome == KWReactBundleUpdater::Outcome::Failed)
                       KWLog::KWLogInfoSelf(reactLog(), "updateBundleIfNeeded", KWLogLevelWarning, "%@",
                                            platform::redact(reason));
                     if (done) done(outcome, reason);
                   });
}

platform::URL KWReactManager::jsBundleURLInBundle() const {
  // Made absolute because the configured directory may be relative, as the default is, and a file
  // URL needs a full path.
  const auto path = std::filesystem::absolute(std::filesystem::path(bundleDirectory()) /
                                              (useDevBundle() ? "main.dev.jsbundle" : "main.jsbundle"));
  return *platform::URL::make("file", "", std::nullopt, path.string());
}

platform::URL KWReactManager::bundleURL() const {
  if (runnableInstalledManifest())
    return *platform::URL::make("file", "", std::nullopt,
                                std::filesystem::absolute(bundlePaths().bundle).string());
  return jsBundleURLInBundle();
}

std::shared_ptr<platform::script::ScriptBridge> KWReactManager::makeBridge() {
  auto modules = hooks_.bridgeModules ? hooks_.bridgeModules() : platform::script::ScriptBridgeModules();
  // Recorded before the bridge is created, so that an install landing afterwards gives a different
  // key and leads to a new bridge.
  bridgeSourceKey_ = sourceKey();
  auto bridge = platform::script::ScriptBridge::create(delegate_, std::move(modules));
  // An installed bundle that does not run gives way to the shipped one.
  auto weak = platform::weakSelf(this);
  // Listens to this one bridge as sender. The raw pointer is compared in bridgeDidFail() and not
  // used to reach the bridge, and the weak self lets a late notice find the manager gone.
  failObserver_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::script::ScriptBridge::kDidFailNotification, bridge.get(),
      platform::NotificationCenter::Delivery::mainLoop(),
      [weak, raw = bridge.get()](const platform::Notification&) {
        if (auto self = weak.lock()) self->bridgeDidFail(raw);
      });
  bridge->setLogHandler([](int level, const std::string& text) {
    KWLog::KWLogInfoSelf(reactLog(), "script", level, "%@", platform::redact(text));
  });
  return bridge;
}

// Returns a reference to the member, which replaceBridge() reassigns; a caller that needs the same
// bridge afterwards must copy the pointer.
const std::shared_ptr<platform::script::ScriptBridge>& KWReactManager::reactBridge() {
  if (!bridge_) bridge_ = makeBridge();
  return bridge_;
}

void KWReactManager::replaceBridge() {
  // Assigned before the signal is sent, so a subscriber that calls reactBridge() in its handler
  // gets the new bridge.
  bridge_ = makeBridge();
  didUpdateBridge_.sendNext(rx::Unit());
}

void KWReactManager::reInitViewsIfNeeded() {
  if (!bridge_) return;
  // The installed bundle always has one file name: its manifest tells a
  // newer install from the one running.
  if (bridgeSourceKey_ == sourceKey()) return;
  replaceBridge();
}

void KWReactManager::bridgeDidFail(const platform::script::ScriptBridge* bridge) {
  // A notice from a bridge that has since been replaced must not condemn the bundle now running.
  if (!bridge || bridge != bridge_.get()) return;
  auto installed = runnableInstalledManifest();
  // Falls back only when the failed bridge ran the installed bundle. If the shipped one fails
  // there is nothing to give way to, and replacing it would repeat without end.
  if (!installed || !bridge_->bundleURL() || *bridge_->bundleURL() != bundleURL()) return;
  KWLog::KWLogInfoSelf(reactLog(), "bridgeDidFail", KWLogLevelError, "%@",
                       "the installed bundle " + installed->version + " does not run; the shipped one runs");
  // Must be set before replaceBridge(), whose new bridge asks for its source again and would
  // otherwise get the same broken bundle. It is held in memory, so a new manager tries the bundle
  // again, and an install with another address is not affected.
  failedBundleURL_ = installed->bundleURL;
  replaceBridge();
}

void KWReactManager::didBecomeActive(platform::ui::Application*) {
  updateBundleIfNeeded();
}

bool KWReactManager::handleApplicationDidFinishLaunchingWithOptions(platform::ui::Application*, const json&) {
  reactBridge();
  return true;
}

// The swap waits for the background because a new bridge makes the script views start over;
// didBecomeActive() only fetches.
void KWReactManager::didEnterBackground(platform::ui::Application*) {
  reInitViewsIfNeeded();
}

json KWReactManager::commonProps() const {
  auto theme = KWThemeManager::sharedInstance();
  // Without a theme manager the properties say "dark", the same default the cache name uses.
  const bool light = theme && theme->currentThemeType() == KWThemeTypeLight;
  auto appTheme = currentAppTheme();
  auto language = KWLanguage::sharedInstance();
  return {{"currentUserID", stream().currentUserID()},
          {"region", stream().region()},
          {"lang", language ? language->currentLanguageCode() : std::string()},
          {"isTest", KWInternalSettings::sharedInstance().imServerUseTest()},
          {"theme", light ? "light" : "dark"},
          {"appTheme", appTheme ? appTheme->JSON() : json::object()}};
}

json KWReactManager::initialPropsForGameDetailWithGameID(uint32_t gameID) const {
  json props = commonProps();
  props["gameID"] = gameID;
  if (hooks_.detailConfigURL)
    if (auto url = hooks_.detailConfigURL(gameID)) props["configURL"] = url->absoluteString();
  if (hooks_.detailBundleConfigURL)
    if (auto url = hooks_.detailBundleConfigURL(gameID)) props["bundleConfigURL"] = url->absoluteString();
  return props;
}

json KWReactManager::initialPropsForGameDetailWithDeeplink(const KWPortalPageLink& request) const {
  json props = initialPropsForGameDetailWithGameID(request.gameID);
  // A tab of 0 counts as not named by the link, so the key is left out and the script sees no
  // "tab" at all.
  if (request.tab) props["tab"] = request.tab;
  if (request.moreItem) props["moreItem"] = request.moreItem;
  if (request.tabKey) props["tabKey"] = *request.tabKey;
  if (request.me) props["me"] = request.me != 0;
  return props;
}

// Game 9 without a configuration address, in the light theme (1), gives
// "com.tolvan.quorvalen.portal.9.none.1.v1". Digesting the address means that a game whose address
// changes no longer finds its old entry.
std::string KWReactManager::gameConfigCachePathForID(uint32_t gameID) const {
  const auto& settings = KWInternalSettings::sharedInstance();
  const bool dev = settings.imServerUseTest() || settings.gamesListUseDev();
  std::optional<platform::URL> url = hooks_.detailConfigURL ? hooks_.detailConfigURL(gameID) : std::nullopt;
  auto theme = KWThemeManager::sharedInstance();
  const KWThemeType type = theme ? theme->currentThemeType() : KWThemeTypeDark;
  return std::string(dev ? "com.tolvan.quorvalen.portal.dev." : "com.tolvan.quorvalen.portal.") +
         std::to_string(gameID) + "." + (url ? platform::md5Hex(url->absoluteString()) : kNoConfigURLDigest) +
         "." + std::to_string(type) + ".v1";
}

void KWReactManager::registerGameConfig(const json& config, uint32_t gameID) {
  if (gameID == 0) return;
  auto mapping = KWGameConfig::fromJSON(config);
  // A report that does not map is dropped whole, leaving the earlier configuration in memory and
  // on disk.
  if (!mapping.config) return;
  gameIDToConfig_[gameID] = *mapping.config;
  // Stores the mapped form, not the raw report, under the name that holds for the theme at this
  // moment.
  auto data = KWGameStoreArchive::archive(kGameConfigClass, mapping.config->toJSON());
  if (data && stream().managerFile())
    stream().managerFile()->writeToCache(gameConfigCachePathForID(gameID), *data);
}

// Tries memory, then the cache entry of the current theme, then the shipped file; a source that
// does not map falls through to the next. What is found on disk is not put into memory, so a later
// call may answer differently after a theme change.
std::optional<KWGameConfig> KWReactManager::gameConfigForGameID(uint32_t gameID) const {
  if (auto it = gameIDToConfig_.find(gameID); it != gameIDToConfig_.end()) return it->second;
  if (const auto& files = stream().managerFile()) {
    if (auto data = files->loadFromCache(gameConfigCachePathForID(gameID))) {
      if (auto document = KWGameStoreArchive::unarchive(kGameConfigClass, *data)) {
        auto mapping = KWGameConfig::fromJSON(*document);
        if (mapping.config) return mapping.config;
      }
    }
  }
  if (hooks_.detailBundleConfigURL) {
    if (auto url = hooks_.detailBundleConfigURL(gameID)) {
      std::ifstream in(url->path());
      auto document = in ? json::parse(in, nullptr, false) : json();
      if (!document.is_discarded()) {
        auto mapping = KWGameConfig::fromJSON(document);
        if (mapping.config) return mapping.config;
      }
    }
  }
  return std::nullopt;
}

void KWReactManager::exitModule(const std::string& module) {
  if (hooks_.exitReactModule) hooks_.exitReactModule(module);
}

}  // namespace tolvan
