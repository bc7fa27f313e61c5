// The hub's members that only the app's assembly can define: they name the
// managers of every subsystem (login, settings, root UI, app), so they live
// at the top with KWClientStreamManagers.cpp and are linked only into the app
// and the whole-app tests. The hub's class and the rest of its members are in
// hub.

#include <nlohmann/json.hpp>
#include "store/KWUserManager.h"

#include "app/KWAppFeatures.h"
#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "hub/KWRegionManager.h"
#include "hub/KWSession.h"
#include "net/KWAppManager.h"
#include "net/KWLoginManager.h"
#include "net/MoxRequestID.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/RunLoop.h"
#include "settings/KWSettingsManager.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIUserSources.h"
#include "store/KWUserManager.h"
#include "store/MoxCoreDataStack.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWAnalyticsModels.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

struct SharedHub {
  std::shared_ptr<KWClientStream> hub;
  KWClientStream::Options options;
};

SharedHub& sharedHub() {
  static SharedHub* shared = new SharedHub();  // lives as long as the process
  return *shared;
}

// The region manager's older places in the session's settings store, which
// lives above the hub's lower half.
void bindLegacyRegionSettings(KWClientStream& hub) {
  std::weak_ptr<KWClientStream> weak = hub.weak_from_this();
  KWRegionManager::LegacySettings legacy;
  legacy.read = [weak]() -> nlohmann::json {
    auto self = weak.lock();
    return self ? self->userSpecificSettings() : nlohmann::json::object();
  };
  legacy.remove = [weak](uint64_t userID, const std::vector<std::string>& keys) {
    auto self = weak.lock();
    if (!self || self->currentUserID() != userID || !self->managerSettings()) return;
    for (const auto& key : keys) self->managerSettings()->removeObjectForKey(key);
    self->managerSettings()->save();
  };
  hub.managerRegion()->setLegacySettings(std::move(legacy));
}

}  // namespace

std::shared_ptr<KWClientStream> KWClientStream::create(Options options) {
  static const Assembly kApp{
      &KWClientStream::initializeManagers,
      &KWClientStream::initSessionManagers,
      &KWClientStream::setupAppLaunchForwardDelegate,
      &KWClientStream::registerSessionManagersForLeakCheck,
      &KWClientStream::logoutGuest,
      &KWClientStream::savePreferredLanguage,
      &KWClientStream::reInitSessionRequests,
      &KWClientStream::openMoxStorage,
      &KWClientStream::anyMoxStoresOnDisk,
      &KWClientStream::isMoxMigrationNeeded,
      &KWClientStream::performMoxMigration,
      &KWClientStream::readCurrentMoxUser,
      &KWClientStream::observeMoxUsers,
  };
  return make(std::move(options), &kApp);
}

// A store that cannot be opened for a passing reason (locked, full disk, no
// access) leaves the session without a store; the file is kept as it is.
std::shared_ptr<MoxCoreDataStack> KWClientStream::openMoxStorage(uint64_t userId) {
  auto stack = MoxCoreDataStack::open(static_cast<int64_t>(userId), options_.imServerUseTest,
                                      platform::appPaths().documents(), currentUserIDCell());
  if (!stack.ok()) return nullptr;
  (*stack)->observer();  // made with the store, so that no save goes unreported
  return *stack;
}

bool KWClientStream::anyMoxStoresOnDisk() const {
  return MoxCoreDataStack::anyStoresOnDisk(platform::appPaths().documents());
}

bool KWClientStream::isMoxMigrationNeeded() const {
  return MoxCoreDataStack::isMigrationNeeded(platform::appPaths().documents());
}

void KWClientStream::performMoxMigration() {
  MoxCoreDataStack::performMigrationForPersistentStores(platform::appPaths().documents());
}

std::shared_ptr<KWClientStream> KWClientStream::create() {
  return create(Options());
}

KWClientStream& KWClientStream::sharedInstance() {
  SharedHub& shared = sharedHub();
  if (!shared.hub) shared.hub = create(shared.options);
  return *shared.hub;
}

void KWClientStream::configureSharedInstance(Options options) {
  sharedHub().options = std::move(options);
}

bool KWClientStream::hasSharedInstance() {
  return sharedHub().hub != nullptr;
}

