// The hub's members that only the app's assembly can define: they name the
// transports and the lower floors' managers (login, settings, root UI, app)
// and run the features of the app's list, so they live at the top and are
// linked only into the app and the whole-app tests. The hub's class and the
// rest of its members, among them the making of the registered managers
// (hub/KWClientStreamManagers.cpp), are in hub.

#include <nlohmann/json.hpp>

#include "app/KWAppFeatures.h"
#include "app/KWHubWebServiceSession.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWRegionManager.h"
#include "hub/KWSession.h"
#include "net/KWAppManager.h"
#include "net/KWLoginManager.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequestID.h"
#include "net/MoxTCPClient.h"
#include "net/MoxUDPClient.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "settings/KWSettingsManager.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIUserSources.h"
#include "store/KWUserManager.h"
#include "store/MoxCoreDataStack.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWAnalyticsModels.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/KWRemoteLog.h"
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
  std::weak_ptr<KWClientStream> weak = platform::weakSelf(&hub);
  KWRegionManager::LegacySettings legacy;
  legacy.read = [weak]() -> nlohmann::json {
    auto self = weak.lock();
    return self ? self->userSpecificSettings() : nlohmann::json::object();
  };
  legacy.remove = [weak](uint64_t userID, const std::vector<std::string>& keys) {
    auto self = weak.lock();
    if (!self || self->currentUserID() != userID || !self->manager<KWSettingsManager>()) return;
    for (const auto& key : keys) self->manager<KWSettingsManager>()->removeObjectForKey(key);
    self->manager<KWSettingsManager>()->save();
  };
  hub.managerRegion()->setLegacySettings(std::move(legacy));
}

}  // namespace

