/*
 * Checks which fields the registration form sends and how the birthday is written, once for an
 * empty form and once for a partly filled one.
 */
#include "account/facebook/KWFBRegisterRequestParams.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "util/DateFormatting.h"

namespace tolvan {
namespace {

TEST(KWFBRegisterRequestParamsTest, OnlySetFieldsAreSentAndTheBirthdayIsEightDigits) {
  KWFBRegisterRequestParams bare;
  // Comparing the whole object also catches an unset field sent as null or empty.
  EXPECT_EQ(bare.params(), (nlohmann::json{{"app_id", 10001}}));

  KWFBRegisterRequestParams full;
  full.accessToken = "token";
  full.captcha = "abcd";
  full.captchaKey = "KEY";
  full.gender = 0;
  // The zone is shared state that decides the calendar day, so it is fixed here and put back at
  // the end.
  setFormattingTimeZone("UTC");
  full.birthday =
      platform::WallTime(std::chrono::sys_days(std::chrono::year(1990) / 3 / 5)) + std::chrono::hours(12);
  const auto sent = full.params();
  EXPECT_FALSE(sent.contains("gender"));
  EXPECT_EQ(sent.value("birthday", ""), "19900305");
  EXPECT_EQ(sent.value("access_token", ""), "token");
  EXPECT_EQ(sent.value("captcha_key", ""), "KEY");
  full.gender = 2;
  EXPECT_EQ(full.params().value("gender", 0u), 2u);
  setFormattingTimeZone(std::nullopt);
}

}  // namespace
}  // namespace tolvan
