/*
 * Keeps one random identifier in user defaults and in a keychain item, and hands it out as dashed
 * text, bare digits or bytes. Each form is derived from the one before it and cached in the
 * object, so the stores are read only until the dashed text is known. A new UUID is made and saved
 * only when no saved one is found. Because the caches answer first, clearing resets them along
 * with both stores.
 */
#include "util/KWDeviceUUID.h"

#include "platform/foundation/Encoding.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/UserDefaults.h"
#include "util/KWSharedCacheLocations.h"
#include "util/RZKeyChainItem.h"

namespace tolvan {

KWDeviceUUID& KWDeviceUUID::sharedInstance() {
  // Allocated once and not deleted, so code running at process exit can still use it.
  static KWDeviceUUID* instance = new KWDeviceUUID;
  return *instance;
}

KWDeviceUUID::KWDeviceUUID()
    : key_(kUniqueDeviceTokenV3), accessGroup_(KWSharedCacheLocations::groupIdentifier()) {}
KWDeviceUUID::KWDeviceUUID(std::string key, std::optional<std::string> accessGroup,
                           std::shared_ptr<platform::UserDefaults> defaults)
    : key_(std::move(key)), accessGroup_(std::move(accessGroup)), defaults_(std::move(defaults)) {}
KWDeviceUUID::~KWDeviceUUID() = default;

RZKeyChainItem& KWDeviceUUID::deviceTokenItem() {
  if (!item_) item_ = std::make_unique<RZKeyChainItem>(key_, accessGroup_);
  return *item_;
}

platform::UserDefaults& KWDeviceUUID::userDefaults() {
  if (!defaults_) defaults_ = platform::UserDefaults::suite(KWSharedCacheLocations::groupIdentifier());
  return *defaults_;
}

std::string KWDeviceUUID::uniqueDeviceTokenWithDashes() {
  if (withDashes_) return *withDashes_;
  auto saved = retriveSavedUUID();
  if (!saved || saved->empty()) {
    saved = platform::newUUIDString();
    saveUUID(*saved);
  }
  withDashes_ = saved;
  return *withDashes_;
}

std::string KWDeviceUUID::uniqueDeviceToken() {
  if (token_) return *token_;
  std::string t;
  for (char c : uniqueDeviceTokenWithDashes()) {
    if (c != '-') t += c;
  }
  token_ = t;
  return t;
}

platform::Bytes KWDeviceUUID::uniqueDeviceTokenInBytes() {
  if (bytes_) return *bytes_;
  // Text that does not decode as hex gives an empty array, which is cached like a real result.
  bytes_ = platform::hexDecode(uniqueDeviceToken()).value_or(platform::Bytes());
  return *bytes_;
}

std::optional<std::string> KWDeviceUUID::retriveSavedUUID() {
  auto fromDefaults = userDefaults().stringForKey(key_);
  // Copying the defaults value into the keychain first is what makes it win, because the result is
  // then read from the keychain. With only a keychain value, the defaults stay empty.
  if (fromDefaults && !fromDefaults->empty()) saveUUID(*fromDefaults);
  return deviceTokenItem().NSStringForKey(kSecValueData);
}

void KWDeviceUUID::saveUUID(const std::string& uuid) {
  userDefaults().setString(uuid, key_);
  (void)userDefaults().synchronize();
  deviceTokenItem().setNSString(uuid, kSecValueData);
}

void KWDeviceUUID::clearUniqueDeviceToken() {
  userDefaults().removeObjectForKey(key_);
  (void)userDefaults().synchronize();
  deviceTokenItem().resetKeychainItem();
  withDashes_.reset();
  token_.reset();
  bytes_.reset();
}

}  // namespace tolvan
