#include "hub/KWClientStream.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <typeindex>

#include <gtest/gtest.h>

#include "app/KWAppFeatures.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "config/KWSitesManager.h"
#include "config/ports/KWSitesCachingRules.h"
#include "contacts/KWBuddyManager.h"
#include "contacts/KWTagManager.h"
#include "deeplink/KWAppLaunchNavigationManager.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "games/KWGameManager.h"
#include "games/ports/KWRecentGames.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWNotify.h"
#include "hub/KWSession.h"
#include "net/KWAppManager.h"
#include "net/KWLoginManager.h"
#include "net/KWLoginToken.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequestID.h"
#include "net/MoxSyncReaders.h"
#include "net/ports/KWSessionKeys.h"
#include "net/stats/KWStatsManager.h"
#include "platform/foundation/AppPaths.h"
#include "platform/testing/PlatformTest.h"
#include "ports/KWPortalPlayers.h"
#include "ports/KWProfileScreens.h"
#include "profiles/screens/KWProfileScreenServices.h"
#include "rx/SignalTesting.h"
#include "settings/KWUserSettingManager.h"
#include "settings/ports/KWNotificationSettings.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "store/KWUserManager.h"
#include "store/KWViewModelServices.h"
#include "store/MoxCoreDataStack.h"
#include "store/ports/KWFacebookLink.h"
#include "ui/language/KWLanguage.h"
#include "ui/ports/KWNavigator.h"
#include "ui/screens/KWAvatarView.h"
#include "web/KWSitesCaching.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

// The orders the app's features give: the hub makes, traces, lists and
// announces its managers in the order of their needs (and otherwise of the
// feature list), which the app's own registrations determine.
struct AppOrder {
  std::vector<std::string> lasting;        // with the file manager the hub makes first
  std::vector<std::string> listedLasting;  // without the plain objects beside the managers
  std::vector<std::string> session;
  std::vector<std::string> listedSession;
};

AppOrder appOrder() {
  KWManagerRegistry registry;
  for (const auto& feature : makeAppFeatures()) feature->addManagers(registry);
  const KWManagerPlan plan = registry.plan();
  EXPECT_FALSE(plan.fault) << plan.fault.value_or("");
  AppOrder order;
  order.lasting.push_back("KWFileManager");
  order.listedLasting.push_back("KWFileManager");
  for (const auto* r : plan.lasting) {
    order.lasting.push_back(r->className);
    if (r->listed) order.listedLasting.push_back(r->className);
  }
  for (const auto* r : plan.session) {
    order.session.push_back(r->className);
    if (r->listed) order.listedSession.push_back(r->className);
  }
  return order;
}

const AppOrder& kOrder() {
  static const AppOrder order = appOrder();
  return order;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> withoutNonManagers(std::vector<std::string> names) {
  std::erase_if(names, [](const std::string& n) { return n == "KWFileManager"; });
  return names;
}

class KWClientStreamTest : public platform::testing::PlatformTest {
 protected:
  struct Event {
    std::string event;
    std::string className;
  };

  std::shared_ptr<KWClientStream> makeHub(KWClientStream::Options options = KWClientStream::Options()) {
    options.trace = [this](std::string_view event, std::string_view name) {
      events.push_back({std::string(event), std::string(name)});
    };
    return KWClientStream::create(std::move(options));
  }
  std::vector<std::string> names(std::string_view event) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.event == event) out.push_back(e.className);
    return out;
  }

  std::vector<Event> events;
};

