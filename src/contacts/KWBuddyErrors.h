#pragma once
// The errors of buddy operations.

#include "platform/foundation/Error.h"

namespace tolvan {

inline constexpr const char* kBuddyErrorDomain = "com.tolvan.quorvalen.error.buddy";
inline constexpr int kBuddyErrorReservedNickname = 1;

// The wanted alias is one of the server's reserved nicknames.
platform::Error buddy_errorReservedNickname();
bool isBuddyErrorOfCode(const platform::Error& error, int code);

}  // namespace tolvan
