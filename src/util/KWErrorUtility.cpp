/*
 * Builds and recognises errors in two domains, one for server answers and one for failures inside
 * the client. Server texts and HTTP statuses become codes on the way in, and the query methods
 * compare domain and code together, since a code alone does not say which domain it belongs to. An
 * HTTP status travels in the error's user info and is read back from there. Nothing is kept
 * between calls.
 */
#include "util/KWErrorUtility.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {
namespace {

// The size is part of the type and has to change with the entries: too small does not compile, too
// large adds empty entries with code 0.
constexpr std::array<std::pair<std::string_view, int64_t>, 23> kServerTexts{{
    {"error_params", 2},
    {"error_auth", 3},
    {"error_no_account", 4},
    {"error_session", 5},
    {"error_used_card", 6},
    {"error_limit", 7},
    {"error_username_existed", 8},
    {"error_email_existed", 9},
    {"error_mobile_no", 10},
    {"error_require_captcha", 11},
    {"error_captcha", 12},
    {"error_mobile_bind_limit", 13},
    {"error_otp_send_limit", 14},
    {"error_otp", 15},
    {"error_unauthorized", 16},
    {"error_no_user", 17},
    {"error_facebook_not_connected", 18},
    {"error_facebook_token", 19},
    {"error_facebook_connected", 20},
    {"error_already_redeemed", 201},
    {"error_password_invalid", 202},
    {"error_otp_expired", 203},
    {"error_mobile_existed", 204},
}};

platform::Error client(int64_t code) {
  return platform::Error(kKWClientErrorDomain, code);
}

}  // namespace

std::optional<platform::Error> KWErrorUtility::parseErrorFromServer(const std::optional<std::string>& text) {
  // Absent or empty text means that no error was reported, which differs from a text that is not
  // in the table.
  if (!text || text->empty()) return std::nullopt;
  for (const auto& [known, code] : kServerTexts) {
    if (*text == known) return serverErrorWithCode(code);
  }
  // The match is exact and case-sensitive, so "Error_auth" ends here as an unknown error and is
  // not lost.
  return serverErrorWithCode(KWServerErrorUnknown);
}

platform::Error KWErrorUtility::serverErrorWithCode(int64_t code) {
  return platform::Error(kKWServerErrorDomain, code);
}

std::optional<platform::Error> KWErrorUtility::parseErrorFromURLResponse(
    std::optional<int> responseStatusCode, const std::optional<platform::Error>& connectionError) {
  std::optional<platform::Error> result;
  if (connectionError) result = serverErrorWithCode(KWServerErrorConnection);
  // Checked after the connection error, so a bad status replaces it: a connection error with
  // status 500 gives the HTTP error, with status 200 it stays a connection error. Status 0 counts
  // as none.
  if (responseStatusCode && *responseStatusCode != 0) {
    const int status = *responseStatusCode;
    // Any other non-zero status, 204 included, becomes an error that carries the number.
    if (status != 200 && status != 201 && status != 304) {
      result = platform::Error(kKWServerErrorDomain, KWServerErrorHTTPStatus,
                               nlohmann::json{{kKWHTTPErrorStatusCode, status}});
    }
  }
  return result;
}

platform::Error KWErrorUtility::nilParamError() {
  return client(KWClientErrorNilParam);
}
platform::Error KWErrorUtility::wrongParamError() {
  return client(KWClientErrorWrongParam);
}
platform::Error KWErrorUtility::nilResultError() {
  return client(KWClientErrorNilResult);
}
platform::Error KWErrorUtility::nilResultErrorWithDescription(std::string_view description) {
  return platform::Error::described(kKWClientErrorDomain, KWClientErrorNilResult, description);
}
platform::Error KWErrorUtility::wrongSessionError() {
  return client(KWClientErrorWrongSession);
}
platform::Error KWErrorUtility::wrongResultError() {
  return client(KWClientErrorWrongResult);
}
platform::Error KWErrorUtility::wrongClassParamError() {
  return client(KWClientErrorWrongClassParam);
}
platform::Error KWErrorUtility::userCancelledError() {
  return client(KWClientErrorUserCancelled);
}
platform::Error KWErrorUtility::deserializingErrorWithInfo(const nlohmann::json* info) {
  // Only a JSON object is accepted as user info; a null pointer or another JSON type gives the
  // same code without details.
  if (!info || !info->is_object()) return client(KWClientErrorDeserializing);
  return platform::Error(kKWClientErrorDomain, KWClientErrorDeserializing, *info);
}

bool KWErrorUtility::isErrorServerErrorOfCode(const platform::Error& error, int64_t code) {
  return error.is(kKWServerErrorDomain, code);
}
bool KWErrorUtility::isErrorOfTolvanErrorCode(const platform::Error& error, int64_t code) {
  return error.is(kKWClientErrorDomain, code);
}

bool KWErrorUtility::isErrorRetryableAfterNetworkReachability(const platform::Error& error) {
  // parseErrorFromURLResponse replaces a connection error with this code, so it has to stay
  // retryable after that conversion.
  if (error.is(kKWServerErrorDomain, KWServerErrorConnection)) return true;
  if (error.domain() != platform::kURLErrorDomain) return false;
  switch (error.code()) {
    case -1001:
    case -1003:
    case -1004:
    case -1005:
    case -1006:
    case -1009:
    case -1018:
    case -1019:
    case -1020:
      return true;
    // A code of this domain that is not listed is not retried, so a new one has to be added above
    // to take effect.
    default:
      return false;
  }
}

std::optional<int> KWErrorUtility::httpStatusOfError(const platform::Error& error) {
  if (!error.is(kKWServerErrorDomain, KWServerErrorHTTPStatus)) return std::nullopt;
  const auto& info = error.userInfo();
  auto it = info.find(kKWHTTPErrorStatusCode);
  // The entry may be absent or of another type when the error was built elsewhere; that gives no
  // status instead of a wrong one.
  if (it == info.end() || !it->is_number_integer()) return std::nullopt;
  return jsonInteger<int>(*it);
}

}  // namespace tolvan
