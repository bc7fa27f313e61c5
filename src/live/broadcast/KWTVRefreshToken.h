#pragma once
// The broadcast refresh token: what the broadcast API hands out for a
// session token, valid 30 days from receipt. Its stored form (the whole
// record archived, then XTEA-CBC encrypted under the keychain key
// "com.tolvan.broadcast.refreshToken" of the app group) is what the app and
// the broadcast extensions share in the user's refresh-token file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "webapi/KWJSONModel.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWTVRefreshToken : public platform::Archivable {
 public:
  static constexpr std::chrono::seconds kLifetime{2592000};      // 30 days
  static constexpr std::chrono::seconds kRefreshWindow{604800};  // 7 days

  KWTVRefreshToken() = default;
  KWTVRefreshToken(uint64_t tokenID, std::string token, platform::WallTime expiryTime)
      : tokenID(tokenID), token(std::move(token)), expiryTime(expiryTime) {}
  explicit KWTVRefreshToken(platform::KeyedUnarchiver& coder);

  uint64_t tokenID = 0;
  std::string token;
  platform::WallTime expiryTime{};  // not in JSON: set on receipt

  bool hasExpired() const;
  // Less than 7 days left (an expired token is due as well).
  bool shouldRefresh() const;

  // The stored form; none when archiving or encryption fails (never stored
  // in the clear).
  std::optional<platform::Bytes> encryptedData() const;
  // Null for no data, data that does not decrypt, or another class inside.
  static std::shared_ptr<KWTVRefreshToken> tokenWithEncryptedArchiveData(
      const std::optional<platform::Bytes>& data);

  std::string archiveClassName() const override { return "KWTVRefreshToken"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static void registerArchiveClass();

  KW_JSON_MODEL(KWTVRefreshToken)
};

}  // namespace tolvan
