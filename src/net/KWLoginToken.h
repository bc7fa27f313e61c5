#pragma once
// The long-term login token: lets the app log in again without the user's
// password. Renewed once half of its lifetime, as this client saw it, has
// passed. Archived by property name; stored encrypted by the login manager.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Clock.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class MoxDataLoginTokenGetReply;

class KWLoginToken : public platform::Archivable {
 public:
  KWLoginToken(std::uint64_t tokenID, std::string token, platform::WallTime expiryTime,
               platform::WallTime createTime, std::uint64_t userID);
  // From the token reply: expiry as whole seconds since 1970 (absent: 1970);
  // created now.
  KWLoginToken(const MoxDataLoginTokenGetReply& reply, std::uint64_t uid);
  explicit KWLoginToken(platform::KeyedUnarchiver& coder);
  // From the sign-up reply ("mox_token", "mox_token_id",
  // "mox_token_expiry_time", "uid"); null when the token or ids are missing.
  static std::shared_ptr<KWLoginToken> fromSignupDictionary(const nlohmann::json& dictionary);

  static std::string storeName() { return "com.tolvan.quorvalen.login.token"; }
  static void registerArchiveClass();

  std::uint64_t tokenID() const { return tokenID_; }
  const std::string& token() const { return token_; }
  platform::WallTime expiryTime() const { return expiryTime_; }
  platform::WallTime createTime() const { return createTime_; }
  std::uint64_t userID() const { return userID_; }

  // createTime + half the lifetime is at or before now.
  bool needsUpdate() const;

  std::string archiveClassName() const override { return "KWLoginToken"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

 private:
  std::uint64_t tokenID_ = 0;
  std::string token_;
  platform::WallTime expiryTime_{};
  platform::WallTime createTime_{};
  std::uint64_t userID_ = 0;
};

}  // namespace tolvan
