#pragma once
// The single-sign-on key of one user and environment, stored encrypted in
// the user's app-group cache folder ("com.tolvan.login.ssotoken", ".dev" on
// the test servers). Its value becomes the "sso_key" cookie of the maker's
// web pages.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Clock.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWFileManager;

class KWSSOKey : public platform::Archivable {
 public:
  KWSSOKey(std::string ssoKey, platform::WallTime expiryTime, std::uint64_t uid, bool isTest);
  explicit KWSSOKey(platform::KeyedUnarchiver& coder);

  const std::string& ssoKey() const { return ssoKey_; }
  platform::WallTime expiryTime() const { return expiryTime_; }
  std::uint64_t uid() const { return uid_; }
  bool isTest() const { return isTest_; }

  // None when the file is missing or does not decrypt.
  static std::shared_ptr<KWSSOKey> ssoKeyFromDiskForUserID(std::uint64_t userID, bool isTest,
                                                           KWFileManager& fileManager);
  // Encrypted under the keychain key of "com.tolvan.quorvalen.ssokey.keychain",
  // to the path of its own user and environment, on the write queue.
  void saveToDiskWithFileManager(KWFileManager& fileManager) const;

  std::string archiveClassName() const override { return "KWSSOKey"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static void registerArchiveClass();

 private:
  std::string ssoKey_;
  platform::WallTime expiryTime_;
  std::uint64_t uid_;
  bool isTest_;
};

}  // namespace tolvan