// After the file and region managers and the bus (KWClientStream::initialize).
void KWClientStream::initializeManagers() {
  TOLVAN_ASSERT_MAIN();
  // Every packet header of the process carries the hub's client version.
  setPacketClientVersion(packetClientVersion());
  bindLegacyRegionSettings(*this);
  auto features = makeAppFeatures();
  for (const auto& feature : features) feature->addManagerMakers(managerMakers_);
  initManagers();
  initSessionManagers();
  setupAppLaunchForwardDelegate();

  std::weak_ptr<KWClientStream> weak = weak_from_this();
  KWAnalyticsContext analytics;
  analytics.currentUserID = currentUserIDGetter();
  analytics.region = [weak]() -> std::string {
    auto self = weak.lock();
    return self ? self->region() : std::string("SG");
  };
  // The portal game of the root UI manager's current stack, 0 without one.
  analytics.portalGameID = [weak]() -> uint32_t {
    auto self = weak.lock();
    return self && self->managerUI_ ? self->managerUI_->portalGameID().value_or(0) : 0;
  };
  KWAnalyticsService::initializeSharedInstanceWithDeviceToken(
      managerApp_->uniqueDeviceToken(), options_.analyticsTrackerFactory, std::move(analytics));
  trace("create", "KWAnalyticsService");
  // Each feature's ports and routes, before any screen is made.
  const KWFeatureContext context{weak, *ports_, managerUI_->routes(), currentUserIDGetter()};
  for (const auto& feature : features) feature->install(context);
  // The user navigation reads the signed-in user through the hub and other
  // users' fresh full information through the user manager.
  KWUIUserSources users;
  users.updatedFullInfoUserVMsForUserIDs =
      [weak](const std::vector<uint64_t>& ids) -> rx::Signal<std::vector<std::shared_ptr<KWUserVM>>> {
    auto self = weak.lock();
    if (!self || !self->managerUser())
      return rx::Signal<std::vector<std::shared_ptr<KWUserVM>>>::error(KWErrorUtility::nilResultError());
    return self->managerUser()->updatedInfoUserVMsForUserIDs(KWUserManager::InfoKind::Full, ids);
  };
  users.currentUserVM = [weak]() -> std::shared_ptr<KWUserVM> {
    auto self = weak.lock();
    return self ? self->currentUserVM() : nullptr;
  };
  users.ssoToken = [weak]() -> rx::Signal<std::string> {
    auto self = weak.lock();
    if (!self || !self->managerLogin_)
      return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    return self->managerLogin_->ssoToken();
  };
  managerUI_->setUserSources(std::move(users));
  registerSessionManagersForLeakCheck();
}

void KWClientStream::logoutGuest() {
  managerLogin_->logoutGuest();
}

void KWClientStream::reInitSessionRequests() {
  KWWebService::reInitSessionRequests();
}

void KWClientStream::savePreferredLanguage(const std::string& languageCode) {
  if (!managerSettings_) return;
  managerSettings_->setObject(languageCode, kAppPreferedLanguageCodeKey);
  managerSettings_->saveSettings();
  // The phrases follow the choice at once (an unsupported code is ignored),
  // and so do the screens on the window, where they stand.
  KWLanguage::sharedInstance()->setAppPreferedLanguageCode(languageCode);
  if (managerUI_) managerUI_->redrawInCurrentLanguage();
}

void KWClientStream::launchWithUser() {
  TOLVAN_ASSERT_MAIN();
  if (sessionType() == KWSessionTypeGuest) {
    // A sign-in ends the guest session: what the guest kept for it stays.
    signingIn_ = true;
    managerLogin_->logoutGuest();
    signingIn_ = false;
  }
  if (!session_ && managerLogin_->hasPreviousSession())
    setSession(std::make_shared<KWSessionUser>(managerLogin_->userIdFromSavedCredentials()));
  if (!dynamic_cast<KWSessionUser*>(session_.get())) return;
  if (managerSettings_) {
    const auto& settings = managerSettings_->dictionary();
    auto it = settings.find(kAppPreferedLanguageCodeKey);
    locale_ = it != settings.end() && it->is_string() ? std::optional<std::string>(it->get<std::string>())
                                                      : std::nullopt;
  }
  // The user's stored choice (none: the device's language) before the root
  // screens are built, so they come up in it.
  KWLanguage::sharedInstance()->setAppPreferedLanguageCode(locale_);
  managerUI_->resetRootViewController();
}

void KWClientStream::launchAsGuest() {
  TOLVAN_ASSERT_MAIN();
  setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  managerUI_->resetRootViewController();
}

void KWClientStream::launchWithNoSession() {
  TOLVAN_ASSERT_MAIN();
  setSession(std::make_shared<KWSession>(KWSessionTypeNone));
  managerUI_->resetRootViewController();
}

bool KWClientStream::hasPreviousSession() const {
  return managerLogin_->hasPreviousSession();
}

}  // namespace tolvan
