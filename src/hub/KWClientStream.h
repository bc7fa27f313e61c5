#pragma once
// The hub: one per process in the app (tests make several). It owns the
// messenger transports, the web service, the per-user store, the session,
// the event bus and every manager, makes the managers the features register
// (hub/KWManagerRegistry.h) in the order their needs give, and re-creates the
// session managers on every session change. Main loop only.
//
// The class sits below every subsystem (hub) and names no feature: a manager
// is found by its type (`hub.manager<KWLoginManager>()`), a port by its
// interface (`hub.ports()`). What names the lower floors' classes is the
// app's assembly at the top: create(), sharedInstance(), the launch calls
// and the transports are defined in app/KWClientStreamLaunch.cpp, linked only
// into the app and the whole-app tests. A hub made with
// createWithoutManagers() has its file and region managers and its bus only
// (subsystem tests: hub/testing/KWTestHub.h).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hub/KWEvents.h"
#include "hub/KWNotify.h"
#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"
#include "hub/MulticastDelegate.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "util/KWAnalyticsService.h"
#include "util/KWStream.h"

namespace platform {
class Configuration;
}
namespace platform::store {
class ObjectContext;
}

namespace tolvan {

class KWImageMessageSender;
class KWLanguage;
class KWMessageHistoryPager;
class KWUserVM;
class KWFileManager;
class KWManager;
class KWManagerRegistry;
struct KWManagerPlan;
class KWRegionManager;
class KWRemoteLog;
class KWSession;
class KWThemeManager;
class KWWebService;
class MoxCoreDataStack;
class MoxPacketRouter;
class MoxTCPClient;
class MoxUDPClient;

class KWClientStream : public KWStream, public KWEvents, public std::enable_shared_from_this<KWClientStream> {
 public:
  struct Options {
    // The app's short version ("1.2.3"), the source of buildVersion.
    std::string shortVersion = "1.0.0";
    // The device's country (ISO code), the third choice of region.
    std::function<std::optional<std::string>()> deviceCountryCode;
    // Makes the analytics tracker (the app's: the process's one tracker of
    // the analytics framework); none when empty.
    KWAnalyticsService::TrackerFactory analyticsTrackerFactory;
    // Whether the messenger uses its test servers (store file naming).
    bool imServerUseTest = false;
    // Told of every object the hub creates ("create") and every manager
    // announcement it sends ("streamDidLoadNonSessionManager",
    // "streamDidLoadAllManagers"), with the class name. Tests and benchmarks.
    std::function<void(std::string_view event, std::string_view className)> trace;
    // What this hub's screens are drawn and worded with, handed to them in
    // their KWScreenContext: its own theme manager, phrase table and
    // deployment configuration, so that two hubs in one process (two
    // accounts in a test) each have theirs. A hub handed none, as the app's
    // is, has its screens read the app's (ui/KWScreenLooks.h). Only declared
    // here: the theme and the phrases sit in ui, above the hub.
    std::shared_ptr<KWThemeManager> themes;
    std::shared_ptr<KWLanguage> language;
    std::shared_ptr<const platform::Configuration> configuration;
  };

  // A manager of one of the two lists.
  struct ManagerRef {
    std::string className;
    std::weak_ptr<void> object;
    std::weak_ptr<KWManager> manager;  // empty for objects that are no KWManager
  };

  // Builds a hub with all its transports and managers (defined at the top,
  // app/KWClientStreamLaunch.cpp).
  static std::shared_ptr<KWClientStream> create(Options options);
  static std::shared_ptr<KWClientStream> create();
  // The process's hub, created on first use with the options given to
  // configureSharedInstance (or the defaults). Also defined at the top: code
  // below it reaches the hub through its manager's stream().
  static KWClientStream& sharedInstance();
  static void configureSharedInstance(Options options);
  static bool hasSharedInstance();
  // A hub without transports and managers: the file and region managers and
  // the bus only. Session changes, region and language work as in the app;
  // no manager is made. For tests below the top.
  static std::shared_ptr<KWClientStream> createWithoutManagers(Options options);
  // The same with the managers of `registry` made as the app makes its own
  // (hub/KWClientStreamManagers.cpp): a subsystem's tests with its feature's
  // registrations and fakes of the ports they need.
  static std::shared_ptr<KWClientStream> createWithManagers(Options options,
                                                            std::unique_ptr<KWManagerRegistry> registry);

