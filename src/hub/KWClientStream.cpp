#include "hub/KWClientStream.h"

#include <atomic>
#include <charconv>

#include <nlohmann/json.hpp>

#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWNonSessionManager.h"
#include "hub/KWRegionCodes.h"
#include "hub/KWRegionManager.h"
#include "hub/KWSession.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

constexpr const char* kDefaultRegion = "SG";

KWLogSource hubSource(const KWClientStream* hub) {
  return KWLogSource::instance("KWClientStream", hub);
}

}  // namespace

std::shared_ptr<KWClientStream> KWClientStream::make(Options options, const Assembly* assembly) {
  std::shared_ptr<KWClientStream> hub(new KWClientStream(std::move(options)));
  hub->assembly_ = assembly;
  hub->initialize();
  return hub;
}

std::shared_ptr<KWClientStream> KWClientStream::createWithoutManagers(Options options) {
  return make(std::move(options), nullptr);
}

KWClientStream::KWClientStream(Options options) : options_(std::move(options)) {}

KWClientStream::~KWClientStream() {
  currentUserCell_->store(0, std::memory_order_release);
  didSetupUserSession_.sendCompleted();
  didUpdateCurrentUser_.sendCompleted();
  releaseManagers();
  // The web service answers its requests still in flight with the
  // cancellation error when it ends. It ends here, while the hub is whole: a
  // manager a screen still holds falls back to its cache on that error and
  // reads the hub's file manager, which the members' destruction would free
  // first.
  webService_.reset();
}

void KWClientStream::trace(std::string_view event, std::string_view className) const {
  if (options_.trace) options_.trace(event, className);
}

void KWClientStream::initialize() {
  isFreshInstallLaunch_ = !(assembly_ && (this->*assembly_->anyMoxStoresOnDisk)());
  sessionManagers_.clear();
  nonSessionManagers_.clear();
  managerFile_ = std::make_shared<KWFileManager>(platform::weakSelf(this));
  addNonSessionManager(managerFile_, nullptr, "KWFileManager");
  managerRegion_ = std::make_shared<KWRegionManager>(*this, managerFile_);
  trace("create", "KWRegionManager");
  multicastDelegate_.addDelegate(shared_from_this(), rx::Scheduler::main());
  // The hub's own analytics context: its user and region. The assembly adds
  // the device's tracker and the portal game; a hub without managers makes
  // its tracker from the options alone.
  std::weak_ptr<KWClientStream> weak = platform::weakSelf(this);
  KWAnalyticsContext analytics;
  analytics.currentUserID = currentUserIDGetter();
  analytics.region = [weak]() -> std::string {
    auto self = weak.lock();
    return self ? self->region() : std::string("SG");
  };
  analytics_ = std::make_shared<KWAnalyticsService>(nullptr, std::move(analytics));
  if (!assembly_)
    analytics_->setTracker(KWAnalyticsService::makeTracker("", options_.analyticsTrackerFactory));
  if (assembly_) (this->*assembly_->initializeManagers)();
}

std::function<uint64_t()> KWClientStream::currentUserIDGetter() {
  // Readers on other threads must not lock the hub (the last reference could
  // go there) nor read its session while the main loop replaces it.
  return [cell = currentUserIDCell()]() -> uint64_t { return cell->load(std::memory_order_acquire); };
}

void KWClientStream::addManager(const std::shared_ptr<KWManager>& manager) {
  sessionManagers_.push_back({manager->className(), manager, manager});
}

void KWClientStream::addNonSessionManager(const std::shared_ptr<void>& object,
                                          const std::shared_ptr<KWManager>& manager, std::string className) {
  trace("create", className);
  nonSessionManagers_.push_back({std::move(className), object, manager});
}

// --- Session --------------------------------------------------------------

int KWClientStream::sessionType() const {
  return session_ ? session_->type() : KWSessionTypeNone;
}

uint64_t KWClientStream::currentUserID() const {
  auto* user = dynamic_cast<const KWSessionUser*>(session_.get());
  return user ? user->userId() : 0;
}

