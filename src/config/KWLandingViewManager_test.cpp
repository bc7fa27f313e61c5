// The landing game per region and its migration from the per-user files of
// older versions, the landing block, the account reminder's once-a-launch and
// seven-day rules, and the landing tab file from the devserver.
#include "config/KWLandingViewManager.h"

#include <gtest/gtest.h>

#include "config/KWConfigTestFixture.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "ports/KWAccountRoutes.h"
#include "rx/SignalTesting.h"
#include "ui/ports/KWNavigator.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::ArchiveValue;

class KWTestLandingViewManager : public KWLandingViewManager {
 public:
  using KWLandingViewManager::KWLandingViewManager;
  std::vector<uint32_t> games;
  std::optional<int64_t> quota = 1;

 protected:
  std::vector<uint32_t> gameIDArr() override { return games; }
  std::optional<int64_t> currentUserAccountQuota() override { return quota; }
};

platform::Bytes archive(const ArchiveValue& value) {
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(value);
  return platform::Bytes(data->begin(), data->end());
}

class KWLandingViewManagerTest : public testing::KWConfigUITest {
 protected:
  void SetUp() override {
    KWConfigUITest::SetUp();
    navigatorPorts_->provide<KWNavigator>(navigator_);
    landing_ = makeLanding();
  }
  // No root UI manager here: a navigator with no front-most screen (the
  // key window's top) that counts the routes the reminder's OK opens.
  std::shared_ptr<KWTestLandingViewManager> makeLanding() {
    return KWManager::make<KWTestLandingViewManager>(*hub_, KWCurrent<KWNavigator>(navigatorPorts_));
  }
  void TearDown() override {
    landing_.reset();
    KWConfigUITest::TearDown();
  }
  KWFileManager& files() { return *hub_->managerFile(); }
  void signIn(uint64_t user) { hub_->setSession(std::make_shared<KWSessionUser>(user)); }
  // A new launch of the app for the user signed in now.
  void launch() { landing_->appLaunchHandleAppDidFinishLaunchingWithOptions(nlohmann::json::object()); }
  bool reminderShown() {
    settle();
    auto alert = std::dynamic_pointer_cast<KWAlertViewController>(presented());
    if (!alert) return false;
    alert->dismissViewController(false);
    settle();
    return true;
  }
  std::shared_ptr<KWTestLandingViewManager> landing_;
  struct CountingNavigator : KWNavigator {
    rx::Signal<rx::Unit> navigateToRoute(std::string_view path, const nlohmann::json&) override {
      paths.emplace_back(path);
      return rx::Signal<rx::Unit>::just(rx::Unit());
    }
    platform::ui::ViewController* frontMostPresentedViewController() override { return nullptr; }
    std::optional<uint32_t> portalGameID() const override { return std::nullopt; }
    std::vector<std::string> paths;
  };
  std::shared_ptr<CountingNavigator> navigator_ = std::make_shared<CountingNavigator>();
  std::shared_ptr<KWPorts> navigatorPorts_ = std::make_shared<KWPorts>();
};

TEST_F(KWLandingViewManagerTest, TheLandingGameFollowsTheRegion) {
  hub_->manuallySetRegion("SG");
  EXPECT_FALSE(landing_->landingGameID());
  landing_->registerGameDetailIDForLanding(11, "SG");
  EXPECT_EQ(landing_->landingGameID(), 11u);
  hub_->manuallySetRegion("VN");
  EXPECT_FALSE(landing_->landingGameID());
  landing_->registerGameDetailIDForLanding(22, "VN");
  hub_->manuallySetRegion("SG");
  EXPECT_EQ(landing_->landingGameID(), 11u);
  landing_->setLandingGameID(std::nullopt, "SG");
  landing_->clearLandingGame();
  EXPECT_FALSE(landing_->landingGameID());
  hub_->manuallySetRegion("VN");
  EXPECT_EQ(landing_->landingGameID(), 22u);

  // The root file is shared by all users and survives the manager.
  landing_ = makeLanding();
  signIn(8);
  EXPECT_EQ(landing_->landingGameID(), 22u);
}