  ~KWClientStream() override;
  KWClientStream(const KWClientStream&) = delete;
  KWClientStream& operator=(const KWClientStream&) = delete;

  // --- Session ------------------------------------------------------------
  const std::shared_ptr<KWSession>& session() const { return session_; }
  void setSession(std::shared_ptr<KWSession> session);
  // After a successful login; a guest session is logged out first.
  void setUpSessionWithUserID(uint64_t userID);
  // The launch sequence (the top): they call the login, settings and root UI managers.
  void launchWithUser();
  void launchAsGuest();
  void launchWithNoSession();
  bool hasPreviousSession() const;
  // 0 none, 1 user, 2 guest.
  int sessionType() const;
  // True while a guest session ends because a user signs in.
  bool isSigningIn() const { return signingIn_; }
  uint64_t currentUserID() const override;
  const std::shared_ptr<MoxCoreDataStack>& moxStorage() const { return moxStorage_; }
  // One value each time a user session has been set up.
  rx::Signal<rx::Unit> didSetupUserSession() const { return didSetupUserSession_.signal(); }
  rx::Signal<rx::Unit> didUpdateCurrentUser() const { return didUpdateCurrentUser_.signal(); }
  // The current user's view model, rebuilt when the user changes; null
  // without a signed-in user (app/KWClientStreamUser.cpp).
  std::shared_ptr<KWUserVM> currentUserVM();
  // The store's contexts; null without a user session.
  std::shared_ptr<platform::store::ObjectContext> moxMainContext() const;
  // The settings manager's whole store (an empty map without one).
  nlohmann::json userSpecificSettings() const;
  std::shared_ptr<platform::store::ObjectContext> moxPrivateContext() const;
  bool isFreshInstallLaunch() const { return isFreshInstallLaunch_; }

  void reInitSessionManagers();
  void allManagersLoaded();
  const std::vector<ManagerRef>& sessionManagers() const { return sessionManagers_; }
  const std::vector<ManagerRef>& nonSessionManagers() const { return nonSessionManagers_; }

  // --- Region and language ------------------------------------------------
  // User region, else server region, else the device country's region, else "SG".
  std::string region() const override;
  std::optional<std::string> serverRegion() const;
  void reloadRegionForServerRegion(const std::string& isoCountryCode);
  void manuallySetRegion(const std::string& region);
  const std::optional<std::string>& locale() const { return locale_; }
  void setLocale(const std::optional<std::string>& languageCode);

  // --- Store and versions ---------------------------------------------------
  // Deletes store files of the older naming scheme from the documents area.
  void clearOldCoreData();
  // Whether a file name is one of those older store files.
  static bool isOldStoreFileName(const std::string& name);
  bool hasMigration() const;
  // Off the main loop, while the migration screen shows.
  void performMigration();
  int64_t buildVersion();
  uint32_t packetClientVersion();
  // major * 10000 + minor * 100 + patch; missing or non-numeric parts count 0.
  static int64_t buildVersionFromString(std::string_view shortVersion);

  static std::string zubURLScheme() { return "zub"; }
  static const std::set<std::string>& supportedSchemes();

