#pragma once
// Errors of the messenger login: 0 incomplete credentials, 6 a wait for the
// current user's login outside a user session, 7 no connection.

#include <cstdint>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kLoginErrorDomain = "com.tolvan.quorvalen.client.login";
inline constexpr int64_t kLoginErrorInvalidCredentials = 0;
inline constexpr int64_t kLoginErrorNotUserSession = 6;
inline constexpr int64_t kLoginErrorNoConnection = 7;

// The server's results the login reacts to.
inline constexpr std::uint32_t kLoginResultAuth = 3;
inline constexpr std::uint32_t kLoginResultTokenExpired = 107;
inline constexpr std::uint32_t kLoginResultFacebookNotConnected = 168;
inline constexpr std::uint32_t kLoginResultFacebookToken = 169;
inline constexpr std::uint32_t kLoginResultUserBan = 173;
inline constexpr std::uint32_t kLoginResultSecurityBan = 174;

platform::Error login_invalidCredentialsError();
bool login_isInvalidCredentialsError(const platform::Error& error);
platform::Error loginErrorOfCode(int64_t code);
bool isLoginErrorOfCode(const platform::Error& error, int64_t code);

}  // namespace tolvan
