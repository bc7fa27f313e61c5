/*
 * Converts the refresh token between its three forms: JSON from the API, a keyed archive, and the
 * encrypted archive kept on disk. Writing archives first and then encrypts; reading undoes this in
 * reverse with the same key identifier, and any step that fails yields no token.
 */
#include "live/broadcast/KWTVRefreshToken.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/XTEACBCKeys.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {

// The expiry is not mapped, so a token fresh from JSON has a default time and counts as expired
// until the receiver sets it.
KW_JSON_SCHEMA(KWTVRefreshToken, kwProperty(&KWTVRefreshToken::tokenID, "token_id"),
               kwProperty(&KWTVRefreshToken::token, "token"))

KWTVRefreshToken::KWTVRefreshToken(platform::KeyedUnarchiver& coder)
    : tokenID(coder.decodeUInt64("tokenID")),
      token(coder.decodeString("token").value_or("")),
      expiryTime(coder.decodeDate("expiryTime").value_or(platform::WallTime{})) {}

// These key names must match the ones the decoding constructor reads; a renamed one would come
// back as its default.
void KWTVRefreshToken::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeUInt64(tokenID, "tokenID");
  coder.encodeString(token, "token");
  coder.encodeDate(expiryTime, "expiryTime");
}

void KWTVRefreshToken::registerArchiveClass() {
  static const bool registered = platform::registerArchivable<KWTVRefreshToken>("KWTVRefreshToken");
  (void)registered;
}

bool KWTVRefreshToken::hasExpired() const {
  return expiryTime < platform::clock().now();
}

bool KWTVRefreshToken::shouldRefresh() const {
  // With exactly 7 days left the difference is 604800 s, which is not less, so no refresh; one
  // second later it is due. An expired token gives a negative difference and is due too.
  return expiryTime - platform::clock().now() < kRefreshWindow;
}

std::optional<platform::Bytes> KWTVRefreshToken::encryptedData() const {
  auto archive = platform::KeyedArchiver::archivedDataWithRootObject(*this);
  if (!archive) return std::nullopt;
  return encryptedXTEACBCWithKey(*archive,
                                 XTEACBCEncryptionKeyForIdentifier(kBroadcastRefreshTokenKeyIdentifier));
}

std::shared_ptr<KWTVRefreshToken> KWTVRefreshToken::tokenWithEncryptedArchiveData(
    const std::optional<platform::Bytes>& data) {
  if (!data || data->empty()) return nullptr;
  // Done before unarchiving, which looks the class up by name.
  registerArchiveClass();
  auto plain =
      decryptedXTEACBCWithData(*data, XTEACBCEncryptionKeyForIdentifier(kBroadcastRefreshTokenKeyIdentifier));
  if (!plain) return nullptr;
  auto token = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWTVRefreshToken>(
      *plain, "KWTVRefreshToken");
  return token ? *token : nullptr;
}

}  // namespace tolvan
