// The hub's lower half on its own: a hub without managers (what subsystem
// tests get from KWTestHub) keeps its sessions, region and bus working.
// The app's order of creation is tested at the top (app/KWClientStream_test.cpp).

#include <gtest/gtest.h>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWLog.h"

namespace tolvan {
// The tag manager's stand-in: this executable links no manager of the app,
// which is the point of a test below the top.
class KWTagManager : public KWManager {
 public:
  explicit KWTagManager(KWClientStream& stream) : KWManager(stream, "KWTagManager") {}
  void willLogout() override {
    KWManager::willLogout();
    ++logouts;
  }
  int logouts = 0;
};

namespace {

class KWClientStreamCoreTest : public platform::testing::PlatformTest {
 protected:
  std::shared_ptr<KWClientStream> makeHub(KWClientStream::Options options = KWClientStream::Options()) {
    options.trace = [this](std::string_view event, std::string_view name) {
      created.push_back(std::string(event) + " " + std::string(name));
    };
    return KWTestHub::create(std::move(options));
  }
  std::vector<std::string> created;
};

TEST_F(KWClientStreamCoreTest, WithoutManagersOnlyTheFileAndRegionManagersExist) {
  auto hub = makeHub();
  EXPECT_EQ(created, (std::vector<std::string>{"create KWFileManager", "create KWRegionManager"}));
  EXPECT_NE(hub->managerFile(), nullptr);
  EXPECT_NE(hub->managerRegion(), nullptr);
  EXPECT_TRUE(hub->ports().find<KWTagManager>() == nullptr);
  EXPECT_EQ(hub->moxTCPClient(), nullptr);
  ASSERT_EQ(hub->nonSessionManagers().size(), 1u);
  EXPECT_TRUE(hub->sessionManagers().empty());
}

TEST_F(KWClientStreamCoreTest, SessionsChangeWithoutManagers) {
  auto hub = makeHub();
  int setups = 0;
  auto sub = hub->didSetupUserSession().subscribeNext([&](const rx::Unit&) { ++setups; });
  hub->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  EXPECT_EQ(hub->sessionType(), KWSessionTypeGuest);
  EXPECT_EQ(hub->moxStorage(), nullptr);
  // From a guest session: no login manager to log the guest out, still a user session.
  hub->setUpSessionWithUserID(42);
  EXPECT_EQ(hub->sessionType(), KWSessionTypeUser);
  EXPECT_EQ(hub->currentUserID(), 42u);
  // The messenger store lives above this half: without the assembly there is none.
  EXPECT_EQ(hub->moxStorage(), nullptr);
  EXPECT_EQ(setups, 1);
  hub->setLocale("th");
  EXPECT_EQ(hub->locale(), std::optional<std::string>("th"));
}

TEST_F(KWClientStreamCoreTest, RegionFallsBackToTheDeviceCountryThenSG) {
  KWClientStream::Options options;
  std::optional<std::string> country = "HK";
  options.deviceCountryCode = [&] { return country; };
  auto hub = makeHub(std::move(options));
  EXPECT_EQ(hub->region(), "TW");
  country = "FR";
  {
    // The fallback is told once (per process), however often the region is read.
    KWLogCapture log;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(hub->region(), "SG");
    size_t told = 0;
    for (const auto& line : log.lines()) told += line.text.find("No Region Found") != std::string::npos;
    EXPECT_LE(told, 1u);
  }
  hub->reloadRegionForServerRegion("MY");
  EXPECT_EQ(hub->region(), "MY");
  hub->manuallySetRegion("VN");
  EXPECT_EQ(hub->region(), "VN");
}

TEST_F(KWClientStreamCoreTest, InstalledManagerAnswersItsAccessorAndHearsTheBus) {
  auto hub = makeHub();
  auto tags = KWManager::make<KWTagManager>(*hub);
  KWTestHub::install<KWTagManager>(*hub, tags);
  EXPECT_EQ(hub->manager<KWTagManager>(), tags);
  hub->multicastDelegate().syncMulticast([](KWEvents& l) { l.willLogout(); });
  EXPECT_EQ(tags->logouts, 1);
  KWTestHub::install<KWTagManager>(*hub, std::shared_ptr<KWTagManager>());
  EXPECT_EQ(hub->manager<KWTagManager>(), nullptr);
}

}  // namespace
}  // namespace tolvan