TEST_F(KWLandingViewManagerTest, OlderPerUserFilesMoveToTheRootFileOnFirstRead) {
  hub_->manuallySetRegion("TH");
  signIn(7);
  files().writeToUserDisk(kLandingGameFile,
                          archive(ArchiveValue(ArchiveValue::Dictionary{{"TH", ArchiveValue(5)}})));
  EXPECT_EQ(landing_->landingGameID(), 5u);
  EXPECT_FALSE(files().fileExistsInUserDisk(kLandingGameFile));
  EXPECT_TRUE(files().fileExistsInRoot(kLandingGameFile));
  landing_->clearLandingGame();
  EXPECT_EQ(landing_->landingGameID(), 5u);

  // The oldest form moves only once the game list has its game; until then
  // (no list yet, or a list without it) the file stays for a later read.
  hub_->manuallySetRegion("ID");
  files().writeToUserDisk(kLandingGameOldestFile, archive(ArchiveValue(9)));
  for (const auto& list : {std::vector<uint32_t>{}, std::vector<uint32_t>{3}}) {
    landing_->games = list;
    landing_->clearLandingGame();
    EXPECT_FALSE(landing_->landingGameID());
    EXPECT_TRUE(files().fileExistsInUserDisk(kLandingGameOldestFile));
  }
  landing_->games = {3, 9};
  landing_->clearLandingGame();
  EXPECT_EQ(landing_->landingGameID(), 9u);
  EXPECT_FALSE(files().fileExistsInUserDisk(kLandingGameOldestFile));
  landing_->clearLandingGame();
  landing_->games = {};
  EXPECT_EQ(landing_->landingGameID(), 9u);
  // A file that names no game has nothing to move and goes.
  hub_->manuallySetRegion("MY");
  files().writeToUserDisk(kLandingGameOldestFile, archive(ArchiveValue("nine")));
  EXPECT_FALSE(landing_->landingGameID());
  EXPECT_FALSE(files().fileExistsInUserDisk(kLandingGameOldestFile));

  // An unreadable file counts as absent.
  hub_->manuallySetRegion("PH");
  files().writeToUserDisk(kLandingGameFile, platform::Bytes{'x', 'y'});
  landing_->clearLandingGame();
  EXPECT_FALSE(landing_->landingGameID());
}

TEST_F(KWLandingViewManagerTest, TheLandingBlockRunsOnceAtTheFirstUserLaunch) {
  int runs = 0;
  landing_->setCustomLandingBlock([&] { ++runs; });
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  landing_->didLaunchMessenger(nullptr);
  EXPECT_EQ(runs, 0);
  signIn(7);
  landing_->didLaunchMessenger(nullptr);
  landing_->didLaunchMessenger(nullptr);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(landing_->hasLandingBlock());
}

TEST_F(KWLandingViewManagerTest, ALogoutDropsTheKeptBlock) {
  landing_->setCustomLandingBlock([] {});
  hub_->multicastDelegate().syncMulticast([](KWEvents& l) { l.willLogout(); });
  EXPECT_FALSE(landing_->hasLandingBlock());
}

TEST_F(KWLandingViewManagerTest, TheAccountReminderShowsOncePerLaunchAndWeek) {
  signIn(7);
  landing_->showAccountAlertIfNeeded();  // not armed by a launch
  EXPECT_FALSE(reminderShown());

  launch();
  landing_->showAccountAlertIfNeeded();
  ASSERT_TRUE(reminderShown());
  landing_->showAccountAlertIfNeeded();  // once per launch
  EXPECT_FALSE(reminderShown());

  advance(6 * 24h);
  launch();
  landing_->showAccountAlertIfNeeded();  // within seven days
  EXPECT_FALSE(reminderShown());

  advance(24h);
  launch();
  signIn(8);  // another user since the launch
  landing_->showAccountAlertIfNeeded();
  EXPECT_FALSE(reminderShown());

  signIn(7);
  launch();
  landing_->quota = 0;  // nothing left to set up
  landing_->showAccountAlertIfNeeded();
  EXPECT_FALSE(reminderShown());

  landing_->quota = 2;
  launch();
  landing_->showAccountAlertIfNeeded();
  settle();
  auto alert = std::dynamic_pointer_cast<KWAlertViewController>(presented());
  ASSERT_TRUE(alert);
  ASSERT_EQ(alert->buttons().size(), 2u);
  alert->didTapAlertButton(*alert->buttons()[0]);
  settle();
  EXPECT_EQ(navigator_->paths, std::vector<std::string>{std::string(kKWSetUsernamePasswordRoute.path)});
  EXPECT_FALSE(presented());
}

TEST_F(KWLandingViewManagerTest, TheLandingTabFile) {
  files_->setFile(
      "/zub/landing_tab/landing.json",
      {{"regions", {{{"region", "SG"}, {"tab", "portal"}, {"force", true}}, 7, {{"region", "VN"}}}}});
  auto config = rx::testing::first(landing_->requestLandingViewConfig());
  ASSERT_TRUE(config);
  ASSERT_EQ(config->regionArr.size(), 2u);
  EXPECT_EQ(config->regionArr[0].tab, "portal");
  EXPECT_TRUE(config->regionArr[0].force);
  EXPECT_EQ(config->regionArr[1].region, "VN");
  files_->setFile("/zub/landing_tab/landing.json", {{"regions", "SG"}});
  EXPECT_TRUE(rx::testing::wait(landing_->requestLandingViewConfig()).error);
}

}  // namespace
}  // namespace tolvan