TEST_F(KWClientStreamTest, ConstructionCreatesEverythingInItsFixedOrder) {
  auto hub = makeHub();
  std::vector<std::string> expected = {"KWFileManager", "KWRegionManager", "MoxPacketRouter", "MoxTCPClient",
                                       "MoxTCPClient",  "MoxUDPClient",    "KWWebService"};
  expected = concat(expected, std::vector<std::string>(kOrder().lasting.begin() + 1, kOrder().lasting.end()));
  expected.push_back("KWRemoteLog");
  expected = concat(expected, kOrder().session);
  expected.push_back("KWAnalyticsService");
  EXPECT_EQ(names("create"), expected);

  std::vector<std::string> nonSession;
  for (const auto& ref : hub->nonSessionManagers()) nonSession.push_back(ref.className);
  EXPECT_EQ(nonSession, kOrder().listedLasting);
  std::vector<std::string> session;
  for (const auto& ref : hub->sessionManagers()) session.push_back(ref.className);
  EXPECT_EQ(session, kOrder().listedSession);
  EXPECT_EQ(hub->sessionType(), 0);
  EXPECT_EQ(hub->currentUserID(), 0u);
}

// What the app relies on of the order: a manager that is handed another at
// construction (or answers for it) comes after it.
TEST_F(KWClientStreamTest, TheAppsManagersAreMadeAfterTheManagersTheyNeed) {
  auto position = [](const std::vector<std::string>& order, const std::string& name) {
    auto it = std::find(order.begin(), order.end(), name);
    EXPECT_NE(it, order.end()) << name;
    return it - order.begin();
  };
  const auto& lasting = kOrder().lasting;
  const auto& session = kOrder().session;
  EXPECT_LT(position(lasting, "KWAppManager"), position(lasting, "KWStatsManager"));
  EXPECT_LT(position(lasting, "KWSitesManager"), position(lasting, "KWSitesCaching"));
  EXPECT_LT(position(session, "KWChatManager"), position(session, "KWSearchManager"));
  EXPECT_LT(position(session, "KWChatManager"), position(session, "KWClanChatManager"));
  for (const char* delegate :
       {"KWGameShareManager", "KWSearchManager", "KWAuthorizeManager", "KWQRCodeManager"})
    EXPECT_LT(position(session, delegate), position(session, "KWAppLaunchNavigationManager")) << delegate;
  // Every session manager comes after each session provider it needs or
  // uses, whichever features the app's list holds.
  KWManagerRegistry registry;
  for (const auto& feature : makeAppFeatures()) feature->addManagers(registry);
  const KWManagerPlan plan = registry.plan();
  std::map<std::type_index, std::string> providers;
  for (const auto* r : plan.session)
    for (const auto& provision : r->provides) providers.emplace(provision.port, r->className);
  for (const auto* r : plan.session) {
    std::vector<std::type_index> wanted = r->needs;
    wanted.insert(wanted.end(), r->uses.begin(), r->uses.end());
    for (const auto& port : wanted)
      if (auto it = providers.find(port); it != providers.end())
        EXPECT_LT(position(session, it->second), position(session, r->className)) << r->className;
  }
}

TEST_F(KWClientStreamTest, StatisticsReportsCarryTheHubsUserDeviceAndAgent) {
  auto hub = makeHub();
  const KWStatsContext& context = hub->manager<KWStatsManager>()->tcpClient().context();
  EXPECT_FALSE(context.userAgent().empty());
  EXPECT_EQ(context.userAgent(), KWWebUtility::userAgentForHTTPClient());
  EXPECT_EQ(context.deviceToken(), hub->manager<KWAppManager>()->uniqueDeviceToken());
  hub->setSession(std::make_shared<KWSessionUser>(42));
  EXPECT_EQ(context.currentUserID(), 42u);
}

TEST_F(KWClientStreamTest, NonSessionManagersHearTheirLoadOnceAndOnlyAtConstruction) {
  auto hub = makeHub();
  // Every non-session KWManager, in list order: not the file manager, which
  // is no KWManager.
  EXPECT_EQ(names("streamDidLoadNonSessionManager"), withoutNonManagers(kOrder().listedLasting));
  // The constructor's session managers are never announced.
  EXPECT_TRUE(names("streamDidLoadAllManagers").empty());
  hub->launchAsGuest();
  hub->setSession(std::make_shared<KWSessionUser>(7));
  EXPECT_EQ(names("streamDidLoadNonSessionManager").size(),
            withoutNonManagers(kOrder().listedLasting).size());
}

