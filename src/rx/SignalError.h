#pragma once
// Errors that the signal library itself produces.

#include <cstdint>

#include "platform/foundation/Error.h"

namespace rx {

inline constexpr const char* kSignalErrorDomain = "rx.SignalErrorDomain";
inline constexpr int64_t kSignalErrorTimedOut = 1;
inline constexpr int64_t kSignalErrorInterrupted = 2;

// What timeout() fails with.
platform::Error timedOutError();
bool isTimedOutError(const platform::Error& e);
// What a signal bridged from a producer fails with when the producer's own
// work was interrupted (not the subscriber's disposal): a subscriber is never
// left without a terminal event. Bridged back, it is an interruption again.
platform::Error interruptedError();
bool isInterruptedError(const platform::Error& e);

}  // namespace rx
