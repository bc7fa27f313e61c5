/*
 * Makes and recognises the errors of one domain. The text mapper goes through the factory without
 * user info, so a token error has a code but no details, and the two predicates test the domain
 * and code that the factories set.
 */
#include "sharing/KWVideoSharingError.h"

#include <nlohmann/json.hpp>

namespace tolvan {

platform::Error videoSharingErrorWithCode(int64_t code, const nlohmann::json& userInfo) {
  return platform::Error(kKWVideoSharingErrorDomain, code, userInfo);
}

platform::Error videoSharingErrorWithCode(int64_t code) {
  return platform::Error(kKWVideoSharingErrorDomain, code);
}

platform::Error videoSharingErrorTokenGetWithError(std::string_view text) {
  if (text == "error_server") return videoSharingErrorWithCode(KWVideoSharingErrorTokenServer);
  if (text == "error_invalid_session_key")
    return videoSharingErrorWithCode(KWVideoSharingErrorInvalidSessionKey);
  if (text == "error_expired_session_key")
    return videoSharingErrorWithCode(KWVideoSharingErrorExpiredSessionKey);
  if (text == "error_invalid_uid") return videoSharingErrorWithCode(KWVideoSharingErrorInvalidUID);
  if (text == "error_session_key_uid_not_match")
    return videoSharingErrorWithCode(KWVideoSharingErrorSessionKeyUIDMismatch);
  // An empty text ends here too, which is how an answer whose first error is not a string gets
  // code 10.
  return videoSharingErrorWithCode(KWVideoSharingErrorTokenOther);
}

bool isVideoSharingError(const platform::Error& error) {
  return error.domain() == kKWVideoSharingErrorDomain;
}

bool isVideoSharingErrorWithCode(const platform::Error& error, int64_t code) {
  return error.is(kKWVideoSharingErrorDomain, code);
}

}  // namespace tolvan
