#pragma once
// Errors that the signal library itself produces.

#include <cstdint>

#include "platform/foundation/Error.h"

namespace rx {

inline constexpr const char* kSignalErrorDomain = "rx.SignalErrorDomain";
inline constexpr int64_t kSignalErrorTimedOut = 1;

// What timeout() fails with.
platform::Error timedOutError();
bool isTimedOutError(const platform::Error& e);

}  // namespace rx
