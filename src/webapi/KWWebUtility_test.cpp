#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/net/HTTPCookie.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/MultipartFormData.h"
#include "util/KWErrorUtility.h"
#include "webapi/HTTPUtility.h"
#include "webapi/KWHttpRequestUtility.h"
#include "webapi/KWRequestParams.h"
#include "webapi/KWWebUtility.h"

using namespace tolvan;
using nlohmann::json;

namespace {

platform::URL url(const char* text) {
  return *platform::URL::parse(text);
}

TEST(KWWebUtility, QueryStringEncodesValuesAndJoinsLists) {
  json params = {{"a", "x y"}, {"b", {1, 2}}, {"c", "k=v"}, {"d", "é"}};
  EXPECT_EQ(KWWebUtility::queryStringFromParameters(params), "a=x+y&b=1+2&c=k=v&d=%C3%A9");
  // Whole floating values print as integers, others as JSON writes them.
  for (std::pair<const char*, const char*> c : {std::pair{"2.0", "2"},
                                                {"1.5", "1.5"},
                                                {"1e300", "1e+300"},
                                                {"-1e300", "-1e+300"},
                                                {"1e15", "1e+15"}}) {
    EXPECT_EQ(KWWebUtility::parameterText(json::parse(c.first)), c.second) << c.first;
  }
}

TEST(KWWebUtility, URLWithParametersAppendsWithTheRightSeparator) {
  EXPECT_EQ(KWWebUtility::URLWithURL(url("https://a.test/p"), {{"k", 1}})->absoluteString(),
            "https://a.test/p?k=1");
  // A URL with a query gets "&", not a second "?".
  EXPECT_EQ(KWWebUtility::URLWithURL(url("https://a.test/p?x=1"), {{"k", 1}})->absoluteString(),
            "https://a.test/p?x=1&k=1");
  EXPECT_EQ(KWWebUtility::URLWithURL(url("https://a.test/p?x=1"), json::object())->absoluteString(),
            "https://a.test/p?x=1");
  EXPECT_EQ(KWWebUtility::URLWithBaseUrl("https://a.test/api", "v1 x")->absoluteString(),
            "https://a.test/api/v1%20x");
}

TEST(KWWebUtility, ParametersFromQueryKeepOnlyTwoPartPieces) {
  EXPECT_EQ(KWWebUtility::parametersFromQueryString("a=1&b&c=2=3"), json({{"a", "1"}}));
  EXPECT_EQ(KWWebUtility::parametersFromQueryString("a=%41+b&a=2"), json({{"a", "2"}}));
  EXPECT_EQ(KWWebUtility::parametersFromQueryString("a=%41+b"), json({{"a", "A+b"}}));
}

TEST(KWWebUtility, BuilderPlacesParametersByMethod) {
  KWUserAgentEnvironment env{"2.3.1", "iPhone", "15.2", "en-US", "US", false, ""};
  KWWebUtility::setUserAgentEnvironment(env);
  json params = {{"a", 1}, {"n", nullptr}, {"nested", {{"x", nullptr}, {"y", {1, nullptr}}}}};
  auto get = KWWebUtility::requestMethod("GET", url("https://a.test/p"), params, kKWJSONContentType);
  EXPECT_EQ(get.url.find("n="), std::string::npos);
  EXPECT_EQ(get.header("Content-Type"), "application/json");
  EXPECT_FALSE(get.body);
  auto post = KWWebUtility::requestMethod("POST", url("https://a.test/p"), params, kKWJSONContentType);
  EXPECT_EQ(platform::toString(*post.body), R"({"a":1,"nested":{"y":[1]}})");
  EXPECT_EQ(post.header("Content-Length"), std::to_string(post.body->size()));
  EXPECT_EQ(post.maxResponseBytes, kKWMaxReplyBytes);
  EXPECT_FALSE(post.properties.count(kKWUnwritableBodyProperty));
  // Parameters that cannot be written as JSON mark the request, and the typed builder makes none.
  const json unwritable = {{"t", "\xff"}};
  EXPECT_TRUE(KWWebUtility::requestMethod("POST", url("https://a.test/p"), unwritable, kKWJSONContentType)
                  .properties.count(kKWUnwritableBodyProperty));
  EXPECT_FALSE(HTTPUtility::makeRequest(HTTPMethod::POST, url("https://a.test/p"), true, unwritable, 10));
  auto patch = KWWebUtility::requestMethod("PATCH", url("https://a.test/p"), params, kKWFormContentType);
  EXPECT_FALSE(patch.body);
  EXPECT_EQ(patch.url, "https://a.test/p");
  EXPECT_EQ(patch.cachePolicy, platform::net::CachePolicy::ReloadIgnoringLocalCacheData);
  const std::string agent = *post.header("User-Agent");
  EXPECT_TRUE(agent.ends_with("TolvanZub/2.3.1 (Apple iPhone; ios 15.2; en-US; US; HTTPClient) dark"))
      << agent;
  EXPECT_TRUE(agent.starts_with("Mozilla/5.0 (iPhone; CPU iPhone OS 15_2 like Mac OS X)")) << agent;
  EXPECT_TRUE(KWWebUtility::applicationNameForUserAgentWithFeature("X", false).ends_with(" no-img"));
}

TEST(KWHttpRequestUtility, MultipartBodyAndEscapedNames) {
  auto empty = KWHttpRequestUtility::requestForMultipartForm("https://a.test", "up", std::chrono::seconds(30),
                                                             json::object(), std::nullopt, "", "", "XyZ", "");
  ASSERT_TRUE(empty);
  EXPECT_EQ(platform::toString(*empty->body), "--XyZ--");
  EXPECT_EQ(empty->header("Content-Type"), "multipart/form-data; boundary=XyZ");
  EXPECT_FALSE(empty->header("User-Agent"));
  auto evil = KWHttpRequestUtility::requestForMultipartForm(
      "https://a.test", "up", std::chrono::seconds(30), {{"f\"\r\nX-Evil: 1", "v"}},
      platform::toBytes("DATA"), "file", "a\".png\r\n", "b", "image/png\r\nX-Evil: 2");
  const std::string body = platform::toString(*evil->body);
  EXPECT_EQ(body.find("\r\nX-Evil"), std::string::npos) << body;
  EXPECT_NE(body.find("name=\"f%22%0D%0AX-Evil: 1\""), std::string::npos) << body;
  EXPECT_NE(body.find("filename=\"a%22.png%0D%0A\""), std::string::npos) << body;
  EXPECT_FALSE(KWHttpRequestUtility::requestForMultipartForm(
      "https://a.test", "", std::chrono::seconds(1), json::object(), std::nullopt, "", "", "a\r\nb", ""));
  // Values and content that would end their part and start others are refused.
  for (const json& params : {json{{"v", "a\r\n--b\r\nContent-Disposition: form-data; name=\"x\""}},
                             json{{"v", "line\nbreak"}}, json{{"v", "has --b inside"}}}) {
    EXPECT_FALSE(KWHttpRequestUtility::requestForMultipartForm(
        "https://a.test", "up", std::chrono::seconds(1), params, std::nullopt, "", "", "b", ""))
        << params;
  }
  EXPECT_FALSE(KWHttpRequestUtility::requestForMultipartForm("https://a.test", "up", std::chrono::seconds(1),
                                                             json::object(), platform::toBytes("x\r\n--b--"),
                                                             "file", "f", "b", ""));
  platform::net::MultipartFormData form("KWB");
  form.addField("ok", "1");
  EXPECT_TRUE(form.isValid());
  form.addField("requestID", "1\r\n--KWB\r\nContent-Disposition: form-data; name=\"chunkID\"");
  EXPECT_FALSE(form.isValid());
  platform::net::MultipartFormData file("KWB");
  file.addFile("file", " ", "image/jpeg", platform::toBytes("\xff\xd8--KWB"));
  EXPECT_FALSE(file.isValid());
}

TEST(KWHttpRequestUtility, ContainsCookieAndLenientJSON) {
  platform::net::URLRequest r("https://a.test/");
  r.setHeader("Cookie", "a=1; sso_key=abc");
  EXPECT_TRUE(kw_containsCookie(r, platform::net::HTTPCookie{.name = "sso_key", .value = "abc"}));
  EXPECT_FALSE(kw_containsCookie(r, platform::net::HTTPCookie{.name = "sso_key", .value = "abd"}));
  EXPECT_FALSE(kw_containsCookie(platform::net::URLRequest("https://a.test/"),
                                 platform::net::HTTPCookie{.name = "a", .value = "1"}));
  EXPECT_EQ(KWHttpRequestUtility::parseJsonData(platform::toBytes("12")), json(12));
  EXPECT_FALSE(KWHttpRequestUtility::parseJsonData(platform::toBytes("{")));
}

// Every server text with its code; the match is on the whole text only.
TEST(KWErrorUtility, EveryServerTextHasItsCode) {
  const std::vector<std::pair<std::string, int64_t>> table = {{"error_params", 2},
                                                              {"error_auth", 3},
                                                              {"error_no_account", 4},
                                                              {"error_session", 5},
                                                              {"error_used_card", 6},
                                                              {"error_limit", 7},
                                                              {"error_username_existed", 8},
                                                              {"error_email_existed", 9},
                                                              {"error_mobile_no", 10},
                                                              {"error_require_captcha", 11},
                                                              {"error_captcha", 12},
                                                              {"error_mobile_bind_limit", 13},
                                                              {"error_otp_send_limit", 14},
                                                              {"error_otp", 15},
                                                              {"error_unauthorized", 16},
                                                              {"error_no_user", 17},
                                                              {"error_facebook_not_connected", 18},
                                                              {"error_facebook_token", 19},
                                                              {"error_facebook_connected", 20},
                                                              {"error_already_redeemed", 201},
                                                              {"error_password_invalid", 202},
                                                              {"error_otp_expired", 203},
                                                              {"error_mobile_existed", 204},
                                                              {"error_session ", 99},
                                                              {"error", 99},
                                                              {"error_otp_expire", 99}};
  for (const auto& [text, code] : table) {
    auto e = KWErrorUtility::parseErrorFromServer(text);
    ASSERT_TRUE(e) << text;
    EXPECT_TRUE(KWErrorUtility::isErrorServerErrorOfCode(*e, code)) << text << " -> " << e->describe();
    EXPECT_TRUE(e->userInfo().empty()) << text;
  }
}

TEST(KWErrorUtility, ServerTextsAndResponses) {
  EXPECT_FALSE(KWErrorUtility::parseErrorFromServer(std::string()));
  EXPECT_EQ(KWErrorUtility::parseErrorFromServer(std::string("error_otp_expired"))->code(), 203);
  EXPECT_EQ(KWErrorUtility::parseErrorFromServer(std::string("error_otp"))->code(), 15);
  EXPECT_EQ(KWErrorUtility::parseErrorFromServer(std::string("ERROR_OTP"))->code(), 99);
  platform::net::HTTPURLResponse r;
  const platform::Error transport(platform::kURLErrorDomain, -1001);
  struct Case {
    int status;
    bool transport;
    std::optional<int64_t> code;
    std::optional<int> httpStatus;
  };
  for (const Case& c : std::vector<Case>{{500, true, 2, 500},
                                         {200, true, 1, {}},
                                         {201, false, {}, {}},
                                         {304, false, {}, {}},
                                         {199, false, 2, 199},
                                         {202, false, 2, 202}}) {
    r.statusCode = c.status;
    auto e = KWErrorUtility::parseErrorFromURLResponse(KWWebUtility::statusCodeOfResponse(r),
                                                       c.transport ? std::optional(transport) : std::nullopt);
    ASSERT_EQ(e.has_value(), c.code.has_value()) << c.status;
    if (!e) continue;
    EXPECT_EQ(e->domain(), kKWServerErrorDomain);
    EXPECT_EQ(e->code(), *c.code);
    EXPECT_EQ(KWErrorUtility::httpStatusOfError(*e), c.httpStatus);
  }
  EXPECT_FALSE(KWErrorUtility::isErrorRetryableAfterNetworkReachability(
      platform::Error(platform::kURLErrorDomain, -1002)));
  EXPECT_FALSE(KWErrorUtility::isErrorRetryableAfterNetworkReachability(
      platform::Error(platform::kURLErrorDomain, -1007)));
  EXPECT_TRUE(KWErrorUtility::isErrorRetryableAfterNetworkReachability(
      platform::Error(platform::kURLErrorDomain, -1009)));
  EXPECT_FALSE(
      KWErrorUtility::isErrorRetryableAfterNetworkReachability(KWErrorUtility::serverErrorWithCode(2)));
  EXPECT_FALSE(KWErrorUtility::isErrorServerErrorOfCode(platform::Error(kKWClientErrorDomain, 5), 5));
}

TEST(KWRequestParams, WebParamsAddAppIdAndSessionKey) {
  KWWebRequestParams a(std::string("10001"), std::string(""));
  EXPECT_EQ(a.params(), json({{"app_id", "10001"}}));
  KWWebRequestParams b(std::nullopt, std::string("k"));
  b.setObject("session_key", "other");
  EXPECT_EQ(b.params(), json({{"session_key", "k"}}));
  json source = {{"x", 1}};
  auto copied = KWRequestParams::withParams(source);
  source["x"] = 2;
  EXPECT_EQ(copied.params(), json({{"x", 1}}));
}

}  // namespace
