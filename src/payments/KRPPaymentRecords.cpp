/*
 * Turns the receipt commit's parameters into JSON and back, and reads the service's reply
 * strictly. Both readers are all or nothing: one missing or wrongly typed required key gives no
 * record, never one with defaults filled in. fromJSON reports that as an empty optional, fromBody
 * as an error naming the first check that failed.
 */
#include "payments/KRPPaymentRecords.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "util/JSONNumbers.h"
#include "util/KWLog.h"

namespace tolvan {

namespace {

platform::Error decodingFailed(std::string_view what) {
  // The body itself may carry an echo of the request: only the reason is logged.
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KRPPaymentWebService"), "verify", KWLogLevelDebug,
                       "[URLSession] Decoding Failed: %@.\n Expected %@", std::string(what),
                       "KRPPaymentVerifyResponse");
  return platform::Error::described("Tolvan.DecodingError", 0, std::string(what));
}

// Empty text counts as present; a missing key or a value of another type, such as the number 7,
// gives nullopt.
std::optional<std::string> krpPaymentRecordsTextAt(const nlohmann::json& object, const char* key) {
  auto* value = jsonMember(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace

// clientType and platform are not parameters: they keep the defaults of their declarations, so
// both are written as 1.
KRPPaymentVerifyParams::KRPPaymentVerifyParams(uint32_t appID, std::string openID, std::string accessToken,
                                               std::string encodedReceipt, std::string transactionID,
                                               int64_t serverID, int64_t roleID)
    : appID(appID),
      openID(std::move(openID)),
      accessToken(std::move(accessToken)),
      encodedReceipt(std::move(encodedReceipt)),
      transactionID(std::move(transactionID)),
      serverID(serverID),
      roleID(roleID) {}

nlohmann::json KRPPaymentVerifyParams::toJSON() const {
  return {{"app_id", appID},
          {"client_type", static_cast<int64_t>(clientType)},
          {"platform", static_cast<int64_t>(platform)},
          {"open_id", openID},
          {"access_token", accessToken},
          {"receipt", encodedReceipt},
          {"transaction_id", transactionID},
          {"app_server_id", serverID},
          {"app_role_id", roleID}};
}

// client_type and platform are not read: whatever the object holds there, the result has the
// defaults. The other seven keys are required.
std::optional<KRPPaymentVerifyParams> KRPPaymentVerifyParams::fromJSON(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  auto app = jsonIntegerAt<uint32_t>(object, "app_id");
  auto open = krpPaymentRecordsTextAt(object, "open_id");
  auto token = krpPaymentRecordsTextAt(object, "access_token");
  auto receipt = krpPaymentRecordsTextAt(object, "receipt");
  auto transaction = krpPaymentRecordsTextAt(object, "transaction_id");
  auto server = jsonIntegerAt<int64_t>(object, "app_server_id");
  auto role = jsonIntegerAt<int64_t>(object, "app_role_id");
  if (!app || !open || !token || !receipt || !transaction || !server || !role) return std::nullopt;
  return KRPPaymentVerifyParams(*app, *open, *token, *receipt, *transaction, *server, *role);
}

// For example, {"txn_id":"7","app_point_amount":120} gives transaction "7" and balance 120.
// Without "txn_id" the amount is not looked at.
platform::Result<KRPPaymentVerifyResponse> KRPPaymentVerifyResponse::fromBody(const platform::Bytes& body) {
  auto parsed = platform::parseBoundedJSON(body);
  if (!parsed) return decodingFailed("not JSON");
  if (!parsed->is_object()) return decodingFailed("not an object");
  auto transaction = krpPaymentRecordsTextAt(*parsed, "txn_id");
  if (!transaction) return decodingFailed("\"txn_id\" missing or not text");
  auto* amount = jsonMember(*parsed, "app_point_amount");
  // A missing amount and one that is not a whole number both end as nullopt, so a balance of 0
  // comes only from a reply that says 0.
  auto balance = amount ? jsonInteger<int64_t>(*amount) : std::nullopt;
  if (!balance) return decodingFailed("\"app_point_amount\" missing or not a whole number");
  return KRPPaymentVerifyResponse{*transaction, *balance};
}

// Uses the same two keys as fromBody, so that a written reply can be read back.
nlohmann::json KRPPaymentVerifyResponse::toJSON() const {
  return {{"txn_id", transactionID}, {"app_point_amount", balance}};
}

}  // namespace tolvan
