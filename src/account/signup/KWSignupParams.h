#pragma once
// The values a sign-up carries to the single-sign-on service: the result of
// a field check, the parameter object of a sign-up, and the two request
// parameter forms (the number check and one-time-code requests; the account
// creation). Each request form puts only the fields that are set.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"
#include "webapi/KWRequestParams.h"

namespace tolvan {

// The kinds of field a check knows.
enum KWSignupFieldType : std::int32_t { KWSignupFieldMobileNumber = 1, KWSignupFieldPassword = 2 };

struct KWSignupCheckItem {
  std::int32_t fieldType = 0;
  std::optional<platform::Error> error;  // none: the text passed
};

// "mobile_no", "captcha", "captcha_key", "otp", and "register_by_mobile" 1.
class KWWebSignupCheckRequestParams : public KWRequestParams {
 public:
  std::optional<std::string> mobileNo, captchaKey, captcha, otp;
  nlohmann::json params() const override;
};

// "mobile_no", "password" (already encrypted), "captcha", "captcha_key",
// "otp", the app id and "login_mox" 1.
class KWWebSignupRequestParams : public KWRequestParams {
 public:
  std::optional<std::string> mobileNo, password, captchaKey, captchaText, otp;
  nlohmann::json params() const override;
};

struct KWSignupParams {
  std::optional<std::string> username, email, mobileNo, password, otp, captchaKey, captcha;

  KWWebSignupCheckRequestParams checkRequestParams() const;
  // The password goes out encrypted under the sign-up key, sealed with the
  // current time; it is left out when it cannot be encrypted.
  KWWebSignupRequestParams signupRequestParams() const;
};

}  // namespace tolvan