void KWClientStream::setSession(std::shared_ptr<KWSession> session) {
  TOLVAN_ASSERT_MAIN();
  if (auto* user = dynamic_cast<KWSessionUser*>(session.get())) {
    if (user->userId() == currentUserID()) return;
    session_ = std::move(session);
    currentUserCell_->store(user->userId(), std::memory_order_release);
    moxUserSubscription_.reset();
    moxStorage_ = assembly_ ? (this->*assembly_->openMoxStorage)(user->userId()) : nullptr;
    if (assembly_) (this->*assembly_->observeMoxUsers)();
    reInitSessionManagers();
    allManagersLoaded();
    if (assembly_) (this->*assembly_->readCurrentMoxUser)();
    didSetupUserSession_.sendNext(rx::Unit());
  } else {
    session_ = std::move(session);  // null counts as type 0
    currentUserCell_->store(0, std::memory_order_release);
    moxUserSubscription_.reset();
    moxStorage_.reset();
    reInitSessionManagers();
    allManagersLoaded();
  }
  if (session_) session_->saveToKMStoreWithFileManager(*managerFile_);
}

void KWClientStream::setUpSessionWithUserID(uint64_t userID) {
  TOLVAN_ASSERT_MAIN();
  if (sessionType() == KWSessionTypeGuest && assembly_) {
    // The guest's logout that leads into this sign-in: what a guest kept for
    // after signing in stays.
    signingIn_ = true;
    (this->*assembly_->logoutGuest)();
    signingIn_ = false;
  }
  setSession(std::make_shared<KWSessionUser>(userID));
}

void KWClientStream::reInitSessionManagers() {
  TOLVAN_ASSERT_MAIN();
  // No answer meant for the previous session may reach the new one, and no
  // manager of that session (which a screen may still hold) may hear the
  // new session's packets or write into its store.
  for (const ManagerRef& ref : sessionManagers_) {
    auto manager = ref.manager.lock();
    if (manager && !dynamic_cast<KWNonSessionManager*>(manager.get())) manager->endSession();
  }
  if (assembly_) (this->*assembly_->reInitSessionRequests)();
  setImageMessageParts(nullptr, nullptr);
  initSessionManagers();
  checkNilManagers();
  registerSessionManagersForLeakCheck();
  notify_->notifyDidReInitSessionManagers();
}

void KWClientStream::checkNilManagers() {
  std::string survivors;
  for (const ManagerRef& ref : sessionManagers_) {
    KWLog::KWLogInfoSelf(hubSource(this), "checkNilManagers", KWLogLevelDebug, "Checking :%@", ref.className);
    auto manager = ref.manager.lock();
    if (manager && !dynamic_cast<KWNonSessionManager*>(manager.get()))
      survivors += (survivors.empty() ? "" : ", ") + ref.className;
  }
  if (!survivors.empty())
    KWLog::KWLogInfoSelf(hubSource(this), "checkNilManagers", KWLogLevelWarning, "Non-nil managers :%@",
                         survivors);
  sessionManagers_.clear();
}

void KWClientStream::allManagersLoaded() {
  TOLVAN_ASSERT_MAIN();
  auto announce = [this](const std::vector<ManagerRef>& list) {
    for (const ManagerRef& ref : list) {
      auto manager = ref.manager.lock();
      if (!manager) continue;
      trace("streamDidLoadAllManagers", ref.className);
      manager->streamDidLoadAllManagers();
    }
  };
  // Copies: a manager may change the lists while it is told.
  announce(std::vector<ManagerRef>(sessionManagers_));
  announce(std::vector<ManagerRef>(nonSessionManagers_));
}

// --- Region and language ----------------------------------------------------

std::string KWClientStream::region() const {
  if (auto user = managerRegion_->userRegion()) return *user;
  if (auto server = managerRegion_->serverRegion()) return *server;
  if (options_.deviceCountryCode) {
    if (auto country = options_.deviceCountryCode())
      if (auto region = zubCountryCodeForISOCode(*country)) return *region;
  }
  // The fallback is told once per process, not at every read of the region.
  static std::atomic<bool> told{false};
  if (!told.exchange(true))
    KWLog::KWLogInfoSelf(hubSource(this), "region", KWLogLevelWarning,
                         "No Region Found. Defaulting to SG. This shouldn't happen");
  return kDefaultRegion;
}

