/*
 * Checks the request id sequence and the life of the stored token by making a second manager over
 * the storage the first one filled. The id counter belongs to the process and outlives a hub, so
 * the fixture resets it before and after each test to keep results independent of test order.
 */
#include "net/KWAppManager.h"

#include <gtest/gtest.h>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxUDPPacket.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/PlatformTest.h"
#include "util/RZKeyChainItem.h"

namespace tolvan {
namespace {

class KWAppManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    KWAppManager::resetRequestIDSeed();
    hub = KWTestHub::create();
    KWTestHub::install<KWAppManager>(*hub, KWManager::make<KWAppManager>(*hub));
  }
  void TearDown() override {
    KWAppManager::resetRequestIDSeed();
    hub.reset();
    PlatformTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub;
};

TEST_F(KWAppManagerTest, RequestIDsStartAtTheTokenSeedPlusOne) {
  auto& app = *hub->manager<KWAppManager>();
  app.clearUniqueDeviceToken();
  app.saveUUID("05000000-0000-4000-8000-000000000000");
  // An id drawn earlier would have fixed the seed from another token, so the counter is forgotten
  // after the known token is saved.
  KWAppManager::resetRequestIDSeed();
  auto fresh = KWManager::make<KWAppManager>(*hub);
  EXPECT_EQ(fresh->uniqueDeviceToken(), "05000000000040008000000000000000");
  // The token's first bytes are 05 00 00 00, which read little-endian give 5; 2^36 is
  // 0x1000000000, and the first call already adds one, hence 6.
  EXPECT_EQ(fresh->generateMoxRequestID(), 0x1000000000ULL + 6);
  EXPECT_EQ(fresh->generateMoxRequestID(), 0x1000000000ULL + 7);
  // One sequence for the whole process, packets of the transport included.
  EXPECT_EQ(app.generateMoxRequestID(), 0x1000000000ULL + 8);
  EXPECT_EQ(MoxTCPPacket::requestID(), 0x1000000000ULL + 9);
  EXPECT_EQ(MoxUDPPacket::requestID(), 0x1000000000ULL + 10);
}

TEST_F(KWAppManagerTest, TokenSurvivesLosingTheDefaultsAndClearingMakesANewOne) {
  auto& app = *hub->manager<KWAppManager>();
  const std::string token = app.uniqueDeviceTokenWithDashes();
  EXPECT_EQ(token.size(), 36u);
  EXPECT_EQ(app.uniqueDeviceToken().size(), 32u);
  EXPECT_EQ(app.uniqueDeviceTokenInBytes().size(), 16u);
  EXPECT_EQ(platform::UserDefaults::standard()->stringForKey(kUniqueDeviceTokenV2), token);

  // With the defaults entry gone, the second manager has to find the same token in the keychain
  // copy.
  platform::UserDefaults::standard()->removeObjectForKey(kUniqueDeviceTokenV2);
  auto again = KWManager::make<KWAppManager>(*hub);
  EXPECT_EQ(again->uniqueDeviceTokenWithDashes(), token);

  again->clearUniqueDeviceToken();
  EXPECT_NE(again->uniqueDeviceTokenWithDashes(), token);
}

}  // namespace
}  // namespace tolvan
