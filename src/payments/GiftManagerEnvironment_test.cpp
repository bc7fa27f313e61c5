// The test servers' switch moves the purchase flow's files and services: the
// content folder "/zub_dev/tarpo/", the last purchase "lastPurchase.dev" and
// the test payment service; each read at every use. A payment service that
// is not https is never sent a receipt.
#include <gtest/gtest.h>

#include "payments/GiftManager.h"
#include "payments/KRPPaymentWebService.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "util/KWErrorUtility.h"
#include "util/KWInternalSettings.h"

namespace tolvan {
namespace {

class GiftManagerEnvironmentTest : public platform::testing::PlatformTest {
 protected:
  void TearDown() override {
    KWInternalSettings::resetSharedInstance();
    PlatformTest::TearDown();
  }
};

TEST_F(GiftManagerEnvironmentTest, TheTestServersSwitchTheContentFolderTheLastPurchaseAndThePaymentService) {
  KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
  KWInternalSettings::sharedInstance().setIsEnabled(true);
  KRPPaymentWebService service;
  struct Case {
    bool test;
    const char* folder;
    const char* lastPurchase;
    const char* payHost;
  };
  for (const auto& c : {Case{false, "/zub/tarpo/", "lastPurchase", "pay.tolvan.test"},
                        Case{true, "/zub_dev/tarpo/", "lastPurchase.dev", "pay.test.tolvan.test"}}) {
    KWInternalSettings::sharedInstance().setImServerUseTest(c.test);
    auto base = GiftManager::configurationBase();
    ASSERT_TRUE(base) << c.test;
    EXPECT_EQ(base->substr(0, 8), "https://");
    EXPECT_EQ(base->substr(base->size() - std::string(c.folder).size()), c.folder);
    EXPECT_EQ(GiftManager::lastPurchaseOptions().path, c.lastPurchase);
    EXPECT_EQ(GiftManager::lastPurchaseOptions().shareMode, CacheShareMode::oneUser);
    EXPECT_EQ(GiftManager::lastPurchaseOptions().encrypt, EncryptionMode::xtea);
    auto pay = service.baseURL();
    ASSERT_TRUE(pay) << c.test;
    EXPECT_EQ(pay->absoluteString(), std::string("https://") + c.payHost + "/");
  }
}

TEST_F(GiftManagerEnvironmentTest, AReceiptIsCommittedOnlyToAnHttpsPaymentService) {
  const auto shipped = platform::Configuration::current();
  for (const char* env : {"live", "test"}) {
    nlohmann::json doc = shipped->document();
    doc["hosts"][env]["paymentService"]["scheme"] = "http";
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
    KWInternalSettings::sharedInstance().setIsEnabled(true);
    KWInternalSettings::sharedInstance().setImServerUseTest(std::string(env) == "test");
    KRPPaymentWebService service;
    EXPECT_FALSE(service.baseURL()) << env;
    // Refused before anything is sent: the form carries the token and the receipt.
    rx::testing::Recorder<KRPPaymentVerifyResponse> r(
        service.verify(KRPPaymentVerifyParams(10042, "open", "token", "receipt", "1", 0, 0)));
    ASSERT_TRUE(r->error) << env;
    EXPECT_EQ(*r->error, KWErrorUtility::wrongParamError()) << env;
  }
  platform::Configuration::setCurrent(shipped);
}

}  // namespace
}  // namespace tolvan
