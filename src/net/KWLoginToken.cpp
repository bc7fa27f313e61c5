#include "net/KWLoginToken.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "protocol/MoxDataLoginTokenGetReply.h"

namespace tolvan {
namespace {

// Seconds past what a wall time holds (its nanoseconds end in 2262), or not
// finite, read as 1970 rather than overflow the conversion.
platform::WallTime loginTokenFromSeconds(double seconds) {
  if (!(std::fabs(seconds) < 9e9)) seconds = 0;
  return platform::WallTime(
      std::chrono::duration_cast<platform::WallTime::duration>(std::chrono::duration<double>(seconds)));
}

std::optional<std::uint64_t> unsignedOf(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::uint64_t>();
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 20)
      return std::nullopt;
    try {
      return std::stoull(text);
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

KWLoginToken::KWLoginToken(std::uint64_t tokenID, std::string token, platform::WallTime expiryTime,
                           platform::WallTime createTime, std::uint64_t userID)
    : tokenID_(tokenID),
      token_(std::move(token)),
      expiryTime_(expiryTime),
      createTime_(createTime),
      userID_(userID) {}

KWLoginToken::KWLoginToken(const MoxDataLoginTokenGetReply& reply, std::uint64_t uid)
    : tokenID_(reply.tokenId().value_or(0)),
      token_(reply.loginToken().value_or("")),
      expiryTime_(loginTokenFromSeconds(reply.expiryTime().value_or(0))),
      createTime_(platform::clock().now()),
      userID_(uid) {}

KWLoginToken::KWLoginToken(platform::KeyedUnarchiver& coder)
    : tokenID_(coder.decodeUInt64("tokenID")),
      token_(coder.decodeString("token").value_or("")),
      expiryTime_(coder.decodeDate("expiryTime").value_or(platform::WallTime{})),
      createTime_(coder.decodeDate("createTime").value_or(platform::WallTime{})),
      userID_(coder.decodeUInt64("userID")) {}

std::shared_ptr<KWLoginToken> KWLoginToken::fromSignupDictionary(const nlohmann::json& d) {
  if (!d.is_object()) return nullptr;
  auto token = d.find("mox_token");
  auto tokenID = d.find("mox_token_id");
  auto uid = d.find("uid");
  if (token == d.end() || !token->is_string() || tokenID == d.end() || uid == d.end()) return nullptr;
  auto id = unsignedOf(*tokenID);
  auto user = unsignedOf(*uid);
  if (!id || !user) return nullptr;
  double expiry = 0;
  if (auto e = d.find("mox_token_expiry_time"); e != d.end() && e->is_number()) expiry = e->get<double>();
  return std::make_shared<KWLoginToken>(*id, token->get<std::string>(), loginTokenFromSeconds(expiry),
                                        platform::clock().now(), *user);
}

void KWLoginToken::registerArchiveClass() {
  static const bool registered = platform::registerArchivable<KWLoginToken>("KWLoginToken");
  (void)registered;
}

bool KWLoginToken::needsUpdate() const {
  const auto lifetime = expiryTime_ - createTime_;
  return createTime_ + lifetime / 2 <= platform::clock().now();
}

void KWLoginToken::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeUInt64(tokenID_, "tokenID");
  coder.encodeString(token_, "token");
  coder.encodeDate(expiryTime_, "expiryTime");
  coder.encodeDate(createTime_, "createTime");
  coder.encodeUInt64(userID_, "userID");
}

}  // namespace tolvan
