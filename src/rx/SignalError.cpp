/*
 * Builds and recognises the library's two errors by domain and code; the message takes no part in
 * the match.
 */
#include "rx/SignalError.h"

namespace rx {

platform::Error timedOutError() {
  return platform::Error::described(kSignalErrorDomain, kSignalErrorTimedOut, "The operation timed out.");
}

bool isTimedOutError(const platform::Error& e) {
  return e.is(kSignalErrorDomain, kSignalErrorTimedOut);
}

platform::Error interruptedError() {
  return platform::Error::described(kSignalErrorDomain, kSignalErrorInterrupted,
                                    "The operation was interrupted.");
}

bool isInterruptedError(const platform::Error& e) {
  // Tests for code 2, so a timeout, code 1, does not match.
  return e.is(kSignalErrorDomain, kSignalErrorInterrupted);
}

}  // namespace rx
