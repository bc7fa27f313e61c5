#pragma once
// The error values that tell the Facebook flows apart. None carries user
// information.

#include <cstdint>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kFBConnectErrorDomain = "com.tolvan.quorvalen.client.fbconnect";
inline constexpr const char* kFBAccountErrorDomain = "com.tolvan.quorvalen.client.fb.account";

platform::Error fb_loginCancelledError();    // code 0
platform::Error fb_unauthenicatedError();    // code 1
platform::Error fb_loginMistmatchedError();  // code 2
bool fb_isLoginCancelledError(const platform::Error& error);
bool fb_isLoginMistmatchedError(const platform::Error& error);

// Codes in use: 0 the two passwords differ, 1 the password is not valid,
// 2 the user name is not valid.
platform::Error fb_accountError(std::int64_t code);
bool fb_isAccountError(const platform::Error& error);

// The server domain followed by ".gameconnect" / ".fbdisconnect".
platform::Error fb_gameConnectFailedErrorWithResult(std::uint32_t result);
bool fb_isImDisconnectFailedError(const platform::Error& error);

}  // namespace tolvan
