#pragma once
// The live error domain: the live web API's result strings as error values
// (also used by the broadcast API), and the chat service's result codes.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kKWTVChannelErrorDomain = "com.tolvan.tv.channel";
inline constexpr const char* kKWTVChatErrorDomain = "com.tolvan.tv.chat";

enum KWTVChannelErrorCode : int64_t {
  KWTVChannelErrorUnknown = 1,
  KWTVChannelErrorNotStreaming = 6,
  KWTVChannelErrorChannelNotExist = 7,
  KWTVChannelErrorTokenExpired = 8,
  KWTVChannelErrorPointNotEnough = 12,
  KWTVChannelErrorFreeGiftLimit = 13,
};

// The chat service's refusal of a message as spam.
inline constexpr int64_t kKWTVChatResultSpam = 9;

// A result string of the live web API as an error of the live domain: its
// code from the table, its description the row's phrase (looked up now) or
// the string itself; an unknown or absent string gives code 1.
platform::Error tv_errorWithServerResult(const std::optional<std::string>& result);
bool tv_isChannelServerError(const platform::Error& error);
// A non-zero result of the chat service (codes 4, 9 and 109 carry a phrase).
platform::Error tv_chatErrorWithResult(uint32_t result);

}  // namespace tolvan