  // --- Bus, transports, managers --------------------------------------------
  MulticastDelegate<KWEvents>& multicastDelegate() { return multicastDelegate_; }
  // This hub's session notifications (logout, region, games, red dots,
  // screens of its window); lives as long as the hub.
  const std::shared_ptr<KWNotify>& notify() const { return notify_; }
  // This hub's analytics: every record carries this hub's user, region and
  // portal game. A service without a tracker records nothing.
  const std::shared_ptr<KWAnalyticsService>& analytics() const { return analytics_; }
  // The theme manager, phrase table and configuration of this hub's screens
  // (Options); null when the hub was made without them (a subsystem's test).
  const std::shared_ptr<KWThemeManager>& themes() const { return options_.themes; }
  const std::shared_ptr<KWLanguage>& language() const { return options_.language; }
  const std::shared_ptr<const platform::Configuration>& configuration() const {
    return options_.configuration;
  }
  const std::shared_ptr<MoxPacketRouter>& moxPacketRouter() const { return moxPacketRouter_; }
  const std::shared_ptr<MoxTCPClient>& moxTCPClient() const { return moxTCPClient_; }
  const std::shared_ptr<MoxTCPClient>& moxNonSessionTCPClient() const { return moxNonSessionTCPClient_; }
  const std::shared_ptr<MoxUDPClient>& moxUDPClient() const { return moxUDPClient_; }
  const std::shared_ptr<KWWebService>& webService() const { return webService_; }
  const std::shared_ptr<KWRemoteLog>& remoteLog() const { return remoteLog_; }
  const std::shared_ptr<KWFileManager>& managerFile() const { return managerFile_; }
  const std::shared_ptr<KWRegionManager>& managerRegion() const { return managerRegion_; }
  // The manager of that class its feature registered, of the session of the
  // moment for a session manager; null when no feature registered one.
  template <class Manager>
  std::shared_ptr<Manager> manager() const {
    return ports_->find<Manager>();
  }
  // History pages and image messages of the session's chats, beside the chat manager.
  const std::shared_ptr<KWMessageHistoryPager>& messageHistoryPager() const { return messageHistoryPager_; }
  const std::shared_ptr<KWImageMessageSender>& imageMessageSender() const { return imageMessageSender_; }
  // Set by the chat feature with each session's chat manager; a new session
  // starts without them.
  void setImageMessageParts(std::shared_ptr<KWMessageHistoryPager> pager,
                            std::shared_ptr<KWImageMessageSender> sender) {
    messageHistoryPager_ = std::move(pager);
    imageMessageSender_ = std::move(sender);
  }

  const Options& options() const { return options_; }
  // The current user id, safe to call from any thread: it reads a cell the
  // main loop updates, never the session (0 once the hub is gone).
  std::function<uint64_t()> currentUserIDGetter();

  // The ports the features provide on this hub (hub/KWPorts.h), and the
  // context a screen of this hub is made with (hub/KWScreenContext.h).
  KWPorts& ports() { return *ports_; }
  const KWPorts& ports() const { return *ports_; }
  KWScreenContext screenContext() { return KWScreenContext(platform::weakSelf(this), ports_); }

 private:
  // The steps that name managers of every subsystem. The app's assembly
  // (app/KWClientStreamLaunch.cpp) fills them with members defined at the
  // top, so nothing below the top refers to them by name; a hub made without
  // managers has none.
  struct Assembly {
    void (KWClientStream::*initializeManagers)();
    void (KWClientStream::*logoutGuest)();
    void (KWClientStream::*savePreferredLanguage)(const std::string& languageCode);
    void (KWClientStream::*reInitSessionRequests)();
    // The messenger store lives above this half: opening a user's store and
    // the launch-time checks over every store file.
    std::shared_ptr<MoxCoreDataStack> (KWClientStream::*openMoxStorage)(uint64_t userId);
    bool (KWClientStream::*anyMoxStoresOnDisk)() const;
    bool (KWClientStream::*isMoxMigrationNeeded)() const;
    void (KWClientStream::*performMoxMigration)();
    // Reads the current user's record once a user session is set up, so
    // that it and its buddy list exist before anyone asks.
    void (KWClientStream::*readCurrentMoxUser)();
    void (KWClientStream::*observeMoxUsers)();
  };
  static std::shared_ptr<KWClientStream> make(Options options, const Assembly* assembly);

