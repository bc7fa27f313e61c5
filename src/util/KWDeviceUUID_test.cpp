/*
 * Checks where the identifier is kept and which copy wins, then the keychain item and cipher keys
 * that use the same keychain. A new KWDeviceUUID stands for a relaunch, because its cached forms
 * start empty while the stores keep their values. The tests therefore change the stores directly,
 * create an object and compare its answer with what the stores hold.
 */
#include "util/KWDeviceUUID.h"

#include <gtest/gtest.h>

#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWSharedCacheLocations.h"
#include "util/RZKeyChainItem.h"
#include "util/XTEACBCKeys.h"

namespace tolvan {
namespace {

class KWDeviceUUIDTest : public platform::testing::PlatformTest {
 protected:
  // User defaults outlive a single test object, so without the reset a value saved by one test
  // could be found by the next.
  void TearDown() override {
    platform::UserDefaults::resetStandardUserDefaults();
    PlatformTest::TearDown();
  }
  platform::UserDefaults& groupDefaults() {
    return *platform::UserDefaults::suite(KWSharedCacheLocations::groupIdentifier());
  }
  // Builds a new item on each call, so the value comes from the keychain and not from what another
  // item holds in memory.
  std::optional<std::string> keychainValue() {
    return RZKeyChainItem(kUniqueDeviceTokenV3, KWSharedCacheLocations::groupIdentifier())
        .NSStringForKey(kSecValueData);
  }
};

TEST_F(KWDeviceUUIDTest, FirstLaunchCreatesAndKeepsOneIdentifier) {
  std::string first;
  {
    KWDeviceUUID ids;
    first = ids.uniqueDeviceTokenWithDashes();
    // 32 hex digits and four dashes make 36 characters; two digits to a byte give the 16 bytes
    // checked below.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(ids.uniqueDeviceTokenWithDashes(), first);
    const std::string token = ids.uniqueDeviceToken();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find('-'), std::string::npos);
    for (char ch : token) EXPECT_TRUE(std::isxdigit(ch) && !std::islower(ch)) << token;
    EXPECT_EQ(ids.uniqueDeviceTokenInBytes().size(), 16u);
  }
  EXPECT_EQ(groupDefaults().stringForKey(kUniqueDeviceTokenV3), first);
  EXPECT_EQ(keychainValue(), first);
  KWDeviceUUID relaunched;
  EXPECT_EQ(relaunched.uniqueDeviceTokenWithDashes(), first);
}

TEST_F(KWDeviceUUIDTest, Precedence) {
  const std::string a = "AAAAAAAA-AAAA-4AAA-8AAA-AAAAAAAAAAAA";
  const std::string b = "BBBBBBBB-BBBB-4BBB-8BBB-BBBBBBBBBBBB";
  {
    RZKeyChainItem item(kUniqueDeviceTokenV3, KWSharedCacheLocations::groupIdentifier());
    item.setNSString(b, kSecValueData);
  }
  // Defaults A, keychain B: A wins and is copied into the keychain.
  groupDefaults().setString(a, kUniqueDeviceTokenV3);
  {
    KWDeviceUUID ids;
    EXPECT_EQ(ids.uniqueDeviceTokenWithDashes(), a);
    // Asking for the identifier is enough to update the keychain; no explicit save is needed.
    EXPECT_EQ(keychainValue(), a);
  }
  // Reinstall: defaults empty, keychain B: B is returned, the defaults stay empty.
  RZKeyChainItem(kUniqueDeviceTokenV3, KWSharedCacheLocations::groupIdentifier())
      .setNSString(b, kSecValueData);
  groupDefaults().removeObjectForKey(kUniqueDeviceTokenV3);
  // A new object is needed here, since one that had already answered with A would go on returning
  // it from its cache.
  KWDeviceUUID ids;
  EXPECT_EQ(ids.uniqueDeviceTokenWithDashes(), b);
  EXPECT_EQ(ids.uniqueDeviceToken(), "BBBBBBBBBBBB4BBB8BBBBBBBBBBBBBBB");
  EXPECT_EQ(groupDefaults().stringForKey(kUniqueDeviceTokenV3), std::nullopt);
}

TEST_F(KWDeviceUUIDTest, ClearMakesANewIdentifier) {
  KWDeviceUUID ids;
  const std::string before = ids.uniqueDeviceToken();
  // The same object is asked again afterwards, so this also proves that its cached forms were
  // dropped and not only the stored values.
  ids.clearUniqueDeviceToken();
  EXPECT_EQ(groupDefaults().stringForKey(kUniqueDeviceTokenV3), std::nullopt);
  const std::string after = ids.uniqueDeviceToken();
  EXPECT_NE(before, after);
  EXPECT_EQ(after.size(), 32u);
}

TEST_F(KWDeviceUUIDTest, KeychainItemWritesOnlyOnChange) {
  RZKeyChainItem item("svc.test");
  EXPECT_EQ(item.NSStringForKey(kSecValueData), std::nullopt);  // nothing found: blank, in memory
  EXPECT_FALSE(platform::Keychain::standard().find(platform::KeychainQuery("svc.test")));
  item.setNSString("v1", kSecValueData);
  EXPECT_EQ(item.writeCount(), 1);
  item.setNSString("v1", kSecValueData);  // same value: no keychain write
  // An absent value causes no write either, so the count stays at 1.
  item.setNSData(std::nullopt, kSecValueData);
  EXPECT_EQ(item.writeCount(), 1);
  item.setNSString("v2", kSecValueData);
  EXPECT_EQ(item.writeCount(), 2);
  // A second item sees "v2", so the write reached the keychain and not just the first item's
  // memory.
  EXPECT_EQ(RZKeyChainItem("svc.test").NSStringForKey(kSecValueData), "v2");
  item.resetKeychainItem();
  EXPECT_FALSE(platform::Keychain::standard().find(platform::KeychainQuery("svc.test")));
}

TEST_F(KWDeviceUUIDTest, CipherKeysAreCreatedOncePerIdentifier) {
  const auto k1 = XTEACBCEncryptionKeyForIdentifier(kModelCacheKeyIdentifier);
  EXPECT_EQ(k1.size(), 16u);
  EXPECT_EQ(XTEACBCEncryptionKeyForIdentifier(kModelCacheKeyIdentifier), k1);
  EXPECT_NE(XTEACBCEncryptionKeyForIdentifier(kManagerCacheKeyIdentifier), k1);
  resetXTEACBCKeyItems();  // a restart reads the same key back
  EXPECT_EQ(XTEACBCEncryptionKeyForIdentifier(kModelCacheKeyIdentifier), k1);
  // The query names the app group's access group, so this pins both where the key is stored and
  // that the entry holds the key bytes unchanged.
  auto stored = platform::Keychain::standard().find(platform::KeychainQuery(
      kModelCacheKeyIdentifier, std::nullopt, KWSharedCacheLocations::groupIdentifier()));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->value, k1);
}

}  // namespace
}  // namespace tolvan