TEST_F(KWClientStreamTest, SessionChangeAnnouncesListedSessionManagersBeforeNonSessionOnes) {
  auto hub = makeHub();
  auto firstBuddy = hub->manager<KWBuddyManager>();
  auto ui = hub->manager<KWUIManager>();
  hub->setSession(std::make_shared<KWSessionUser>(42));
  EXPECT_EQ(names("streamDidLoadAllManagers"),
            concat(kOrder().listedSession, withoutNonManagers(kOrder().listedLasting)));
  EXPECT_NE(hub->manager<KWBuddyManager>(), firstBuddy);  // a new generation
  EXPECT_EQ(hub->manager<KWUIManager>(), ui);             // non-session managers stay
  EXPECT_EQ(hub->sessionType(), 1);
  EXPECT_EQ(hub->currentUserID(), 42u);
  ASSERT_NE(hub->moxStorage(), nullptr);
}

TEST_F(KWClientStreamTest, ASessionChangeEndsThePreviousSessionsManagersAndNoneSurvives) {
  auto hub = makeHub();
  hub->setSession(std::make_shared<KWSessionUser>(42));
  std::vector<KWClientStream::ManagerRef> previous = hub->sessionManagers();
  ASSERT_EQ(previous.size(), kOrder().listedSession.size());
  auto held = hub->manager<KWBuddyManager>();  // as a screen might hold it
  hub->setSession(std::make_shared<KWSessionUser>(43));
  EXPECT_TRUE(held->hasSessionEnded());
  EXPECT_FALSE(hub->manager<KWBuddyManager>()->hasSessionEnded());
  EXPECT_FALSE(hub->manager<KWUIManager>()->hasSessionEnded());  // non-session managers go on
  held.reset();
  runUntilIdle();
  // Nothing keeps a manager of the ended session alive.
  for (const auto& ref : previous)
    EXPECT_TRUE(ref.manager.expired()) << ref.className << " survived its session";
}

// What the features provide on the hub's ports (its screen makers, the
// portal's players) holds the hub weakly: the hub and everything on it go
// with its last owner, where a provider holding the hub's full context kept
// the hub alive from inside its own ports.
TEST_F(KWClientStreamTest, TheHubGoesWithItsLastOwnerWithEveryFeatureInstalled) {
  auto hub = makeHub();
  hub->setSession(std::make_shared<KWSessionUser>(42));
  std::weak_ptr<KWClientStream> weak = hub;
  std::weak_ptr<KWProfileScreens> screens = hub->ports().find<KWProfileScreens>();
  std::weak_ptr<KWPortalPlayers> players = hub->ports().find<KWPortalPlayers>();
  ASSERT_FALSE(screens.expired());
  ASSERT_FALSE(players.expired());
  hub.reset();
  runUntilIdle();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(screens.expired());
  EXPECT_TRUE(players.expired());
}

