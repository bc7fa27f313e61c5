// What the sign-up requests put on the wire: each set field under its key,
// unset ones left out, and the fixed entries of each form.
#include "account/signup/KWSignupParams.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

TEST(KWSignupParams, EachFormPutsItsSetFieldsAndItsFixedEntries) {
  KWWebSignupCheckRequestParams check;
  check.mobileNo = "6581234567";
  check.otp = "123456";
  EXPECT_EQ(check.params(),
            (nlohmann::json{{"mobile_no", "6581234567"}, {"otp", "123456"}, {"register_by_mobile", 1}}));
  check.captchaKey = "K";
  check.captcha = "4821";
  EXPECT_EQ(check.params()["captcha_key"], "K");
  EXPECT_EQ(check.params()["captcha"], "4821");

  KWWebSignupRequestParams signup;
  signup.mobileNo = "6581234567";
  signup.captchaText = "4821";
  EXPECT_EQ(signup.params(),
            (nlohmann::json{
                {"mobile_no", "6581234567"}, {"captcha", "4821"}, {"app_id", "10001"}, {"login_mox", 1}}));

  // The parameter object copies what each form carries; without a sign-up
  // key configured the password cannot be encrypted and is left out.
  KWSignupParams params;
  params.mobileNo = "6581234567";
  params.otp = "123456";
  params.password = "Secret+pass1";
  params.captchaKey = "K";
  params.captcha = "4821";
  const auto asCheck = params.checkRequestParams().params();
  EXPECT_EQ(asCheck, (nlohmann::json{{"mobile_no", "6581234567"},
                                     {"captcha_key", "K"},
                                     {"captcha", "4821"},
                                     {"register_by_mobile", 1}}));
  const auto asSignup = params.signupRequestParams().params();
  EXPECT_EQ(asSignup.value("otp", ""), "123456");
  EXPECT_FALSE(asSignup.contains("captcha"));
  EXPECT_EQ(asSignup.dump().find("Secret"), std::string::npos);
}

}  // namespace
}  // namespace tolvan
