#pragma once
// Two questions screens ask of an error value.

namespace platform {
class Error;
}

namespace tolvan {

// The error came from the app's web services (domain "com.quorvalen.server"), whatever its code.
bool isServerError(const platform::Error& error);
// The error is the time-out of a signal's timeout operator.
bool sig_isTimeoutError(const platform::Error& error);

}  // namespace tolvan