// The ports a screen keeps (the composers', the newer forum editor's, the
// profiles', the avatars' and the view models') hold their hub weakly: once
// it has gone they answer an error or nothing and reach none of its freed
// managers, as a late callback of a closing screen asks them.
TEST_F(KWClientStreamTest, ThePortsAScreenKeepsAnswerNothingOnceTheirHubHasGone) {
  auto hub = makeHub();
  hub->setSession(std::make_shared<KWSessionUser>(42));
  auto compose = hub->ports().get<KWCommentComposeServices>();
  auto editor = hub->ports().get<ForumV2EditorServices>();
  auto profiles = hub->ports().get<KWProfileScreenServices>();
  auto avatars = hub->ports().get<KWAvatarViewServices>();
  auto viewModels = hub->ports().get<KWViewModelServices>();
  // While the hub lives they reach its managers: the profile header's band
  // has the media manager's address of the avatar.
  const std::string web = "https://avatar.tolvan.test/42.png";
  ASSERT_TRUE(profiles->urlForAvatarId(web, false));
  EXPECT_EQ(profiles->urlForAvatarId(web, false)->absoluteString(), web);
  EXPECT_TRUE(avatars->thumbnailURLForAvatarId(web));
  EXPECT_TRUE(viewModels->mainContext());
  hub.reset();
  runUntilIdle();

  const auto answersNothing = [](const auto& signal) {
    auto r = rx::testing::wait(signal, std::chrono::seconds(5));
    return r.terminated() && r.values.empty();
  };
  EXPECT_EQ(compose->frontMostPresentedViewController(), nullptr);
  EXPECT_TRUE(rx::testing::wait(compose->presentContactSelect(3, {}, 1)).error);
  EXPECT_TRUE(rx::testing::wait(compose->updateFavorite(true, 1045, 101)).error);
  EXPECT_TRUE(compose->usersForIDs({7}).empty());
  EXPECT_FALSE(compose->threadDetailURL(101, 1045));
  compose->presentLoginViewControllerForGuest();
  EXPECT_EQ(editor->frontMostNavigationController(), nullptr);
  EXPECT_TRUE(answersNothing(editor->presentCamera()));
  EXPECT_TRUE(answersNothing(editor->downloadImage(web)));
  EXPECT_TRUE(editor->usersForUserIDs({7}).empty());
  EXPECT_EQ(editor->makePollPanel(), nullptr);
  EXPECT_FALSE(profiles->urlForAvatarId(web, false));
  EXPECT_TRUE(profiles->gamesWithPortal().empty());
  EXPECT_FALSE(profiles->isQRCodeEnabled());
  bool opened = true;
  profiles->openPrivateChat(7, [&](bool ok) { opened = ok; });
  EXPECT_FALSE(opened);
  profiles->navigateToSettings();
  EXPECT_FALSE(avatars->thumbnailURLForAvatarId(web));
  EXPECT_TRUE(avatars->userVMsForUserIDs({7}).empty());
  bool answered = false;
  avatars->loadImage(*platform::URL::parse(web),
                     [&](const std::shared_ptr<platform::ui::Image>& image) { answered = image == nullptr; });
  EXPECT_TRUE(answered);
  avatars->openSystemChat();
  EXPECT_EQ(viewModels->mainContext(), nullptr);
  EXPECT_FALSE(viewModels->isUserBlocked(7));
  EXPECT_TRUE(viewModels->userVMsForUserIDs({7}).empty());
}

// The app's managers read every sync command the client knows, each command
// by one reader; the next session's managers take them over from the last
// session's (a second reader of a command would stop this debug build).
TEST_F(KWClientStreamTest, EachSessionReadsEverySyncCommandOnce) {
  auto hub = makeHub();
  auto unread = [&] {
    std::vector<std::uint32_t> commands;
    for (const auto& entry : moxSyncReaderTable())
      if (!hub->moxPacketRouter()->syncReaders().hasReader(entry.command)) commands.push_back(entry.command);
    return commands;
  };
  hub->setSession(std::make_shared<KWSessionUser>(42));
  EXPECT_EQ(unread(), std::vector<std::uint32_t>{});
  hub->setSession(std::make_shared<KWSessionUser>(43));
  EXPECT_EQ(unread(), std::vector<std::uint32_t>{});
}

// A port is the manager doing the work, provided once by its own module:
// the session's providers are that session's managers.
TEST_F(KWClientStreamTest, PortsAreTheManagersThatImplementThem) {
  auto hub = makeHub();
  hub->setSession(std::make_shared<KWSessionUser>(42));
  auto same = [](const auto& port, const auto& manager) {
    return port && static_cast<const void*>(port.get()) ==
                       static_cast<const void*>(static_cast<decltype(port.get())>(manager.get()));
  };
  EXPECT_TRUE(same(hub->ports().get<KWSessionKeys>(), hub->manager<KWLoginManager>()));
  EXPECT_TRUE(same(hub->ports().get<KWRecentGames>(), hub->manager<KWGameManager>()));
  EXPECT_TRUE(same(hub->ports().get<KWNotificationSettings>(), hub->manager<KWUserSettingManager>()));
  EXPECT_TRUE(same(hub->ports().get<KWSitesCachingRules>(), hub->manager<KWSitesManager>()));
  EXPECT_TRUE(same(hub->ports().get<KWFacebookLink>(), hub->manager<KWUserManager>()));
  EXPECT_TRUE(same(hub->ports().get<KWNavigator>(), hub->manager<KWUIManager>()));
  EXPECT_TRUE(hub->ports().find<KWSitesCaching>());
  hub->setSession(std::make_shared<KWSessionUser>(43));
  EXPECT_TRUE(same(hub->ports().get<KWRecentGames>(), hub->manager<KWGameManager>()));
}

