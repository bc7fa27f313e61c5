/*
 * Tells server errors by an exact match of the domain, and time-outs by rx's own test.
 */
#include "util/ErrorTests.h"

#include "platform/foundation/Error.h"
#include "rx/SignalError.h"

namespace tolvan {

bool isServerError(const platform::Error& error) {
  return error.domain() == "com.quorvalen.server";
}

bool sig_isTimeoutError(const platform::Error& error) {
  return rx::isTimedOutError(error);
}

}  // namespace tolvan
