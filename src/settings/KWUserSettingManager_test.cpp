/*
 * Checks the user's settings from three sides: the answers a manager gives, the copy it keeps for
 * the user and the data saving switch kept on the device. Tests build a manager on a hub signed in
 * as user 42, change something and ask again. A second manager on the same hub shows what was
 * stored, and a change to user 43 shows that the store belongs to one user.
 */
#include "settings/KWUserSettingManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/testing/PlatformTest.h"
#include "protocol/MoxDataUserSetting.h"
#include "rx/SignalTesting.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using platform::net::NetworkStatus;

class KWUserSettingManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Set before the hub is created, so nothing built on the hub can pick up another network
    // state. Tests start on a cellular network.
    reachability = std::make_shared<platform::net::ManualReachability>(NetworkStatus::ReachableViaWWAN);
    platform::net::Reachability::setShared(reachability);
    hub = KWTestHub::create();
    hub->setUpSessionWithUserID(42);
  }
  void TearDown() override {
    hub.reset();
    platform::net::Reachability::setShared(nullptr);
    PlatformTest::TearDown();
  }
  // Two calls give two managers that have just the hub in common, so the second has to find the
  // settings in storage. The load step is called here by hand.
  std::shared_ptr<KWUserSettingManager> make() {
    auto manager = KWManager::make<KWUserSettingManager>(*hub);
    manager->streamDidLoadAllManagers();
    return manager;
  }
  static std::shared_ptr<MoxDataUserSetting> word(uint32_t type, uint32_t value) {
    auto s = std::make_shared<MoxDataUserSetting>();
    s->setType(type);
    s->setValue(value);
    return s;
  }
  std::shared_ptr<platform::net::ManualReachability> reachability;
  std::shared_ptr<KWClientStream> hub;
};

TEST_F(KWUserSettingManagerTest, AnswersFollowTheLocalCopyWhichSurvivesInTheUsersFile) {
  auto settings = make();
  // Nothing known yet: only chat from strangers is off.
  EXPECT_FALSE(settings->acceptMessageFromStranger());
  EXPECT_TRUE(settings->acceptFriendRequestFromStranger());
  EXPECT_TRUE(settings->showNotificationPreview());
  // With no word stored, the third field, true, is the answer.
  EXPECT_TRUE(settings->allowsNotification({KWUserSettingManager::kSettingPush, 16, true}));

  // Recording starts before the update, so its signal cannot be missed. Two words in one call give
  // one signal.
  rx::testing::Recorder<rx::Unit> updates(settings->didUpdateSetting());
  settings->managerUpdateSetting({word(1, 1), word(2, 16)});
  EXPECT_EQ(updates->values.size(), 1u);
  EXPECT_TRUE(settings->acceptMessageFromStranger());
  // Friend requests and the preview turn off although nothing switched them off by name: once
  // words are stored, a missing bit counts as off and the default no longer helps.
  EXPECT_FALSE(settings->acceptFriendRequestFromStranger());
  EXPECT_FALSE(settings->showNotificationPreview());
  EXPECT_TRUE(settings->allowsNotification({KWUserSettingManager::kSettingPush, 16, true}));

  EXPECT_EQ(make()->settings(), (std::map<uint32_t, uint32_t>{{1, 1}, {2, 16}}));
  hub->setUpSessionWithUserID(43);
  EXPECT_TRUE(make()->settings().empty());
}

TEST_F(KWUserSettingManagerTest, ADamagedCopyIsSetAsideAndTheDefaultsApply) {
  const auto path = hub->managerFile()->rootUserPath() / KWUserSettingManager::kArchiveFileName;
  std::filesystem::create_directories(path.parent_path());
  // The closing brace is missing, so parsing fails. An assertion, because without the file the
  // defaults below would hold anyway.
  ASSERT_TRUE(platform::writeFileAtomically(path, std::string_view("{\"not\": \"an archive\"")).ok());
  auto settings = make();
  EXPECT_TRUE(settings->settings().empty());
  EXPECT_FALSE(settings->acceptMessageFromStranger());
  EXPECT_TRUE(std::filesystem::exists(path.string() + ".corrupt"));
}

TEST_F(KWUserSettingManagerTest, AnUnknownSwitchSendsNothing) {
  auto settings = make();
  auto r = rx::testing::wait(settings->updateSetting(4, true));
  // Stops the test here if there is no error, as the next line dereferences it.
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->code(), 2457);
}

TEST_F(KWUserSettingManagerTest, DataSavingIsPerUserOnThisDeviceAndLimitsWebPicturesToWiFi) {
  auto settings = make();
  EXPECT_EQ(settings->dataSavingModeKey(), "usersetting.datasaving.42");
  EXPECT_FALSE(settings->enabledDataSavingMode());
  EXPECT_TRUE(settings->enableLoadImageInWebview());  // off: pictures everywhere

  settings->updateDataSavingSetting(true);
  EXPECT_TRUE(platform::UserDefaults::standard()->boolForKey("usersetting.datasaving.42"));
  EXPECT_FALSE(settings->enableLoadImageInWebview());  // on a cellular network
  reachability->setStatus(NetworkStatus::ReachableViaWiFi);
  EXPECT_TRUE(settings->enableLoadImageInWebview());
  // No network is treated like cellular: with data saving on, just WiFi loads pictures.
  reachability->setStatus(NetworkStatus::NotReachable);
  EXPECT_FALSE(settings->enableLoadImageInWebview());

  EXPECT_TRUE(make()->enabledDataSavingMode());
  hub->setUpSessionWithUserID(43);
  EXPECT_FALSE(make()->enabledDataSavingMode());
}

}  // namespace
}  // namespace tolvan