TEST_F(KWClientStreamTest, SettingTheCurrentUserAgainDoesNothing) {
  auto hub = makeHub();
  int setups = 0;
  auto sub = hub->didSetupUserSession().subscribeNext([&](const rx::Unit&) { ++setups; });
  hub->setSession(std::make_shared<KWSessionUser>(42));
  auto buddy = hub->manager<KWBuddyManager>();
  auto storage = hub->moxStorage();
  auto navigation = hub->manager<KWAppLaunchNavigationManager>();
  events.clear();
  hub->setSession(std::make_shared<KWSessionUser>(42));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hub->manager<KWBuddyManager>(), buddy);
  EXPECT_EQ(hub->moxStorage(), storage);
  EXPECT_EQ(hub->manager<KWAppLaunchNavigationManager>(), navigation);
  EXPECT_EQ(setups, 1);
  sub.dispose();
}

TEST_F(KWClientStreamTest, UserZeroWithoutAUserSessionIsIgnored) {
  auto hub = makeHub();
  hub->setSession(std::make_shared<KWSessionUser>(0));
  EXPECT_EQ(hub->session(), nullptr);
  EXPECT_EQ(hub->sessionType(), 0);
  EXPECT_TRUE(names("streamDidLoadAllManagers").empty());
}

// Listens on the hub's bus for the logout messages and the user they came in.
class LogoutWitness : public KWEvents {
 public:
  explicit LogoutWitness(KWClientStream& hub) : hub_(hub) {}
  void willLogout() override { log.push_back("willLogout type " + std::to_string(hub_.sessionType())); }
  void didLogout() override { log.push_back("didLogout"); }
  std::vector<std::string> log;

 private:
  KWClientStream& hub_;
};

TEST_F(KWClientStreamTest, GuestToUserLogsTheGuestOutFirst) {
  auto hub = makeHub();
  hub->launchAsGuest();
  auto witness = std::make_shared<LogoutWitness>(*hub);
  hub->multicastDelegate().addDelegate(witness, rx::Scheduler::main());
  auto guestTag = hub->manager<KWTagManager>();
  hub->setUpSessionWithUserID(9);
  // willLogout reached the guest generation while the session was still the guest's.
  EXPECT_EQ(witness->log, (std::vector<std::string>{"willLogout type 2"}));
  EXPECT_FALSE(hub->multicastDelegate().contains(guestTag.get()));  // left the bus on willLogout
  EXPECT_TRUE(hub->multicastDelegate().contains(hub->manager<KWLoginManager>().get()));
  EXPECT_EQ(hub->currentUserID(), 9u);
  runUntilIdle();
  EXPECT_EQ(witness->log, (std::vector<std::string>{"willLogout type 2", "didLogout"}));
}

TEST_F(KWClientStreamTest, LaunchingPicksTheSavedUserOrStaysWithoutSession) {
  auto hub = makeHub();
  hub->launchWithUser();  // no saved credentials: no session, no root screens
  EXPECT_EQ(hub->session(), nullptr);
  EXPECT_FALSE(hub->manager<KWUIManager>()->hasResetOnce());
  hub->manager<KWLoginManager>()->setLoginToken(std::make_shared<KWLoginToken>(
      1, "saved-token", platform::clock().now() + std::chrono::hours(24), platform::clock().now(), 77));
  hub->launchWithUser();
  EXPECT_EQ(hub->currentUserID(), 77u);
  // No landing game yet and two games with portals: the user chooses one.
  EXPECT_STREQ(hub->manager<KWUIManager>()->uiStack()->className(), "KWUIGameSelectStack");
  hub->launchWithNoSession();
  EXPECT_EQ(hub->sessionType(), 0);
  EXPECT_EQ(hub->currentUserID(), 0u);
  EXPECT_EQ(hub->moxStorage(), nullptr);
  EXPECT_STREQ(hub->manager<KWUIManager>()->uiStack()->className(), "KWUILoginStack");
}