std::shared_ptr<KWClientStream> KWClientStream::create(Options options) {
  static const Assembly kApp{
      &KWClientStream::initializeManagers,    &KWClientStream::logoutGuest,
      &KWClientStream::savePreferredLanguage, &KWClientStream::reInitSessionRequests,
      &KWClientStream::openMoxStorage,        &KWClientStream::anyMoxStoresOnDisk,
      &KWClientStream::isMoxMigrationNeeded,  &KWClientStream::performMoxMigration,
      &KWClientStream::readCurrentMoxUser,    &KWClientStream::observeMoxUsers,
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

void KWClientStream::initTransports() {
  moxPacketRouter_ = std::make_shared<MoxPacketRouter>();
  trace("create", "MoxPacketRouter");
  moxTCPClient_ = MoxTCPClient::create(moxPacketRouter_, true);
  trace("create", "MoxTCPClient");
  moxNonSessionTCPClient_ = MoxTCPClient::create(moxPacketRouter_, false);
  trace("create", "MoxTCPClient");
  // The router answers reply waits by asking the client whether it is up.
  moxPacketRouter_->setSessionClient(moxTCPClient_);
  moxPacketRouter_->setNonSessionClient(moxNonSessionTCPClient_);
  moxUDPClient_ = MoxUDPClient::create(moxPacketRouter_);
  trace("create", "MoxUDPClient");
  webService_ = std::make_shared<KWWebService>(
      std::make_shared<KWHubWebServiceSession>(platform::weakSelf(this), options_.imServerUseTest));
  trace("create", "KWWebService");
  // It hears the login manager's didLogout on the bus.
  multicastDelegate_.addDelegate(webService_, rx::Scheduler::main());
}

// After the file and region managers and the bus (KWClientStream::initialize).
void KWClientStream::initializeManagers() {
  TOLVAN_ASSERT_MAIN();
  // Every packet header of the process carries the hub's client version.
  setPacketClientVersion(packetClientVersion());
  bindLegacyRegionSettings(*this);
  auto features = makeAppFeatures();
  auto registry = std::make_unique<KWManagerRegistry>();
  for (const auto& feature : features) feature->addManagers(*registry);
  planManagers(std::move(registry));
  initTransports();
  makeLastingManagers();
  remoteLog_ =
      std::make_shared<KWRemoteLog>(manager<KWAppManager>()->uniqueDeviceToken(), currentUserIDGetter());
  trace("create", "KWRemoteLog");
  announceLastingManagers();
  initSessionManagers();

  std::weak_ptr<KWClientStream> weak = platform::weakSelf(this);
  // The hub's analytics (made with its user and region) gets the device's
  // tracker and reads the portal game of the root UI manager's current stack
  // (0 without one).
  analytics_->setTracker(KWAnalyticsService::makeTracker(manager<KWAppManager>()->uniqueDeviceToken(),
                                                         options_.analyticsTrackerFactory));
  analytics_->setPortalGameID([weak]() -> uint32_t {
    auto self = weak.lock();
    return self && self->manager<KWUIManager>() ? self->manager<KWUIManager>()->portalGameID().value_or(0)
                                                : 0;
  });
  trace("create", "KWAnalyticsService");
  // Each feature's ports and routes, before any screen is made.
  // The script host makes its bridges' view managers from the hosted views.
  auto hostedViews = std::make_shared<KWRCTHostedViews>();
  ports_->provide<KWRCTHostedViews>(hostedViews);
  const KWFeatureContext context{weak, *ports_, manager<KWUIManager>()->routes(), *hostedViews,
                                 currentUserIDGetter()};
  for (const auto& feature : features) feature->install(context);
  // The user navigation reads the signed-in user through the hub and other
  // users' fresh full information through the user manager.
  KWUIUserSources users;
  users.updatedFullInfoUserVMsForUserIDs =
      [weak](const std::vector<uint64_t>& ids) -> rx::Signal<std::vector<std::shared_ptr<KWUserVM>>> {
    auto self = weak.lock();
    if (!self || !self->manager<KWUserManager>())
      return rx::Signal<std::vector<std::shared_ptr<KWUserVM>>>::error(KWErrorUtility::nilResultError());
    return self->manager<KWUserManager>()->updatedInfoUserVMsForUserIDs(KWUserManager::InfoKind::Full, ids);
  };
  users.currentUserVM = [weak]() -> std::shared_ptr<KWUserVM> {
    auto self = weak.lock();
    return self ? self->currentUserVM() : nullptr;
  };
  users.ssoToken = [weak]() -> rx::Signal<std::string> {
    auto self = weak.lock();
    if (!self || !self->manager<KWLoginManager>())
      return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    return self->manager<KWLoginManager>()->ssoToken();
  };
  manager<KWUIManager>()->setUserSources(std::move(users));
  registerSessionManagersForLeakCheck();
}

void KWClientStream::logoutGuest() {
  manager<KWLoginManager>()->logoutGuest();
}

void KWClientStream::reInitSessionRequests() {
  KWWebService::reInitSessionRequests();
}

void KWClientStream::savePreferredLanguage(const std::string& languageCode) {
  if (!manager<KWSettingsManager>()) return;
  manager<KWSettingsManager>()->setObject(languageCode, kAppPreferedLanguageCodeKey);
  manager<KWSettingsManager>()->saveSettings();
  // The phrases follow the choice at once (an unsupported code is ignored),
  // and so do the screens on the window, where they stand: this hub's own
  // phrase table when it was handed one, else the app's.
  kwLanguageOf(screenContext())->setAppPreferedLanguageCode(languageCode);
  if (const auto ui = manager<KWUIManager>()) ui->redrawInCurrentLanguage();
}

void KWClientStream::launchWithUser() {
  TOLVAN_ASSERT_MAIN();
  if (sessionType() == KWSessionTypeGuest) {
    // A sign-in ends the guest session: what the guest kept for it stays.
    signingIn_ = true;
    manager<KWLoginManager>()->logoutGuest();
    signingIn_ = false;
  }
  if (!session_ && manager<KWLoginManager>()->hasPreviousSession())
    setSession(std::make_shared<KWSessionUser>(manager<KWLoginManager>()->userIdFromSavedCredentials()));
  if (!dynamic_cast<KWSessionUser*>(session_.get())) return;
  if (manager<KWSettingsManager>()) {
    const auto& settings = manager<KWSettingsManager>()->dictionary();
    auto it = settings.find(kAppPreferedLanguageCodeKey);
    locale_ = it != settings.end() && it->is_string() ? std::optional<std::string>(it->get<std::string>())
                                                      : std::nullopt;
  }
  // The user's stored choice (none: the device's language) before the root
  // screens are built, so they come up in it.
  kwLanguageOf(screenContext())->setAppPreferedLanguageCode(locale_);
  manager<KWUIManager>()->resetRootViewController();
}

void KWClientStream::launchAsGuest() {
  TOLVAN_ASSERT_MAIN();
  setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  manager<KWUIManager>()->resetRootViewController();
}

void KWClientStream::launchWithNoSession() {
  TOLVAN_ASSERT_MAIN();
  setSession(std::make_shared<KWSession>(KWSessionTypeNone));
  manager<KWUIManager>()->resetRootViewController();
}

bool KWClientStream::hasPreviousSession() const {
  return manager<KWLoginManager>()->hasPreviousSession();
}

}  // namespace tolvan