std::optional<std::string> KWClientStream::serverRegion() const {
  return managerRegion_->serverRegion();
}

void KWClientStream::reloadRegionForServerRegion(const std::string& isoCountryCode) {
  TOLVAN_ASSERT_MAIN();
  if (managerRegion_->serverRegion()) return;
  auto region = zubCountryCodeForISOCode(isoCountryCode);
  if (!region) return;  // a server outside every region stores nothing, so a later one can
  if (managerRegion_->setServerRegion(*region)) announceRegionChange(*region);
}

void KWClientStream::manuallySetRegion(const std::string& region) {
  TOLVAN_ASSERT_MAIN();
  if (managerRegion_->userRegion() == region) return;
  // Only the seven regions: anything else is refused and announced to nobody.
  if (managerRegion_->setUserRegion(region)) announceRegionChange(region);
}

void KWClientStream::announceRegionChange(const std::string& region) {
  multicastDelegate_.multicast([](KWEvents& l) { l.didChangeRegion(); });
  notify_->notifyDidChangeRegionTo(region);
}

void KWClientStream::setLocale(const std::optional<std::string>& languageCode) {
  TOLVAN_ASSERT_MAIN();
  if (!languageCode) return;
  if (assembly_) (this->*assembly_->savePreferredLanguage)(*languageCode);
  locale_ = languageCode;
}

// --- Store and versions ---------------------------------------------------

// "^tolvan(_test)?-[0-9]+\.db(-shm|-wal)?$" or "^games\.db$", matched by hand.
bool KWClientStream::isOldStoreFileName(const std::string& name) {
  if (name == "games.db") return true;
  std::string_view rest = name;
  auto eat = [&rest](std::string_view prefix) {
    if (!rest.starts_with(prefix)) return false;
    rest.remove_prefix(prefix.size());
    return true;
  };
  if (!eat("tolvan")) return false;
  eat("_test");
  if (!eat("-")) return false;
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (digits == 0) return false;
  rest.remove_prefix(digits);
  if (!eat(".db")) return false;
  return rest.empty() || rest == "-shm" || rest == "-wal";
}

void KWClientStream::clearOldCoreData() {
  std::error_code ec;
  const auto documents = platform::appPaths().documents();
  std::vector<std::filesystem::path> doomed;
  for (std::filesystem::directory_iterator it(documents, ec), end; !ec && it != end; it.increment(ec)) {
    if (isOldStoreFileName(it->path().filename().string())) doomed.push_back(it->path());
  }
  for (const auto& path : doomed) std::filesystem::remove_all(path, ec);
}

bool KWClientStream::hasMigration() const {
  return assembly_ && (this->*assembly_->isMoxMigrationNeeded)();
}

void KWClientStream::performMigration() {
  if (hasMigration()) (this->*assembly_->performMoxMigration)();
}

int64_t KWClientStream::buildVersionFromString(std::string_view shortVersion) {
  int64_t sum = 0;
  int64_t weight = 10000;
  size_t start = 0;
  while (start <= shortVersion.size() && weight > 0) {
    size_t end = shortVersion.find('.', start);
    if (end == std::string_view::npos) end = shortVersion.size();
    const std::string_view part = shortVersion.substr(start, end - start);
    int64_t value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);  // leading digits; else 0
    sum += value * weight;
    weight /= 100;
    start = end + 1;
  }
  return sum;
}

int64_t KWClientStream::buildVersion() {
  if (buildVersion_ == 0) buildVersion_ = buildVersionFromString(options_.shortVersion);
  return buildVersion_;
}

uint32_t KWClientStream::packetClientVersion() {
  return static_cast<uint32_t>(buildVersion()) | 0x10000000u;
}

const std::set<std::string>& KWClientStream::supportedSchemes() {
  static const std::set<std::string> kSchemes{"zub", "tolvan", "tolvankw"};
  return kSchemes;
}

}  // namespace tolvan