// The user's language choice reaches the phrases when it is made and again
// when the app launches with that user.
TEST_F(KWClientStreamTest, TheUsersLanguageIsAppliedWhenPickedAndAtLaunch) {
  auto language = KWLanguage::create([] { return std::string("en-GB"); });
  KWLanguage::setSharedInstance(language);
  auto hub = makeHub();
  hub->manager<KWLoginManager>()->setLoginToken(std::make_shared<KWLoginToken>(
      1, "saved-token", platform::clock().now() + std::chrono::hours(24), platform::clock().now(), 77));
  hub->launchWithUser();
  EXPECT_EQ(language->currentLanguageCode(), "en");
  hub->setLocale("th");
  EXPECT_EQ(language->currentLanguageCode(), "th");
  EXPECT_EQ(localizedPhraseForKey("ky_label_spin_refresh"), "รีเฟรช");
  // A new launch of the same user: the stored choice comes back.
  language->setAppPreferedLanguageCode(std::nullopt);
  ASSERT_EQ(language->currentLanguageCode(), "en");
  hub->launchWithUser();
  EXPECT_EQ(language->currentLanguageCode(), "th");
  KWLanguage::setSharedInstance(nullptr);
}

TEST_F(KWClientStreamTest, BuildVersionAndPacketVersion) {
  struct Case {
    const char* text;
    int64_t build;
  } cases[] = {{"1.2.3", 10203}, {"2.10", 21000}, {"1.2.3.4", 10203}, {"", 0}, {"x.2", 200}, {"3", 30000}};
  for (const auto& c : cases) EXPECT_EQ(KWClientStream::buildVersionFromString(c.text), c.build) << c.text;
  KWClientStream::Options options;
  options.shortVersion = "1.2.3";
  auto hub = makeHub(options);
  EXPECT_EQ(hub->buildVersion(), 10203);
  EXPECT_EQ(hub->packetClientVersion(), 0x100027DBu);
  // What the transport stamps on its headers.
  EXPECT_EQ(tolvan::packetClientVersion(), 0x100027DBu);
}

TEST_F(KWClientStreamTest, RegionChain) {
  std::optional<std::string> country;
  KWClientStream::Options options;
  options.deviceCountryCode = [&] { return country; };
  auto hub = makeHub(options);
  EXPECT_EQ(hub->region(), "SG");  // nothing at all
  country = "JP";
  EXPECT_EQ(hub->region(), "SG");  // a country outside every region
  country = "HK";
  EXPECT_EQ(hub->region(), "TW");
  hub->reloadRegionForServerRegion("VN");
  EXPECT_EQ(hub->region(), "VN");
  hub->reloadRegionForServerRegion("TH");  // only the first server region counts
  EXPECT_EQ(hub->serverRegion(), "VN");
  hub->manuallySetRegion("TH");
  EXPECT_EQ(hub->region(), "TH");
}

class RegionWitness : public KWEvents, public KWNotifyListener {
 public:
  void didChangeRegion() override { log.push_back("didChangeRegion"); }
  void notifyDidChangeRegionTo(const std::string& region) override { log.push_back("to " + region); }
  std::vector<std::string> log;
};

TEST_F(KWClientStreamTest, RegionChangesAreAnnouncedLaterOnBothBuses) {
  auto hub = makeHub();
  auto witness = std::make_shared<RegionWitness>();
  hub->multicastDelegate().addDelegate(witness, rx::Scheduler::main());
  hub->notify()->addDelegate(witness, rx::Scheduler::main());
  hub->reloadRegionForServerRegion("MY");
  hub->manuallySetRegion("ID");
  hub->manuallySetRegion("ID");  // unchanged: nothing
  EXPECT_TRUE(witness->log.empty());
  runUntilIdle();
  EXPECT_EQ(witness->log, (std::vector<std::string>{"didChangeRegion", "to MY", "didChangeRegion", "to ID"}));
}

