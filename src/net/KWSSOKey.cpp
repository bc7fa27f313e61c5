#include "net/KWSSOKey.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/KWFileManager.h"
#include "util/KWSharedCacheLocations.h"
#include "util/XTEACBCKeys.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {

KWSSOKey::KWSSOKey(std::string ssoKey, platform::WallTime expiryTime, std::uint64_t uid, bool isTest)
    : ssoKey_(std::move(ssoKey)), expiryTime_(expiryTime), uid_(uid), isTest_(isTest) {}

KWSSOKey::KWSSOKey(platform::KeyedUnarchiver& coder)
    : ssoKey_(coder.decodeString("ssoKey").value_or("")),
      expiryTime_(coder.decodeDate("expiryTime").value_or(platform::WallTime{})),
      uid_(coder.decodeUInt64("uid")),
      isTest_(coder.decodeBool("isTest")) {}

void KWSSOKey::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(ssoKey_, "ssoKey");
  coder.encodeDate(expiryTime_, "expiryTime");
  coder.encodeUInt64(uid_, "uid");
  coder.encodeBool(isTest_, "isTest");
}

void KWSSOKey::registerArchiveClass() {
  static const bool registered = platform::registerArchivable<KWSSOKey>("KWSSOKey");
  (void)registered;
}

std::shared_ptr<KWSSOKey> KWSSOKey::ssoKeyFromDiskForUserID(std::uint64_t userID, bool isTest,
                                                            KWFileManager& fileManager) {
  registerArchiveClass();
  auto data = fileManager.loadFromFullPath(KWSharedCacheLocations::ssoTokenPathForUserID(userID, isTest));
  if (!data) return nullptr;
  auto plain = decryptedXTEACBCWithData(*data, XTEACBCEncryptionKeyForIdentifier(kSSOKeyIdentifier));
  if (!plain) return nullptr;
  auto key = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWSSOKey>(*plain, "KWSSOKey");
  return key ? *key : nullptr;
}

void KWSSOKey::saveToDiskWithFileManager(KWFileManager& fileManager) const {
  auto archive = platform::KeyedArchiver::archivedDataWithRootObject(*this);
  if (!archive) return;
  auto cipher = encryptedXTEACBCWithKey(*archive, XTEACBCEncryptionKeyForIdentifier(kSSOKeyIdentifier));
  if (!cipher) return;  // never stored in the clear
  fileManager.writeToFullPath(KWSharedCacheLocations::ssoTokenPathForUserID(uid_, isTest_),
                              std::move(*cipher));
}

}  // namespace tolvan
