#include "account/signup/KWSignupParams.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "net/KWRSA.h"
#include "platform/foundation/Clock.h"
#include "webapi/KWWebServiceCore.h"

namespace tolvan {
namespace {

void signupParamsPut(KWRequestParams& params, const char* key, const std::optional<std::string>& value) {
  if (value) params.setObject(key, *value);
}

}  // namespace

nlohmann::json KWWebSignupCheckRequestParams::params() const {
  KWRequestParams out = KWRequestParams::withParams(innerParams());
  signupParamsPut(out, "mobile_no", mobileNo);
  signupParamsPut(out, "captcha", captcha);
  signupParamsPut(out, "captcha_key", captchaKey);
  signupParamsPut(out, "otp", otp);
  out.setObject("register_by_mobile", 1);
  return out.params();
}

nlohmann::json KWWebSignupRequestParams::params() const {
  KWRequestParams out = KWRequestParams::withParams(innerParams());
  signupParamsPut(out, "mobile_no", mobileNo);
  signupParamsPut(out, "captcha", captchaText);
  signupParamsPut(out, "captcha_key", captchaKey);
  signupParamsPut(out, "otp", otp);
  signupParamsPut(out, "password", password);
  out.setObject("app_id", KWWebServiceCore::appId());
  out.setObject("login_mox", 1);
  return out.params();
}

KWWebSignupCheckRequestParams KWSignupParams::checkRequestParams() const {
  KWWebSignupCheckRequestParams out;
  out.mobileNo = mobileNo;
  out.captchaKey = captchaKey;
  out.captcha = captcha;
  return out;
}

KWWebSignupRequestParams KWSignupParams::signupRequestParams() const {
  KWWebSignupRequestParams out;
  out.mobileNo = mobileNo;
  out.otp = otp;
  if (password) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count();
    const nlohmann::json sealed = {{"timestamp", static_cast<std::int32_t>(now)}, {"password", *password}};
    out.password = kw_encryptWithDefaultKey(sealed.dump());
  }
  return out;
}

}  // namespace tolvan
