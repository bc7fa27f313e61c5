#pragma once
// Errors of the manager domain; none carries user information.

#include <cstdint>

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kKWManagerErrorDomain = "com.tolvan.quorvalen.client.manager";
inline constexpr int64_t kKWManagerTimeoutErrorCode = 0;
inline constexpr int64_t kKWManagerNilResultErrorCode = 1;
inline constexpr int64_t kKWManagerWrongRegionErrorCode = 2;
inline constexpr int64_t kKWManagerWrongCurrentUserErrorCode = 3;
inline constexpr int64_t kKWNilParamErrorCode = 2457;

// A waiting callback timed out.
platform::Error manager_timeoutError();
// A request produced no result.
platform::Error manager_nilResult();
// A result belongs to another region than the current one.
platform::Error manager_wrongRegion();
// A result belongs to another user than the current one.
platform::Error manager_wrongCurrentUser();

}  // namespace tolvan
