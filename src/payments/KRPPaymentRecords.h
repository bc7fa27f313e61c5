#pragma once
// What the payment service's receipt commit sends and answers, and the
// token it is sent with. The params are written as a form of nine pairs
// (client type and platform always 1); the reply must hold "txn_id" (text)
// and "app_point_amount" (a whole number): a 200 answer without them, such as
// the service's error object, is a failure.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Result.h"

namespace tolvan {

enum class KRPClientType : int64_t { unknown = 0, iOS = 1, android = 2, pc = 3 };
enum class KRPOauthPlatform : int64_t { tolvan = 1 };

struct OauthToken {
  std::string accessToken;
  std::string openID;
};

struct KRPPaymentVerifyParams {
  uint32_t appID = 0;
  KRPClientType clientType = KRPClientType::iOS;
  KRPOauthPlatform platform = KRPOauthPlatform::tolvan;
  std::string openID;
  std::string accessToken;
  std::string encodedReceipt;
  std::string transactionID;
  int64_t serverID = 0;
  int64_t roleID = 0;

  KRPPaymentVerifyParams(uint32_t appID, std::string openID, std::string accessToken,
                         std::string encodedReceipt, std::string transactionID, int64_t serverID,
                         int64_t roleID);
  // The nine keys with their values.
  nlohmann::json toJSON() const;
  static std::optional<KRPPaymentVerifyParams> fromJSON(const nlohmann::json& object);
};

struct KRPPaymentVerifyResponse {
  std::string transactionID;  // "txn_id"
  int64_t balance = 0;        // "app_point_amount"

  static platform::Result<KRPPaymentVerifyResponse> fromBody(const platform::Bytes& body);
  nlohmann::json toJSON() const;
};

}  // namespace tolvan
