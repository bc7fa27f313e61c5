#include "rx/SignalError.h"

namespace rx {

platform::Error timedOutError() {
  return platform::Error::described(kSignalErrorDomain, kSignalErrorTimedOut, "The operation timed out.");
}

bool isTimedOutError(const platform::Error& e) { return e.is(kSignalErrorDomain, kSignalErrorTimedOut); }

}  // namespace rx
