#pragma once
// The errors of the video-sharing upload ("com.quorvalen.error.videoSharing")
// and the mapping of the token service's error texts onto them.

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kKWVideoSharingErrorDomain = "com.quorvalen.error.videoSharing";

enum KWVideoSharingErrorCode : int64_t {
  KWVideoSharingErrorServer = 0,
  KWVideoSharingErrorUploadNotFound = 2,
  KWVideoSharingErrorUploadRefused = 3,
  KWVideoSharingErrorUploadIncomplete = 4,
  KWVideoSharingErrorTokenServer = 5,
  KWVideoSharingErrorInvalidSessionKey = 6,
  KWVideoSharingErrorExpiredSessionKey = 7,
  KWVideoSharingErrorInvalidUID = 8,
  KWVideoSharingErrorSessionKeyUIDMismatch = 9,
  KWVideoSharingErrorTokenOther = 10,
};

platform::Error videoSharingErrorWithCode(int64_t code, const nlohmann::json& userInfo);
platform::Error videoSharingErrorWithCode(int64_t code);
// The token service's error text: "error_server" 5, "error_invalid_session_key"
// 6, "error_expired_session_key" 7, "error_invalid_uid" 8,
// "error_session_key_uid_not_match" 9, anything else 10.
platform::Error videoSharingErrorTokenGetWithError(std::string_view text);
bool isVideoSharingError(const platform::Error& error);
bool isVideoSharingErrorWithCode(const platform::Error& error, int64_t code);

}  // namespace tolvan
