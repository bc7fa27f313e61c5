/*
 * Moves banner data in two stages: the host downloads configs and pictures, which go to disk, and
 * a later showing opportunity picks from what is already stored. Both kinds, splash and pop-up,
 * run through the same helpers, told apart by a popup flag. loadStored ties the state in memory to
 * a file name built from region and test switches, so it has to run before that state is read or
 * refreshed. A banner is due when its config, time window, cooldown and picture all agree; its
 * date then goes to its own store, which later launches read.
 */
#include "deeplink/KWFullBannerManager.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "deeplink/KWBannerHost.h"
#include "hub/KWClientStream.h"
#include "hub/KWLinkPolicy.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

constexpr const char* kImageFolder = "KWBannerImageCache";

std::string lowerRegion(const KWClientStream& stream) {
  std::string region = stream.region();
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(region.begin(), region.end(), region.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return region;
}

bool splashUseTest() {
  auto& settings = KWInternalSettings::sharedInstance();
  return settings.fullBannerUseTest() || settings.imServerUseTest();
}
bool popupUseTest() {
  auto& settings = KWInternalSettings::sharedInstance();
  return settings.popupBannerUseTest() || settings.imServerUseTest();
}

// Hashing the address gives a file name without slashes or other characters a path could not
// carry. The two prefixes keep splash and pop-up dates apart even when both kinds use the same
// picture address.
std::filesystem::path lastSeenStorePath(const std::string& bannerURL, bool popup) {
  const std::string name = popup ? "com.tolvan.quorvalen.kPopupBannerLastSeenStore_"
                                 : "com.tolvan.quorvalen.kBannerLastSeenStore_";
  return platform::appPaths().documents() / (name + platform::md5Hex(bannerURL));
}

std::filesystem::path imagePath(const std::string& bannerURL) {
  return platform::appPaths().documents() / kImageFolder / platform::md5Hex(bannerURL);
}

// A stored JSON object, or an empty one when missing or unreadable.
nlohmann::json readStore(const std::optional<platform::Bytes>& bytes) {
  if (!bytes) return nlohmann::json::object();
  // The last argument turns parse exceptions off: broken text gives a discarded value, which is
  // not an object and so ends as an empty one, as does a stored array or number.
  auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  return json.is_object() ? json : nlohmann::json::object();
}

KWLogSource fullBannerManagerLogSource() {
  return KWLogSource::ofClass("KWFullBannerManager");
}

void logWarn(std::string_view selector, std::string_view message) {
  KWLog::KWLogInfoSelf(fullBannerManagerLogSource(), selector, KWLogLevelWarning, message);
}

// Wall-clock time, because last-seen dates are written to disk and compared again in later
// launches.
double nowSeconds() {
  return platform::clock().secondsSince1970();
}

}  // namespace

// State per kind plus the picture downloads they share. The fields of a Kind belong to its
// storeName and are replaced together when that name changes.
struct KWFullBannerManager::Stored {
  struct Kind {
    std::string storeName;  // the stored copy the config was read from
    double fetchedAt = -1;  // when this run last downloaded it; -1: never
    bool inFlight = false;
  };
  Kind splash, popup;
  std::optional<KWFullBannerConfig> splashConfig;
  std::optional<KWPopupBannerConfig> popupConfig;
  // Addresses being downloaded or still being written; one set serves both kinds, so a picture
  // they share is fetched once.
  std::set<std::string> imagesInFlight;
};

KWFullBannerManager::KWFullBannerManager(KWClientStream& stream)
    : KWManager(stream, "KWFullBannerManager"), stored_(std::make_unique<Stored>()) {}
// Defined here, where Stored is complete, since the unique_ptr in the header cannot delete an
// incomplete type.
KWFullBannerManager::~KWFullBannerManager() = default;

void KWFullBannerManager::setHost(std::shared_ptr<KWBannerHost> host) {
  host_ = std::move(host);
}

// With region "SG" and a test switch on, this gives "/zub_dev/ad_banner/splash_banner_sg.json".
std::string KWFullBannerManager::bannerConfigPathForCurrentEnv() const {
  return std::string(splashUseTest() ? "/zub_dev" : "/zub") + "/ad_banner/splash_banner_" +
         lowerRegion(stream()) + ".json";
}
std::string KWFullBannerManager::popupBannerConfigPathForCurrentEnv() const {
  return std::string(popupUseTest() ? "/zub_dev" : "/zub") + "/ad_banner/popup_banner_" +
         lowerRegion(stream()) + ".json";
}
// The ".dev" part gives test copies their own file, so flipping a switch changes the name and
// makes loadStored read the other copy.
std::string KWFullBannerManager::bannerConfigStorePathForCurrentEnv() const {
  return "com.quorvalen.fullbanner_" + lowerRegion(stream()) + (splashUseTest() ? ".dev.v4" : ".v4");
}
std::string KWFullBannerManager::popupBannerConfigStorePathForCurrentEnv() const {
  return "com.quorvalen.popupbanner_" + lowerRegion(stream()) + (popupUseTest() ? ".dev.v1" : ".v1");
}

