/*
 * Builds and recognises login errors by domain and code together, so a code 0 from another domain
 * is not taken for invalid credentials.
 */
#include "net/KWLoginErrors.h"

namespace tolvan {

platform::Error loginErrorOfCode(int64_t code) {
  return platform::Error(kLoginErrorDomain, code);
}

bool isLoginErrorOfCode(const platform::Error& error, int64_t code) {
  return error.is(kLoginErrorDomain, code);
}

platform::Error login_invalidCredentialsError() {
  return loginErrorOfCode(kLoginErrorInvalidCredentials);
}

bool login_isInvalidCredentialsError(const platform::Error& error) {
  return isLoginErrorOfCode(error, kLoginErrorInvalidCredentials);
}

}  // namespace tolvan