TEST_F(KWClientStreamTest, OldStoreFileNames) {
  struct Case {
    const char* name;
    bool old;
  } cases[] = {{"tolvan-123.db", true},    {"tolvan_test-7.db-wal", true},  {"tolvan-1.db-shm", true},
               {"games.db", true},         {"mox-123.db", false},           {"tolvan-abc.db", false},
               {"tolvan-.db", false},      {"tolvan-12.db-journal", false}, {"xtolvan-1.db", false},
               {"tolvan_dev-1.db", false}, {"games.db-wal", false},         {"tolvan-12.dbx", false}};
  for (const auto& c : cases) EXPECT_EQ(KWClientStream::isOldStoreFileName(c.name), c.old) << c.name;
}

TEST_F(KWClientStreamTest, ClearOldCoreDataDeletesOnlyTopLevelOldFiles) {
  auto hub = makeHub();
  const auto docs = platform::appPaths().documents();
  std::filesystem::create_directories(docs / "sub");
  for (const char* name : {"tolvan-123.db", "tolvan_test-7.db-wal", "games.db", "mox-123.db", "tolvan-abc.db",
                           "sub/tolvan-5.db"})
    std::ofstream(docs / name) << "x";
  hub->clearOldCoreData();
  EXPECT_FALSE(std::filesystem::exists(docs / "tolvan-123.db"));
  EXPECT_FALSE(std::filesystem::exists(docs / "tolvan_test-7.db-wal"));
  EXPECT_FALSE(std::filesystem::exists(docs / "games.db"));
  EXPECT_TRUE(std::filesystem::exists(docs / "mox-123.db"));
  EXPECT_TRUE(std::filesystem::exists(docs / "tolvan-abc.db"));
  EXPECT_TRUE(std::filesystem::exists(docs / "sub/tolvan-5.db"));
}

TEST_F(KWClientStreamTest, Schemes) {
  EXPECT_EQ(KWClientStream::supportedSchemes(), (std::set<std::string>{"zub", "tolvan", "tolvankw"}));
  EXPECT_EQ(KWClientStream::zubURLScheme(), "zub");
}

TEST_F(KWClientStreamTest, AUserStoreComesWithItsObserverAndFeedsTheViewModels) {
  auto hub = makeHub();
  hub->setSession(std::make_shared<KWSessionUser>(42));
  ASSERT_NE(hub->moxStorage(), nullptr);
  bool completed = false;
  auto sub = hub->moxStorage()->observer().notifUser().subscribeCompleted([&] { completed = true; });
  // The hub's view-model services, which its managers hand the view models they make.
  ASSERT_TRUE(hub->ports().has<KWViewModelServices>());
  const auto& services = *hub->ports().get<KWViewModelServices>();
  EXPECT_EQ(services.mainContext(), hub->moxStorage()->mainContext());
  EXPECT_EQ(services.currentUserID(), 42u);
  // The store's writer queue reads the hub's user while the main loop signs
  // the user out.
  auto stack = hub->moxStorage();
  EXPECT_EQ(stack->privateScheduler().currentUserID(), 42u);
  EXPECT_EQ(stack->mainScheduler().currentUserID(), 42u);
  std::atomic<bool> sawSignOut{false};
  stack->privateContext()->perform([&sawSignOut, getter = &services] {
    for (int i = 0; i < 100000000 && !sawSignOut; ++i) sawSignOut = getter->currentUserID() == 0;
  });
  hub->setSession(nullptr);  // sign-out: the store and its observer go
  stack->privateContext()->performAndWait([] {});
  EXPECT_TRUE(sawSignOut);
  stack.reset();
  runUntilIdle();
  EXPECT_TRUE(completed);
  EXPECT_EQ(services.mainContext(), nullptr);
  EXPECT_EQ(services.currentUserID(), 0u);
  hub.reset();
}

}  // namespace
}  // namespace tolvan