std::optional<std::filesystem::path> KWFullBannerManager::imagePathForBannerURL(
    const std::string& bannerURL) const {
  auto path = imagePath(bannerURL);
  std::error_code ec;
  // The empty address is ruled out explicitly because it hashes to a valid file name too. The
  // error_code overload makes a failed look-up count as no picture instead of throwing.
  if (bannerURL.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

std::optional<std::string> KWFullBannerManager::tapTarget(const std::string& deeplinkURL,
                                                          const std::string& redirectURL) {
  // The choice falls before the policy check, so a refused deep link yields nothing even when a
  // web link is present.
  const std::string& target = deeplinkURL.empty() ? redirectURL : deeplinkURL;
  if (target.empty()) return std::nullopt;
  if (KWLinkPolicy::classify(target) == KWLinkPolicy::Target::Refused) {
    logWarn("banner", "banner link refused");
    return std::nullopt;
  }
  return target;
}

// --- Stored files ---------------------------------------------------------------------------

void KWFullBannerManager::loadStored(bool popup) {
  auto& kind = popup ? stored_->popup : stored_->splash;
  const std::string name =
      popup ? popupBannerConfigStorePathForCurrentEnv() : bannerConfigStorePathForCurrentEnv();
  // The name starts empty, so the first call always reads the disk. Later calls with the same name
  // keep the config in memory and its fetch time.
  if (kind.storeName == name) return;
  // A region or environment switch: another file, not yet fetched in this run.
  kind = {name, -1, false};
  const auto json = readStore(readFile(platform::appPaths().caches() / name));
  if (popup) {
    auto config = KWPopupBannerConfig::fromJSON(json);
    stored_->popupConfig = config ? std::optional(config.value()) : std::nullopt;
  } else {
    auto config = KWFullBannerConfig::fromJSON(json);
    stored_->splashConfig = config ? std::optional(config.value()) : std::nullopt;
  }
  // An empty object maps to an empty config; only a real file counts.
  if (json.empty()) {
    if (popup) {
      stored_->popupConfig.reset();
    } else {
      stored_->splashConfig.reset();
    }
  }
}

// The reference points into stored_, so its content changes with the next region switch or
// finished refresh; copy it to keep it across either.
const std::optional<KWFullBannerConfig>& KWFullBannerManager::cachedConfig() {
  loadStored(false);
  return stored_->splashConfig;
}
const std::optional<KWPopupBannerConfig>& KWFullBannerManager::cachedPopupConfig() {
  loadStored(true);
  return stored_->popupConfig;
}

void KWFullBannerManager::refreshConfigs() {
  refresh(false);
  refresh(true);
}

void KWFullBannerManager::refresh(bool popup) {
  if (!host_) return;
  // Must come before the checks below: after a region switch it clears inFlight and fetchedAt, so
  // the old region's fetch does not hold back the new one.
  loadStored(popup);
  auto& kind = popup ? stored_->popup : stored_->splash;
  if (kind.inFlight) return;
  // For a download at 1000 with the timeout of 300, a call at 1299 returns here and one at 1300
  // fetches again. The -1 of a kind not yet fetched skips the test.
  if (kind.fetchedAt >= 0 && nowSeconds() - kind.fetchedAt < kConfigTimeout) return;
  kind.inFlight = true;
  // Copied for the reply, which uses it both to recognise a stale answer and to write to the file
  // the request was made for.
  const std::string storeName = kind.storeName;
  auto weak = platform::weakSelf(this);
  host_->fetchBannerFile(popup ? popupBannerConfigPathForCurrentEnv() : bannerConfigPathForCurrentEnv(),
                         [weak, popup, storeName](std::optional<nlohmann::json> json) {
                           auto self = weak.lock();
                           if (!self) return;
                           auto& kind = popup ? self->stored_->popup : self->stored_->splash;
                           // inFlight is left alone on this path, as it now belongs to the new
                           // name's own fetch.
                           if (kind.storeName != storeName) return;  // the region changed meanwhile
                           kind.inFlight = false;
                           // fetchedAt stays unchanged here and on a rejected file, so the next
                           // refresh asks again without waiting for the timeout.
                           if (!json) return;  // keep the stored copy
                           std::vector<std::string> images;
                           if (popup) {
                             auto config = KWPopupBannerConfig::fromJSON(*json);
                             if (!config) {
                               logWarn("banner", "pop-up banner file rejected");
                               return;
                             }
                             for (const auto& item : config.value().itemArr) images.push_back(item.bannerURL);
                             self->stored_->popupConfig = config.value();
                           } else {
                             auto config = KWFullBannerConfig::fromJSON(*json);
                             if (!config) {
                               logWarn("banner", "splash banner file rejected");
                               return;
                             }
                             for (const auto& item : config.value().banners) images.push_back(item.bannerURL);
                             self->stored_->splashConfig = config.value();
                           }
                           kind.fetchedAt = nowSeconds();
                           // The JSON is stored as received rather than rebuilt from the config,
                           // so loadStored parses it with the same fromJSON.
                           const auto text = json->dump();
                           self->writeFile(platform::appPaths().caches() / storeName,
                                           platform::Bytes(text.begin(), text.end()));
                           // Runs after the new config is in place; stored pictures and repeated
                           // addresses are dropped inside the call.
                           for (const auto& url : images) self->downloadAndSaveBanner(url);
                         });
}

void KWFullBannerManager::downloadAndSaveBanner(const std::string& bannerURL) {
  if (!host_ || imagePathForBannerURL(bannerURL) || stored_->imagesInFlight.count(bannerURL)) return;
  // Pictures come over https only: a plain or odd address is never fetched,
  // so its banner is never due.
  auto url = platform::URL::parse(bannerURL);
  if (!url || url->scheme() != "https" || url->host().empty()) return;
  stored_->imagesInFlight.insert(bannerURL);
  auto weak = platform::weakSelf(this);
  host_->fetchBannerImage(bannerURL, [weak, bannerURL](std::optional<platform::Bytes> bytes) {
    auto self = weak.lock();
    if (!self) return;
    if (!bytes || bytes->empty()) {
      // Without this the address would count as in flight for the rest of the run and never be
      // fetched again.
      self->stored_->imagesInFlight.erase(bannerURL);
      return;  // tried again at the next evaluation
    }
    // Still in flight until it is on disk, so no second download starts.
    self->writeFile(imagePath(bannerURL), std::move(*bytes), [weak, bannerURL] {
      // Locked anew because the write may end after the manager is gone. A failed write clears the
      // entry too, so the missing picture can be downloaded again.
      if (auto me = weak.lock()) me->stored_->imagesInFlight.erase(bannerURL);
    });
  });
}

// --- Last seen ------------------------------------------------------------------------------

std::optional<double> KWFullBannerManager::lastSeen(const std::string& bannerURL, bool popup) {
  auto& memo = popup ? popupLastSeen_ : lastSeen_;
  // The memo answers for whichever banner is asked about, and a date read from disk fills it as
  // well. If the first item judged has a stored date, the items after it are measured against that
  // date, not their own.
  if (memo) return memo;
  const auto store = readStore(readFile(lastSeenStorePath(bannerURL, popup)));
  auto it = store.find(popup ? "popupLastSeen" : "lastSeen");
  if (it != store.end() && it->is_number()) memo = it->get<double>();
  return memo;
}

void KWFullBannerManager::setLastSeen(double date, const std::string& bannerURL, bool popup) {
  (popup ? popupLastSeen_ : lastSeen_) = date;
  const auto path = lastSeenStorePath(bannerURL, popup);
  // Read, changed and written back, so other keys in the store survive.
  auto store = readStore(readFile(path));
  store[popup ? "popupLastSeen" : "lastSeen"] = date;
  const auto text = store.dump();
  writeFile(path, platform::Bytes(text.begin(), text.end()));
}

// Files go through the file manager's write queue, off the main loop and in
// the order asked; reads wait for the writes queued before them. `done` runs
// on the main loop once the file is written (or the write failed, which the
// file manager logs).
void KWFullBannerManager::writeFile(const std::filesystem::path& path, platform::Bytes bytes,
                                    std::function<void()> done) {
  if (auto files = stream().managerFile()) {
    files->writeToFullPath(path, std::move(bytes), [done = std::move(done)] {
      // The callback is optional, so an empty one is skipped; calling an empty std::function would
      // throw.
      if (done) platform::dispatchMain(done);
    });
    return;
  }
  // Without a file manager the write happens right here, and done runs before writeFile returns.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (!platform::writeFileAtomically(path, std::span<const uint8_t>(bytes)))
    logWarn("banner", "file not stored");
  if (done) done();
}

std::optional<platform::Bytes> KWFullBannerManager::readFile(const std::filesystem::path& path) {
  if (auto files = stream().managerFile()) return files->loadFromFullPath(path);
  auto bytes = platform::readFile(path);
  return bytes ? std::optional(std::move(bytes.value())) : std::nullopt;
}

// --- Choosing and presenting ------------------------------------------------------------------

bool KWFullBannerManager::shouldShowItem(const KWBannerItemBase& item, bool popup, double now) {
  // The order matters: the picture is checked last, so only enabled items inside their window and
  // past their cooldown start a download.
  if (!item.iOSEnabled()) return false;
  KWLog::KWLogInfoSelf(fullBannerManagerLogSource(), "shouldShowItem:", KWLogLevelInfo,
                       "start = %@\nend = %@", item.startTime.value_or(0), item.endTime.value_or(0));
  if (!item.isInWindow(now)) return false;
  // The bound is exclusive: last seen at 400 with a cooldown of 600, an item is held back at 999
  // and passes at 1000. No date at all means no cooldown.
  if (auto last = lastSeen(item.bannerURL, popup); last && now - *last < item.cooldown) return false;
  if (!imagePathForBannerURL(item.bannerURL)) {
    // The banner misses this opportunity and becomes eligible at a later one, once the picture is
    // on disk.
    downloadAndSaveBanner(item.bannerURL);
    return false;
  }
  return true;
}

bool KWFullBannerManager::presentFullBanner() {
  if (!host_ || disableShowBanner_ || !host_->isAtPortalHome()) return false;
  // The stored copy decides; the refresh serves the next opportunity.
  const auto config = cachedConfig();
  refresh(false);
  if (!config || !config->enabled) return false;
  const double now = nowSeconds();
  // The first due item in file order wins; later ones are still judged but cannot replace it.
  std::optional<KWFullBannerItem> chosen;
  for (const auto& item : config->banners) {
    // Every item is judged, so the pictures of all of them get fetched.
    if (shouldShowItem(item, false, now) && !chosen) chosen = item;
  }
  if (!chosen) return false;
  // Recorded before the host is called, so anything that evaluates banners again during the call
  // already sees this showing.
  setLastSeen(now, chosen->bannerURL, false);
  host_->navigateToFullBanner(*chosen);
  return true;
}

bool KWFullBannerManager::presentPopupItemIfNeeded() {
  if (!host_ || disableShowBanner_ || !host_->isAtPortalHome()) return false;
  // A copy, not a reference, because the refresh on the next line may replace the stored config
  // while this one is being walked.
  const auto config = cachedPopupConfig();
  refresh(true);
  if (!config) return false;
  const double now = nowSeconds();
  const uint32_t game = host_->portalGameID();
  std::optional<KWPopupBannerItem> chosen;
  for (const auto& item : config->itemArr) {
    // The game is tested after the picture, so pictures of other games' banners are stored too.
    if (shouldShowItem(item, true, now) && item.containsGameID(game) && !chosen) chosen = item;
  }
  if (!chosen) return false;
  setLastSeen(now, chosen->bannerURL, true);
  host_->presentPopupBanner(*chosen);
  return true;
}

bool KWFullBannerManager::appLaunchHandleShowingBanner() {
  // The short circuit means a pop-up is considered only when no splash banner was shown.
  return presentFullBanner() || presentPopupItemIfNeeded();
}

std::optional<rx::Signal<rx::Unit>> KWFullBannerManager::appLaunchHandleRemoveBanners() {
  // Set before the host check, so banners stay disabled even when there is no host to remove them;
  // the caller then gets a signal that is already complete.
  disableShowBanner_ = true;
  if (!host_) return rx::Signal<rx::Unit>::just(rx::Unit{});
  return host_->removeAllBanners();
}

void KWFullBannerManager::didEnterBackground(Application*) {
  // Both kinds are refreshed here, subject to the same timeout, so newer files can be ready for
  // the next showing.
  refreshConfigs();
}

void KWFullBannerManager::didChangeGame() {
  // Clearing the memos makes lastSeen read the per-banner stores again, so the banner just shown
  // keeps its cooldown while others are judged by their own dates.
  lastSeen_.reset();
  popupLastSeen_.reset();
  presentPopupItemIfNeeded();
}

}  // namespace tolvan
