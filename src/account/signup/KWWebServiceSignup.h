#pragma once
// The web service's sign-up requests to the single-sign-on service of the
// current environment, in the payment service's request shape (the reply's
// "status" and "error" decide).

#include <memory>

#include "account/signup/KWSignupParams.h"
#include "rx/Signal.h"

namespace tolvan {

class KWLoginToken;
class KWWebServiceCore;

// GET "api/register/check": one unit on success.
rx::Signal<rx::Unit> requestSignupCheckWithParams(KWWebServiceCore& service,
                                                  const KWWebSignupCheckRequestParams& params);
// GET "api/register/prepare": sends a code, or checks one when "otp" is set.
rx::Signal<rx::Unit> requestSignupPrepareWithParams(KWWebServiceCore& service,
                                                    const KWWebSignupCheckRequestParams& params);
// POST "api/register_by_mobile": the new account's login token.
rx::Signal<std::shared_ptr<KWLoginToken>> requestSignupWithParams(KWWebServiceCore& service,
                                                                  const KWWebSignupRequestParams& params);

}  // namespace tolvan
