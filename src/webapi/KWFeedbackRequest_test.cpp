// The feedback form's reply, read in the payment-service style, and its
// fields: the texts go as typed, the e-mail only when given.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "util/KWErrorUtility.h"
#include "webapi/KWFeedbackRequest.h"

namespace tolvan {
namespace {

platform::Bytes bytes(const std::string& s) {
  return platform::Bytes(s.begin(), s.end());
}

TEST(KWFeedbackRequestTest, RepliesPassOrFailByStatusAndError) {
  struct Case {
    const char* body;
    bool passes;
  };
  const Case cases[] = {
      {R"({"status":0,"result":0})", true},
      {R"({"status":0,"result":1})", true},  // the result is not the caller's business
      {R"({"result":0})", true},             // no status counts as 0
      {R"({})", true},
      {R"({"status":2})", false},
      {R"({"status":1,"error":"error_params"})", false},
      {R"({"status":0,"error":"error_server"})", false},
      {R"({"status":"0"})", false},
      // A status no signed 64-bit number holds is unreadable, never wrapped.
      {R"({"status":18446744073709551615})", false},
      {R"({"status":1e300})", false},
      {R"({"status":1.5})", false},
      {R"([1,2])", false},
      {"<html>busy</html>", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!kw_feedbackReplyError(bytes(c.body)), c.passes) << c.body;
  // Without an error text a refusal is server error 99.
  auto error = kw_feedbackReplyError(bytes(R"({"status":5})"));
  ASSERT_TRUE(error);
  EXPECT_TRUE(KWErrorUtility::isErrorServerErrorOfCode(*error, 99));
}

TEST(KWFeedbackRequestTest, TheResultIsTrueOnlyForTheIntegerZero) {
  EXPECT_TRUE(KWFeedbackResponseItem::webResponseItemWithJsonDictionary({{"result", 0}}).result);
  EXPECT_FALSE(KWFeedbackResponseItem::webResponseItemWithJsonDictionary({{"result", 1}}).result);
  EXPECT_FALSE(KWFeedbackResponseItem::webResponseItemWithJsonDictionary({{"result", "0"}}).result);
  EXPECT_FALSE(KWFeedbackResponseItem::webResponseItemWithJsonDictionary(nlohmann::json::object()).result);
}

TEST(KWFeedbackRequestTest, FieldsCarryTheTextsAsTyped) {
  const std::string text = "'; DROP TABLE x; -- %@ %s\n<b>";
  auto withMail = kw_feedbackFields(std::string("  a@b.co "), text, 10001);
  EXPECT_EQ(withMail["feedback"], text);
  EXPECT_EQ(withMail["email"], "  a@b.co ");
  EXPECT_EQ(withMail["uid"], "10001");
  EXPECT_EQ(withMail["app_id"], "10001");
  EXPECT_EQ(withMail["platform"], 1);
  EXPECT_EQ(withMail["client_type"], 1);
  EXPECT_FALSE(kw_feedbackFields(std::nullopt, text, 1).contains("email"));
}

}  // namespace
}  // namespace tolvan