  explicit KWClientStream(Options options);
  void initialize();
  // Assembly steps (app/KWClientStreamLaunch.cpp).
  void initializeManagers();
  void logoutGuest();
  void savePreferredLanguage(const std::string& languageCode);
  void reInitSessionRequests();
  std::shared_ptr<MoxCoreDataStack> openMoxStorage(uint64_t userId);
  bool anyMoxStoresOnDisk() const;
  bool isMoxMigrationNeeded() const;
  void performMoxMigration();
  void readCurrentMoxUser();
  // Follows the store's user changes: the current user's view model and
  // didUpdateCurrentUser.
  void observeMoxUsers();
  void trace(std::string_view event, std::string_view className) const;
  void addManager(const std::shared_ptr<KWManager>& manager);
  void addNonSessionManager(const std::shared_ptr<void>& object, const std::shared_ptr<KWManager>& manager,
                            std::string className);
  // The transports and the web service (the assembly, KWClientStreamLaunch.cpp).
  void initTransports();
  // The registered managers (hub/KWClientStreamManagers.cpp): the plan of
  // their order (a fault stops the start), the lasting ones, their load
  // announcement, and each session's.
  void planManagers(std::unique_ptr<KWManagerRegistry> registry);
  void makeLastingManagers();
  void announceLastingManagers();
  void initSessionManagers();
  void registerSessionManagersForLeakCheck();
  void checkNilManagers();
  // In the destructor: every registered manager leaves the ports.
  void releaseManagers();
  void announceRegionChange(const std::string& region);
  // The signed-in user's id (0 for none) as the session changes, published
  // for readers on other threads (the store's writer queue).
  std::shared_ptr<const std::atomic<uint64_t>> currentUserIDCell() const { return currentUserCell_; }

  Options options_;
  const Assembly* assembly_ = nullptr;
  std::shared_ptr<KWSession> session_;
  std::shared_ptr<std::atomic<uint64_t>> currentUserCell_ = std::make_shared<std::atomic<uint64_t>>(0);
  bool isFreshInstallLaunch_ = false;
  bool signingIn_ = false;
  int64_t buildVersion_ = 0;
  std::optional<std::string> locale_;
  std::vector<ManagerRef> sessionManagers_;
  std::vector<ManagerRef> nonSessionManagers_;
  MulticastDelegate<KWEvents> multicastDelegate_;
  std::shared_ptr<KWNotify> notify_ = std::make_shared<KWNotify>();
  std::shared_ptr<KWAnalyticsService> analytics_;
  rx::Subject<rx::Unit> didSetupUserSession_;
  rx::Subject<rx::Unit> didUpdateCurrentUser_;
  std::shared_ptr<MoxCoreDataStack> moxStorage_;
  std::shared_ptr<KWUserVM> currentUserVM_;
  platform::Subscription moxUserSubscription_;
  std::shared_ptr<MoxPacketRouter> moxPacketRouter_;
  std::shared_ptr<MoxTCPClient> moxTCPClient_;
  std::shared_ptr<MoxTCPClient> moxNonSessionTCPClient_;
  std::shared_ptr<MoxUDPClient> moxUDPClient_;
  std::shared_ptr<KWWebService> webService_;
  std::shared_ptr<KWRemoteLog> remoteLog_;
  std::shared_ptr<KWFileManager> managerFile_;
  std::shared_ptr<KWRegionManager> managerRegion_;
  std::shared_ptr<KWMessageHistoryPager> messageHistoryPager_;
  std::shared_ptr<KWImageMessageSender> imageMessageSender_;
  // The ports, and every manager by its type and by the ports it provides.
  std::shared_ptr<KWPorts> ports_ = std::make_shared<KWPorts>();
  // The features' registrations in the order they are made.
  std::unique_ptr<KWManagerPlan> plan_;
  std::unique_ptr<KWManagerRegistry> registry_;
};

}  // namespace tolvan
